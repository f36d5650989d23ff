// Records a recognition test into a progress record and is then killed by
// the test that started it. Usage:
//   progress_probe DIR wait N   records N answers, says "ready N" once all
//                               are in the file, then waits for its end
//   progress_probe DIR stream   records answers without end, saying
//                               "committed K" each time answer K is in the file
//   progress_probe DIR lock     holds DIR/progress.db locked for writing (as an
//                               sqlite3 shell in a transaction does), says
//                               "locked 1", and lets it go at a line on its
//                               input, saying "released 1"
#include "platform/dialogs/recording_dialogs.h"
#include "progress/progress_store.h"
#include "progress/testing/progress_db_reader.h"
#include "progress/testing/store_messages.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    if (args.at(2) == QLatin1String("lock")) {
        const ProgressDbReader locker(args.at(1) + QStringLiteral("/progress.db"));
        if (!locker.exec("BEGIN IMMEDIATE"))
            return 1;
        std::printf("locked 1\n");
        std::fflush(stdout);
        std::getchar();
        if (!locker.exec("COMMIT"))
            return 1;
        std::printf("released 1\n");
        std::fflush(stdout);
        return 0;
    }
    RecordingDialogs dialogs;
    ProgressStore store(args.at(1));
    showMessages(store, dialogs);
    store.beginSession(SessionInfo{TestKind::Recognition, Syllabary::Hiragana, false, 25, 10});
    const QStringList kana = ProgressNames::testList(46);
    const auto answer = [&](int k) {
        const QString asked = kana.at(k % kana.size());
        store.recordRecognitionAnswer({k, asked, asked, true, 500 + k});
    };

    if (args.at(2) == QLatin1String("wait")) {
        const int count = args.value(3).toInt();
        for (int k = 1; k <= count; ++k)
            answer(k);
        store.flush();
        std::printf("ready %d\n", count);
        std::fflush(stdout);
        std::getchar(); // the test kills the probe while it waits here
        return 0;
    }
    for (int k = 1;; ++k) {
        answer(k);
        store.flush();
        std::printf("committed %d\n", k);
        std::fflush(stdout);
    }
}

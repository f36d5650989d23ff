// Records a recognition test into a progress record and is then killed by
// the test that started it. Usage:
//   progress_probe DIR wait N   records N answers, says "ready N" once all
//                               are in the file, then waits for its end
//   progress_probe DIR stream   records answers without end, saying
//                               "committed K" each time answer K is in the file
#include "platform/dialogs/recording_dialogs.h"
#include "progress/progress_store.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    RecordingDialogs dialogs;
    ProgressStore store(dialogs, args.at(1));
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

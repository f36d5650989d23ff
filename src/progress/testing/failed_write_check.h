#pragma once

// What a learner sees once an answer could not be written (the record locked
// or the disk failing) and the file takes writes again: nothing during the
// test, one message at its end, and every answer in the file, the one that
// failed first among them, in order. The store has just recorded the second
// answer of a recognition session, whose write failed; the check ends the
// test.

#include "platform/dialogs/recording_dialogs.h"
#include "progress/progress_store.h"
#include "progress/testing/progress_db_reader.h"

#include <QCoreApplication>
#include <QTest>

inline void checkFailedWriteKeptAndToldAtTheEnd(ProgressStore &store,
                                                const RecordingDialogs &dialogs,
                                                const QString &databasePath)
{
    QCoreApplication::sendPostedEvents(); // the writer's report reaches the store
    QVERIFY(store.isRecording());
    QVERIFY(store.hasUnwrittenAnswers());
    QVERIFY(dialogs.shown().isEmpty());                      // not in the middle of the test
    store.recordRecognitionAnswer({3, "U", "U", true, 800}); // the failed one is tried again
    store.endSession(SessionOutcome::Completed);
    QCOMPARE(dialogs.shown().size(), 1);
    QVERIFY(dialogs.texts().first().contains("could not be written"));
    QCOMPARE(store.history().answers.size(), 3);
    store.flush();
    QVERIFY(!store.hasUnwrittenAnswers());
    ProgressDbReader db(databasePath);
    QCOMPARE(db.rows("SELECT question, asked FROM answer ORDER BY id"),
             (QStringList{"1|A", "2|I", "3|U"}));
    QCOMPARE(db.value("SELECT outcome FROM session"), "completed");
}

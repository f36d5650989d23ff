#pragma once

// What a learner sees once an answer could not be written (the record locked
// or the disk failing): nothing during the test, one message at its end, every
// answer still in the session's history, and only the answers written before
// the failure in the file. The store has just recorded the second answer of
// a recognition session, whose write failed; the check ends the test.

#include "platform/dialogs/recording_dialogs.h"
#include "progress/progress_store.h"
#include "progress/testing/progress_db_reader.h"

#include <QCoreApplication>
#include <QTest>

inline void checkLostWriteReportedAtTheEnd(ProgressStore &store, const RecordingDialogs &dialogs,
                                           const QString &databasePath)
{
    QCoreApplication::sendPostedEvents(); // the writer's report reaches the store
    QVERIFY(!store.isRecording());
    QVERIFY(dialogs.shown().isEmpty()); // not in the middle of the test
    store.recordRecognitionAnswer({3, "U", "U", true, 800});
    store.endSession(SessionOutcome::Completed);
    QCOMPARE(dialogs.shown().size(), 1);
    QVERIFY(dialogs.texts().first().contains("could not be written"));
    QCOMPARE(store.history().answers.size(), 3);
    store.flush();
    QCOMPARE(ProgressDbReader(databasePath).value("SELECT count(*) FROM answer"), "1");
}

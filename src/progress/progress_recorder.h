#pragma once

#include "progress/progress_types.h"

// What the test windows tell the progress record, and what they read of it.
// A test calls beginSession() at Start, one record…() call as each question
// is judged, and endSession() when the test ends or is stopped or closed.
// Calls never fail and never block for long: a record that cannot be kept
// is reported by its owner, and the test runs on.
class ProgressRecorder
{
public:
    virtual ~ProgressRecorder() = default;

    // A new test run; a session still open is ended as stopped first.
    virtual void beginSession(const SessionInfo &session) = 0;
    // One judged question; ignored outside a session or in a session of the other test.
    virtual void recordRecognitionAnswer(const RecognitionAnswer &answer) = 0;
    virtual void recordDrawing(const DrawingAnswer &answer) = 0;
    // The test run has ended; ignored when no session is open.
    virtual void endSession(SessionOutcome outcome) = 0;

    // Everything recorded so far, this run's answers included, for the
    // statistics and "Practise Weak Kana".
    virtual const ProgressHistory &history() const = 0;

    // The date and time now, as the record dates answers, in the learner's
    // time zone: the review schedule counts its calendar days.
    virtual QDateTime localNow() const = 0;
};

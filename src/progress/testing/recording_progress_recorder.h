#pragma once

#include "progress/progress_memory.h"
#include "progress/progress_recorder.h"

#include <QStringList>

class Clock;

// A progress record for the tests of the test windows: keeps the history in
// memory as the program's record does, and lists every call in order with
// the clock's time, so a test can assert on what a window told it.
class RecordingProgressRecorder : public ProgressRecorder
{
public:
    // clock: the time of each call (virtual time in tests); answers and
    // sessions are dated from 1 January 2026 plus that time.
    explicit RecordingProgressRecorder(const Clock *clock = nullptr) : m_clock(clock) {}

    void beginSession(const SessionInfo &session) override;
    void recordRecognitionAnswer(const RecognitionAnswer &answer) override;
    void recordDrawing(const DrawingAnswer &answer) override;
    void endSession(SessionOutcome outcome) override;
    const ProgressHistory &history() const override { return m_memory.history(); }
    // In UTC, so that the tests' days do not depend on the machine's zone.
    QDateTime localNow() const override { return now(); }

    // A record the test sets up before the window runs (for "Practise Weak Kana").
    void setHistory(const ProgressHistory &history) { m_memory.reset(history, 0); }

    // "begin recognition hiragana full=0 n=25 speed=10 audioOnly=0 weak=0",
    // "answer 1 KA KA right 812", "answer 2 SHI time-out wrong 10200",
    // "drawing 1 KA pass right,right,reversed 4100", "end completed",
    // each prefixed by the clock's time: "849.7 answer …".
    QStringList calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    QList<RecognitionAnswer> recognitionAnswers() const { return m_recognition; }
    QList<DrawingAnswer> drawings() const { return m_drawings; }

private:
    QDateTime now() const;
    void log(const QString &call);

    const Clock *m_clock;
    ProgressMemory m_memory;
    QStringList m_calls;
    QList<RecognitionAnswer> m_recognition;
    QList<DrawingAnswer> m_drawings;
};

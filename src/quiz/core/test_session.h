#pragma once

#include "progress/progress_types.h"
#include "quiz/core/test_options.h"

#include <QStringList>

class Clock;
class ProgressRecorder;

// A test run as the progress record sees it: begun at Start with the run's
// options, one record per judged question with the time since it was put,
// ended once, when the test ends or is stopped or closed. Without a record
// nothing is told and "Practise Weak Kana" has nothing to draw from.
class TestSession
{
public:
    TestSession(TestKind kind, const Clock &clock) : m_kind(kind), m_clock(clock) {}

    void setRecorder(ProgressRecorder *recorder) { m_recorder = recorder; }

    // A run starts. Its kana come from the weak-kana draw when the options
    // ask for it and there is a record to draw from.
    void begin(const TestOptions &options);
    // The run has ended (completed) or was stopped; nothing when none is open.
    void end(bool completed);
    bool isOpen() const { return m_open; }
    bool weakKana() const { return m_weakKana; }

    // The question under way has just been put (or its kana named): its answer's time starts.
    void questionPut();
    double msSinceQuestionPut() const;

    // One judged question; clicked is empty for a time-out.
    void recordRecognition(int question, const QString &asked, const QString &clicked, bool right);
    // One kana revealed, with its grade (Shown and no marks when it was not graded).
    void recordDrawing(int question, const QString &asked, DrawingVerdict verdict,
                       const QStringList &strokeMarks);

    // "Practise Weak Kana": count different kana of candidates in the order
    // ReviewOrder gives them from the record of this test in the run's
    // syllabary: the due first, then new kana, then the rest.
    QStringList drawWeak(const QStringList &candidates, int count) const;

private:
    const TestKind m_kind;
    const Clock &m_clock;
    ProgressRecorder *m_recorder = nullptr;
    Syllabary m_syllabary = Syllabary::Hiragana;
    bool m_open = false;
    bool m_weakKana = false;
    double m_questionPutMs = 0;
};

/*
 * Reports one run of a test to the progress recorder and times each answer. begin() opens the run,
 * questionPut() marks the moment a question starts, the record methods send what was judged, and
 * end() closes the run. The recorder is optional: without one the run still opens and closes, but
 * nothing is reported and no kana are drawn.
 */
#include "quiz/core/test_session.h"

#include "platform/time/scheduler.h"
#include "progress/progress_recorder.h"
#include "progress/review_order.h"

#include <QtMath>
#include <algorithm>

void TestSession::begin(const TestOptions &options)
{
    m_open = true;
    m_syllabary = options.syllabary;
    m_weakKana = m_recorder && options.weakKana;
    if (!m_recorder)
        return;
    SessionInfo info;
    info.test = m_kind;
    info.syllabary = options.syllabary;
    info.fullAlphabet = options.fullAlphabet;
    info.questionCount = options.questionCount;
    info.timerSpeed = options.timerSpeed;
    info.audioOnly = options.audioOnly;
    info.weakKana = m_weakKana;
    m_recorder->beginSession(info);
}

void TestSession::end(bool completed)
{
    if (!m_open)
        return;
    // Cleared with or without a recorder, so a repeated end() or a late answer finds the run
    // closed and returns early.
    m_open = false;
    if (m_recorder)
        m_recorder->endSession(completed ? SessionOutcome::Completed : SessionOutcome::Stopped);
}

void TestSession::questionPut()
{
    // begin() does not reset this mark, so it must be set before the first answer of a run is
    // recorded.
    m_questionPutMs = m_clock.nowMs();
}

double TestSession::msSinceQuestionPut() const
{
    return m_clock.nowMs() - m_questionPutMs;
}

void TestSession::recordRecognition(int question, const QString &asked, const QString &clicked,
                                    bool right)
{
    if (!m_recorder || !m_open)
        return;
    RecognitionAnswer answer;
    answer.question = question;
    answer.asked = asked;
    answer.clicked = clicked;
    answer.right = right;
    answer.answerMs = qRound(msSinceQuestionPut());
    m_recorder->recordRecognitionAnswer(answer);
}

void TestSession::recordDrawing(int question, const QString &asked, DrawingVerdict verdict,
                                const QStringList &strokeMarks)
{
    if (!m_recorder || !m_open)
        return;
    DrawingAnswer answer;
    answer.question = question;
    answer.asked = asked;
    answer.verdict = verdict;
    answer.strokeMarks = strokeMarks;
    answer.drawingMs = qRound(msSinceQuestionPut());
    m_recorder->recordDrawing(answer);
}

QStringList TestSession::drawWeak(const QStringList &candidates, int count) const
{
    if (!m_recorder)
        return {};
    const ReviewCards cards(m_recorder->history(), m_recorder->localNow());
    // A negative length would make mid() return the whole list, so a count below 0 is raised to 0.
    // A count above the size gives all there are.
    return ReviewOrder::order(cards, m_kind, m_syllabary, candidates).mid(0, std::max(count, 0));
}

#include "quiz/core/test_session.h"

#include "platform/random/random_numbers.h"
#include "platform/time/scheduler.h"
#include "progress/progress_recorder.h"
#include "progress/weak_kana.h"

#include <QtMath>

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
    m_open = false;
    if (m_recorder)
        m_recorder->endSession(completed ? SessionOutcome::Completed : SessionOutcome::Stopped);
}

void TestSession::questionPut()
{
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

QStringList TestSession::drawWeak(const QStringList &candidates, int count,
                                  RandomNumbers &random) const
{
    if (!m_recorder)
        return {};
    // A uniform fraction in [0, 1) from the run's one generator.
    constexpr int kSteps = 1 << 30;
    return WeakKana::pick(m_recorder->history(), m_kind, m_syllabary, candidates, count,
                          [&random] { return random.below(kSteps) / double(kSteps); });
}

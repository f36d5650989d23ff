/*
 * Turns each call that takes effect into one line of text and hands the same data to the in-memory
 * history. The line is logged before the history is changed, and both take their time from the one
 * optional clock. Answers and drawings are also kept whole in lists of their own, so a test can
 * check fields without parsing text.
 */
#include "progress/testing/recording_progress_recorder.h"

#include "platform/time/scheduler.h"

namespace {
QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}
} // namespace

QDateTime RecordingProgressRecorder::now() const
{
    // Without a clock everything is dated at the epoch itself. The cast drops the fraction, so
    // 849.7 ms is dated 849 ms after it, while log() keeps 849.7.
    const QDateTime epoch(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    return epoch.addMSecs(m_clock ? qint64(m_clock->nowMs()) : 0);
}

void RecordingProgressRecorder::log(const QString &call)
{
    m_calls << (m_clock ? QString::number(m_clock->nowMs()) + u' ' + call : call);
}

void RecordingProgressRecorder::beginSession(const SessionInfo &s)
{
    // Closing the old session first puts an "end stopped" line before the new "begin".
    if (m_memory.hasOpenSession())
        endSession(SessionOutcome::Stopped);
    log(QStringLiteral("begin %1 %2 full=%3 n=%4 speed=%5 audioOnly=%6 weak=%7")
            .arg(ProgressNames::test(s.test), ProgressNames::syllabary(s.syllabary),
                 flag(s.fullAlphabet))
            .arg(s.questionCount)
            .arg(s.timerSpeed)
            .arg(flag(s.audioOnly), flag(s.weakKana)));
    m_memory.begin(s, now());
}

void RecordingProgressRecorder::recordRecognitionAnswer(const RecognitionAnswer &a)
{
    log(QStringLiteral("answer %1 %2 %3 %4 %5")
            .arg(a.question)
            .arg(a.asked, a.timedOut() ? QStringLiteral("time-out") : a.clicked,
                 a.right ? QStringLiteral("right") : QStringLiteral("wrong"))
            .arg(a.answerMs));
    m_recognition << a;
    m_memory.add(a, now());
}

void RecordingProgressRecorder::recordDrawing(const DrawingAnswer &d)
{
    QString call = QStringLiteral("drawing %1 %2 %3")
                       .arg(d.question)
                       .arg(d.asked, ProgressNames::verdict(d.verdict));
    // The marks form one word; without marks the word is left out and the time follows the
    // verdict.
    if (!d.strokeMarks.isEmpty())
        call += u' ' + d.strokeMarks.join(u',');
    log(call + u' ' + QString::number(d.drawingMs));
    m_drawings << d;
    m_memory.add(d, now());
}

void RecordingProgressRecorder::endSession(SessionOutcome outcome)
{
    if (!m_memory.hasOpenSession())
        return;
    log(QStringLiteral("end ") + ProgressNames::outcome(outcome == SessionOutcome::Running
                                                            ? SessionOutcome::Stopped
                                                            : outcome));
    m_memory.end(outcome, now());
}

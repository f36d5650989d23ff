/*
 * Keeps the sessions and answers of a run in one history and hands back copies of what it added or
 * ended. The open session is held as an id, not a pointer, and looked up in the list on each use.
 * Answers take their session id and syllabary from that session, so begin must come before add,
 * and end closes it.
 */
#include "progress/progress_memory.h"

void ProgressMemory::reset(const ProgressHistory &history, qint64 lastSessionId)
{
    m_history = history;
    m_openSessionId = 0;
    // Takes the highest of the given id and the ids in the history. After id 5, a reset to an
    // empty history with 0 still makes the next session 6.
    for (const SessionRecord &s : history.sessions)
        lastSessionId = std::max(lastSessionId, s.id);
    // Ids are never given twice in a run, not even after the record is emptied.
    m_lastSessionId = std::max(m_lastSessionId, lastSessionId);
}

SessionRecord *ProgressMemory::openSessionRecord()
{
    if (m_openSessionId == 0)
        return nullptr;
    for (SessionRecord &s : m_history.sessions) {
        if (s.id == m_openSessionId)
            return &s;
    }
    return nullptr;
}

const SessionRecord *ProgressMemory::openSession() const
{
    return const_cast<ProgressMemory *>(this)->openSessionRecord();
}

const SessionRecord &ProgressMemory::begin(const SessionInfo &info, const QDateTime &at)
{
    SessionRecord record;
    // Counting up from at least 0 makes the first id 1, which leaves 0 free to mean that no
    // session is open.
    record.id = ++m_lastSessionId;
    record.info = info;
    record.startedAt = at;
    m_history.sessions.append(record);
    m_openSessionId = record.id;
    // The reference points into the session list, so use it before the next begin or reset.
    return m_history.sessions.last();
}

std::optional<AnswerRecord> ProgressMemory::add(const RecognitionAnswer &answer,
                                                const QDateTime &at)
{
    const SessionRecord *session = openSession();
    if (!session || session->info.test != TestKind::Recognition)
        return std::nullopt;
    AnswerRecord a;
    a.sessionId = session->id;
    a.test = TestKind::Recognition;
    a.syllabary = session->info.syllabary;
    a.question = answer.question;
    a.answeredAt = at;
    a.asked = answer.asked;
    a.clicked = answer.clicked;
    a.timedOut = answer.timedOut();
    a.right = answer.right;
    a.ms = answer.answerMs;
    m_history.answers.append(a);
    return a;
}

std::optional<AnswerRecord> ProgressMemory::add(const DrawingAnswer &answer, const QDateTime &at)
{
    const SessionRecord *session = openSession();
    if (!session || session->info.test != TestKind::Drawing)
        return std::nullopt;
    AnswerRecord a;
    a.sessionId = session->id;
    a.test = TestKind::Drawing;
    a.syllabary = session->info.syllabary;
    a.question = answer.question;
    a.answeredAt = at;
    a.asked = answer.asked;
    a.verdict = answer.verdict;
    // A Shown drawing keeps the record's default marks and right value; of the other verdicts,
    // just Fail counts as wrong.
    if (answer.verdict != DrawingVerdict::Shown) {
        a.strokeMarks = answer.strokeMarks;
        a.right = answer.verdict != DrawingVerdict::Fail;
    }
    a.ms = answer.drawingMs;
    m_history.answers.append(a);
    return a;
}

std::optional<SessionRecord> ProgressMemory::end(SessionOutcome outcome, const QDateTime &at)
{
    SessionRecord *session = openSessionRecord();
    if (!session)
        return std::nullopt;
    session->endedAt = at;
    // An ended session is never stored as Running: that outcome becomes Stopped.
    session->outcome = outcome == SessionOutcome::Running ? SessionOutcome::Stopped : outcome;
    m_openSessionId = 0;
    return *session;
}

#pragma once

#include "progress/progress_types.h"

#include <optional>

// The record in memory, kept as a test tells it: sessions opened and ended,
// answers added to the open session. Both the program's record and the
// tests' recording form keep their history with it.
class ProgressMemory
{
public:
    const ProgressHistory &history() const { return m_history; }
    // Replaces the whole record (as read from the file); no session is open.
    void reset(const ProgressHistory &history, qint64 lastSessionId);

    bool hasOpenSession() const { return m_openSessionId != 0; }
    const SessionRecord *openSession() const;

    // A new session with the next id; the caller ends one still open first.
    const SessionRecord &begin(const SessionInfo &info, const QDateTime &at);
    // The answer as kept, or nothing outside a session of its test.
    std::optional<AnswerRecord> add(const RecognitionAnswer &answer, const QDateTime &at);
    std::optional<AnswerRecord> add(const DrawingAnswer &answer, const QDateTime &at);
    // The ended session, or nothing when none was open.
    std::optional<SessionRecord> end(SessionOutcome outcome, const QDateTime &at);

private:
    SessionRecord *openSessionRecord();

    ProgressHistory m_history;
    qint64 m_openSessionId = 0;
    qint64 m_lastSessionId = 0;
};

#include "progress/progress_schema.h"

namespace ProgressSchema {
namespace {

// Version 1: test sessions, the recognition test's answers and the drawing
// test's drawings. Times are UTC in ISO 8601 with milliseconds; a kana is
// kept as its romaji and, for readers of the file, as the kana itself.
constexpr const char *kVersion1 = R"sql(
CREATE TABLE session (
    id INTEGER PRIMARY KEY,
    started_at TEXT NOT NULL,
    test TEXT NOT NULL CHECK (test IN ('recognition', 'drawing')),
    syllabary TEXT NOT NULL CHECK (syllabary IN ('hiragana', 'katakana')),
    full_alphabet INTEGER NOT NULL,
    question_count INTEGER NOT NULL,
    timer_speed INTEGER,              -- NULL: no timer
    audio_only INTEGER NOT NULL,
    weak_kana INTEGER NOT NULL,
    ended_at TEXT,                    -- NULL: not ended (running, or the program ended first)
    outcome TEXT CHECK (outcome IN ('completed', 'stopped'))
);
CREATE TABLE answer (
    id INTEGER PRIMARY KEY,
    session_id INTEGER NOT NULL REFERENCES session (id) ON DELETE CASCADE,
    question INTEGER NOT NULL,
    answered_at TEXT NOT NULL,
    asked TEXT NOT NULL,
    asked_kana TEXT NOT NULL,
    clicked TEXT,                     -- NULL: the time ran out
    clicked_kana TEXT,
    right INTEGER NOT NULL,
    answer_ms INTEGER NOT NULL
);
CREATE TABLE drawing (
    id INTEGER PRIMARY KEY,
    session_id INTEGER NOT NULL REFERENCES session (id) ON DELETE CASCADE,
    question INTEGER NOT NULL,
    answered_at TEXT NOT NULL,
    asked TEXT NOT NULL,
    asked_kana TEXT NOT NULL,
    verdict TEXT NOT NULL CHECK (verdict IN ('shown', 'pass', 'pass with notes', 'fail')),
    stroke_marks TEXT,                -- one mark per stroke, comma-separated; NULL when shown
    drawing_ms INTEGER NOT NULL
);
CREATE INDEX answer_by_session ON answer (session_id);
CREATE INDEX drawing_by_session ON drawing (session_id);
)sql";

} // namespace

QList<const char *> migrations()
{
    return {kVersion1};
}

} // namespace ProgressSchema

#pragma once

#include <QList>

// The record's tables, by version. The file's PRAGMA user_version holds its
// version; opening runs every step from that version to the current one,
// each step in its own transaction together with the new version number.
namespace ProgressSchema {

inline constexpr int kVersion = 1;

// The SQL that takes a record from version v to v + 1, for v = 0 … kVersion − 1.
// Version 0 is an empty file.
QList<const char *> migrations();

// The tables and columns of the current version, as a query that prepares
// only when all of them exist.
inline constexpr const char *kShapeCheck =
    "SELECT s.id, s.started_at, s.test, s.syllabary, s.full_alphabet, s.question_count,"
    " s.timer_speed, s.audio_only, s.weak_kana, s.ended_at, s.outcome,"
    " a.session_id, a.question, a.answered_at, a.asked, a.asked_kana, a.clicked,"
    " a.clicked_kana, a.right, a.answer_ms,"
    " d.session_id, d.question, d.answered_at, d.asked, d.asked_kana, d.verdict,"
    " d.stroke_marks, d.drawing_ms"
    " FROM session s, answer a, drawing d WHERE 0";

} // namespace ProgressSchema

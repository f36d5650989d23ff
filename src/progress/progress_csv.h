#pragma once

#include "progress/progress_types.h"

#include <QByteArray>

// The whole record as CSV (RFC 4180, UTF-8, CRLF): a header line, then one
// line per answer with its session's columns and its review (its rating and
// its card's stability, difficulty, interval in days and due date after it),
// and one line with empty answer columns for a session without answers. A
// text cell that a spreadsheet would take as a formula is written with a
// leading apostrophe.
namespace ProgressCsv {

// localNow: its time zone's calendar days are the review days.
QByteArray write(const ProgressHistory &history, const QDateTime &localNow);

} // namespace ProgressCsv

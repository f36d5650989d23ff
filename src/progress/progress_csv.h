#pragma once

#include "progress/progress_types.h"

#include <QByteArray>

// The whole record as CSV (RFC 4180, UTF-8, CRLF): a header line, then one
// line per answer with its session's columns, and one line with empty answer
// columns for a session without answers. A text cell that a spreadsheet
// would take as a formula is written with a leading apostrophe.
namespace ProgressCsv {

QByteArray write(const ProgressHistory &history);

} // namespace ProgressCsv

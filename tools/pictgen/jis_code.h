#pragma once

#include <string_view>

// The JIS X 0208 code of one character given in UTF-8 (あ → 0x2422): its
// EUC-JP bytes with the high bits cleared. 0 when the text is not exactly one
// character of JIS X 0208.
unsigned jisX0208Code(std::string_view utf8);

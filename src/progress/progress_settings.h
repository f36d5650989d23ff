#pragma once

// The "Practise Weak Kana" tick, kept in kana.ini's [parameters] section
// after the study window's keys: "true" or "false"; a file without the key
// means not ticked.
namespace ProgressSettings {

inline constexpr char kWeakKanaKey[] = "weakkana";

} // namespace ProgressSettings

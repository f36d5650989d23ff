#pragma once

#include <QByteArray>
#include <QDateTime>
#include <functional>

// For trying the review schedule out, not for everyday use: with
// MIRAVEL_DAYS_AHEAD=N (N from 1 to 3650) in its environment, the program's
// progress record runs N days ahead of the system's clock. Kana fall due as
// they would N days on, and the answers of that run are dated N days on and
// kept so.
namespace DaysAhead {

inline constexpr const char *kVariable = "MIRAVEL_DAYS_AHEAD";
inline constexpr int kMostDays = 3650;

// The days of the variable's value; 0 for an unset, empty or other value.
int parse(const QByteArray &value);

// The record's clock, in UTC: the system's time that many days on; empty
// (the record then takes the system's time) for 0.
std::function<QDateTime()> clock(int days);

// The clock the program's environment asks for.
std::function<QDateTime()> fromEnvironment();

} // namespace DaysAhead

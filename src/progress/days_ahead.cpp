/*
 * Turns an environment variable into a clock running whole days ahead; a rejected value becomes 0,
 * and 0 an empty function.
 */
#include "progress/days_ahead.h"

#include <QtGlobal>

namespace DaysAhead {

int parse(const QByteArray &value)
{
    bool ok = false;
    const int days = value.trimmed().toInt(&ok);
    return ok && days >= 1 && days <= kMostDays ? days : 0;
}

std::function<QDateTime()> clock(int days)
{
    if (days <= 0)
        return {};
    // Reads the system's time at each call, so the shifted clock keeps running.
    return [days] { return QDateTime::currentDateTimeUtc().addDays(days); };
}

std::function<QDateTime()> fromEnvironment()
{
    return clock(parse(qgetenv(kVariable)));
}

} // namespace DaysAhead

/*
 * Logs plays and prepare() calls in separate lists, stamped by the clock if there is one, and
 * formats the plays as comparable text.
 */
#include "platform/tones/recording_tones.h"

#include "platform/time/scheduler.h"

void RecordingTones::play(int kind)
{
    m_entries.append({kind, m_clock ? m_clock->nowMs() : 0.0});
}

void RecordingTones::prepare()
{
    m_preparedAtMs << (m_clock ? m_clock->nowMs() : 0.0);
}

QStringList RecordingTones::lines() const
{
    QStringList result;
    for (const Entry &entry : m_entries)
        result << QStringLiteral("%1@%2").arg(entry.kind).arg(entry.timeMs);
    return result;
}

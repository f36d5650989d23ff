#pragma once

#include "platform/tones/tones.h"

#include <QList>
#include <QStringList>

class Clock;

// The tones tests hand in: silent, remembering every call in order with the
// time of the clock it was given (0 without one).
class RecordingTones : public Tones
{
public:
    struct Entry
    {
        int kind = 0;
        double timeMs = 0;
        bool operator==(const Entry &) const = default;
    };

    explicit RecordingTones(const Clock *clock = nullptr) : m_clock(clock) {}

    void play(int kind) override;
    // Kept apart from the entries: the times it was called.
    void prepare() override;

    const QList<Entry> &entries() const { return m_entries; }
    const QList<double> &preparedAtMs() const { return m_preparedAtMs; }
    // One line per call, "kind@time": "0@1849.7", "2@4000".
    QStringList lines() const;
    void clear() { m_entries.clear(); }

private:
    const Clock *m_clock;
    QList<Entry> m_entries;
    QList<double> m_preparedAtMs;
};

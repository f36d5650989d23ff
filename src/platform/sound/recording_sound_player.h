#pragma once

#include "platform/sound/sound_player.h"

#include <QList>
#include <QStringList>

class Clock;

// The player tests hand in: it plays nothing and remembers every request in
// order, with the time of the clock it was given (0 without one).
class RecordingSoundPlayer : public SoundPlayer
{
public:
    struct Entry
    {
        enum Kind
        {
            Sound,
            Beep,
            Data,
            Stop
        };
        Kind kind = Sound;
        QString pack;    // the library's file name ("voice.pack"); Sound and Beep
        QString title;   // the library's title; Sound and Beep
        QString name;    // the name as asked; Sound and Beep (a missing name)
        QByteArray data; // the sound file given to playData()
        double timeMs = 0;
    };

    explicit RecordingSoundPlayer(const Clock *clock = nullptr) : m_clock(clock) {}

    void play(const ResourceLibrary &library, const QString &name) override;
    void playData(const QByteArray &soundFile) override;
    void stop() override;
    // Kept apart from the entries: the times it was called.
    void prepare() override;

    const QList<Entry> &entries() const { return m_entries; }
    const QList<double> &preparedAtMs() const { return m_preparedAtMs; }
    // One line per request, for comparing sequences: "voice.pack:KA",
    // "beep:voice.pack:QQ", "data:<bytes>", "stop".
    QStringList lines() const;
    void clear() { m_entries.clear(); }

private:
    void record(Entry entry);

    const Clock *m_clock;
    QList<Entry> m_entries;
    QList<double> m_preparedAtMs;
};

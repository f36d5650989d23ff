/*
 * Plays nothing: turns each play or stop request into an entry, which record() stamps and appends,
 * and lines() later writes the entries out as text. The times of prepare() go to a list of their
 * own, so they don't disturb a compared sequence.
 */
#include "platform/sound/recording_sound_player.h"

#include "platform/resources/resource_library.h"
#include "platform/time/scheduler.h"

void RecordingSoundPlayer::record(Entry entry)
{
    entry.timeMs = m_clock ? m_clock->nowMs() : 0.0;
    m_entries.append(std::move(entry));
}

void RecordingSoundPlayer::play(const ResourceLibrary &library, const QString &name)
{
    Entry entry;
    // A name without data is recorded as a beep, and the entry keeps the spelling asked for, not
    // the pack's.
    entry.kind = library.data(name).isEmpty() ? Entry::Beep : Entry::Sound;
    entry.pack = library.fileName();
    entry.title = library.info(QStringLiteral("title"));
    entry.name = name;
    record(std::move(entry));
}

void RecordingSoundPlayer::playData(const QByteArray &soundFile)
{
    Entry entry;
    entry.kind = Entry::Data;
    entry.data = soundFile;
    record(std::move(entry));
}

void RecordingSoundPlayer::stop()
{
    Entry entry;
    entry.kind = Entry::Stop;
    record(std::move(entry));
}

void RecordingSoundPlayer::prepare()
{
    m_preparedAtMs << (m_clock ? m_clock->nowMs() : 0.0);
}

QStringList RecordingSoundPlayer::lines() const
{
    QStringList result;
    for (const Entry &entry : m_entries) {
        switch (entry.kind) {
        case Entry::Sound:
            result << entry.pack + u':' + entry.name;
            break;
        case Entry::Beep:
            result << QLatin1String("beep:") + entry.pack + u':' + entry.name;
            break;
        case Entry::Data:
            // Only the size is written; to compare the bytes, use the entry's data.
            result << QStringLiteral("data:%1").arg(entry.data.size());
            break;
        case Entry::Stop:
            result << QStringLiteral("stop");
            break;
        }
    }
    return result;
}

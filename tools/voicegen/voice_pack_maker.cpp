#include "voice_pack_maker.h"

#include "platform/resources/pack_format.h"
#include "voice_shaping.h"

#include <QDir>
#include <QThread>
#include <atomic>
#include <mutex>
#include <sndfile.h>
#include <thread>
#include <vector>

namespace {

QString sourceText(const QString &espeakVersion, const VoiceSpec &spec)
{
    return QStringLiteral("Synthesised speech, not recordings: espeak-ng %1 "
                          "(https://github.com/espeak-ng/espeak-ng, GPL-3.0-or-later), voice %2, "
                          "speed %3, pitch %4; trimmed of silence and normalised to -1 dBFS "
                          "by Miravel's voicegen.")
        .arg(espeakVersion, spec.voice)
        .arg(spec.speed)
        .arg(spec.pitch);
}

} // namespace

QByteArray VoicePackMaker::makeSound(const VoiceSpec &spec, const VoiceText &text,
                                     QString *error) const
{
    const QByteArray wav = m_espeak.speak(spec, text.text, error);
    if (wav.isEmpty())
        return {};
    const std::optional<PcmSound> spoken = decodeSound(wav);
    if (!spoken || spoken->channels != 1) {
        *error = QStringLiteral("espeak-ng gave no mono sound for %1").arg(text.name);
        return {};
    }
    const PcmSound shaped = shapeSyllable(*spoken);
    if (shaped.frames() == 0) {
        *error = QStringLiteral("espeak-ng gave silence for %1").arg(text.name);
        return {};
    }
    const QByteArray flac = encodeSound(shaped, SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
    if (flac.isEmpty())
        *error = QStringLiteral("cannot encode %1 as FLAC").arg(text.name);
    return flac;
}

bool VoicePackMaker::make(const QString &dir, const QList<VoiceSpec> &specs,
                          const QList<VoiceText> &texts)
{
    const QString version = m_espeak.version(&m_error);
    if (version.isEmpty())
        return false;
    if (!QDir().mkpath(dir)) {
        m_error = QStringLiteral("cannot create %1").arg(dir);
        return false;
    }

    // One job per sound; each writes only its own slot.
    const qsizetype jobs = specs.size() * texts.size();
    std::vector<QByteArray> sounds(static_cast<size_t>(jobs));
    std::atomic<qsizetype> next{0};
    std::mutex errorLock;
    QString firstError;
    const auto worker = [&] {
        for (qsizetype job = next++; job < jobs; job = next++) {
            QString error;
            sounds[size_t(job)] =
                makeSound(specs[job / texts.size()], texts[job % texts.size()], &error);
            if (!error.isEmpty()) {
                const std::lock_guard lock(errorLock);
                if (firstError.isEmpty())
                    firstError = error;
            }
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < std::max(1, QThread::idealThreadCount()); ++i)
        threads.emplace_back(worker);
    for (std::thread &thread : threads)
        thread.join();
    if (!firstError.isEmpty()) {
        m_error = firstError;
        return false;
    }

    for (qsizetype s = 0; s < specs.size(); ++s) {
        const VoiceSpec &spec = specs[s];
        PackWriter writer;
        bool ok = writer.create(QDir(dir).filePath(spec.packName + QStringLiteral(".pack")),
                                QString::fromLatin1(PackFormat::kKindVoice), spec.title,
                                sourceText(version, spec));
        for (qsizetype t = 0; ok && t < texts.size(); ++t)
            ok = writer.add(texts[t].name, 1, sounds[size_t(s * texts.size() + t)]);
        if (!ok || !writer.commit()) {
            m_error = QStringLiteral("%1.pack: %2").arg(spec.packName, writer.errorString());
            return false;
        }
    }
    return true;
}

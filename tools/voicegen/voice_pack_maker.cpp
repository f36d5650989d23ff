/*
 * Makes voice packs in three stages: labels for each text, one encoded sound for each pair of spec
 * and text, then one pack file per spec. The first two stages spread their jobs over threads with
 * onAllCores(), each job filling a slot fixed by its number. The third runs on the calling thread
 * and reads the slots in order, so thread timing does not affect the order of a pack's contents. A
 * stage starts only when the one before reported no error, and the reason for a failure is kept in
 * m_error.
 */
#include "voice_pack_maker.h"

#include "hts_synthesiser.h"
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

// The pack test searches each pack's source text for the names of the programs, voice and
// licences, so a rewording has to keep them.
QString sourceText(const VoiceSpec &spec)
{
    return QStringLiteral(
               "Synthesised speech, not recordings: each syllable read by Open JTalk "
               "(http://open-jtalk.sourceforge.net/, Modified BSD licence) and spoken by the "
               "hts_engine API (http://hts-engine.sourceforge.net/, Modified BSD licence) with "
               "the HTS voice nitech_jp_atr503_m001, © Nagoya Institute of Technology, licensed "
               "under CC-BY 3.0 (https://creativecommons.org/licenses/by/3.0/); pitch raised by "
               "%1 half-tones, all-pass constant %2, the vowel held for %3 ms; trimmed of "
               "silence and normalised to -1 dBFS by Miravel's voicegen.")
        .arg(spec.halfTones)
        .arg(spec.allPass)
        .arg(HtsSynthesiser::kHeldMs);
}

// Runs jobs 0 … count-1 on all cores. newWorker() is called once in each
// thread and gives what that thread runs each of its jobs with, as
// work(job, &error); the first error reported is returned.
template <typename NewWorker> QString onAllCores(qsizetype count, NewWorker newWorker)
{
    // The shared counter hands each job number to one thread. A thread ends when it draws a number
    // of count or more, so a count of 0 runs no job.
    std::atomic<qsizetype> next{0};
    std::mutex errorLock;
    QString firstError;
    const auto thread = [&] {
        auto work = newWorker();
        for (qsizetype job = next++; job < count; job = next++) {
            QString error;
            work(job, &error);
            if (!error.isEmpty()) {
                // A failed job does not stop the others. When several fail, the error kept is the
                // first to get the lock, not that of the lowest job.
                const std::lock_guard lock(errorLock);
                if (firstError.isEmpty())
                    firstError = error;
            }
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < std::max(1, QThread::idealThreadCount()); ++i)
        threads.emplace_back(thread);
    // The threads use this function's locals by reference, so they must all end before it returns.
    // After the joins firstError and the callers' slots can be read without a lock.
    for (std::thread &running : threads)
        running.join();
    return firstError;
}

} // namespace

QByteArray VoicePackMaker::makeSound(HtsSynthesiser &synthesiser, const VoiceSpec &spec,
                                     const QStringList &labels, const QString &name, QString *error)
{
    const PcmSound spoken = synthesiser.speak(labels, spec, error);
    // Adds no message of its own, so the reason must come from speak(): onAllCores() recognises a
    // failed job only by its error text.
    if (spoken.frames() == 0)
        return {};
    const PcmSound shaped = shapeSyllable(spoken);
    if (shaped.frames() == 0) {
        *error = QStringLiteral("the voice gave silence for %1").arg(name);
        return {};
    }
    const QByteArray flac = encodeSound(shaped, SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
    if (flac.isEmpty())
        *error = QStringLiteral("cannot encode %1 as FLAC").arg(name);
    return flac;
}

bool VoicePackMaker::make(const QString &dir, const QList<VoiceSpec> &specs,
                          const QList<VoiceText> &texts)
{
    if (!QDir().mkpath(dir)) {
        m_error = QStringLiteral("cannot create %1").arg(dir);
        return false;
    }

    // Each job writes only its own slot.
    std::vector<QStringList> labels(size_t(texts.size()));
    // All threads share the one OpenJTalk. That works because labels() is const and gives each
    // call its own process and temporary directory.
    m_error = onAllCores(texts.size(), [&] {
        return [&](qsizetype t, QString *error) {
            labels[size_t(t)] = m_openJTalk.labels(texts[t].text, error);
        };
    });
    if (!m_error.isEmpty())
        return false;

    std::vector<QByteArray> sounds(size_t(specs.size() * texts.size()));
    m_error = onAllCores(qsizetype(sounds.size()), [&] {
        // Each thread loads its own synthesiser and keeps it for all its jobs. The lambda is not
        // mutable, so a synthesiser captured by value would be const; the pointer lets makeSound()
        // take it by non-const reference.
        return [&, synthesiser = std::make_shared<HtsSynthesiser>(m_voiceFile)](qsizetype job,
                                                                                QString *error) {
            // Jobs run through all texts of one spec before the next. With 104 texts, job 210 is
            // text 2 of spec 2, both counted from 0. Without texts there are no jobs, so nothing
            // divides by zero.
            const qsizetype t = job % texts.size();
            sounds[size_t(job)] = makeSound(*synthesiser, specs[job / texts.size()],
                                            labels[size_t(t)], texts[t].name, error);
        };
    });
    if (!m_error.isEmpty())
        return false;

    for (qsizetype s = 0; s < specs.size(); ++s) {
        const VoiceSpec &spec = specs[s];
        PackWriter writer;
        bool ok = writer.create(QDir(dir).filePath(spec.packName + QStringLiteral(".pack")),
                                QString::fromLatin1(PackFormat::kKindVoice), spec.title,
                                sourceText(spec));
        for (qsizetype t = 0; ok && t < texts.size(); ++t)
            ok = writer.add(texts[t].name, 1, sounds[size_t(s * texts.size() + t)]);
        // commit() is reached only if create() and each add() succeeded. Packs committed for
        // earlier specs are not undone when a later one fails.
        if (!ok || !writer.commit()) {
            m_error = QStringLiteral("%1.pack: %2").arg(spec.packName, writer.errorString());
            return false;
        }
    }
    return true;
}

/*
 * Converts between sound files held in memory and 16-bit samples, by giving libsndfile callbacks
 * that treat a byte array with a position as its file. Decoding checks the stream's rate and
 * channel count first, then collects samples in chunks until the data ends or the time limit is
 * passed. Encoding runs the same callbacks the other way and takes the array only after the handle
 * is closed. Asking for the duration of a file decodes all of it, so it costs as much as decoding.
 */
#include "platform/sound/sound_file.h"

#include <algorithm>
#include <cstring>
#include <sndfile.h>

namespace {

constexpr int kMaxChannels = 8;
constexpr int kMinRate = 1000;
constexpr int kMaxRate = 384000;
constexpr double kMaxSeconds = 600;

// libsndfile's virtual I/O over a byte array: reads from the array, writes
// append to (or overwrite within) it.
struct MemoryFile
{
    QByteArray bytes;
    sf_count_t position = 0;
};

sf_count_t fileLength(void *user)
{
    return static_cast<MemoryFile *>(user)->bytes.size();
}

sf_count_t seekTo(sf_count_t offset, int whence, void *user)
{
    auto *file = static_cast<MemoryFile *>(user);
    sf_count_t base = 0;
    if (whence == SEEK_CUR)
        base = file->position;
    else if (whence == SEEK_END)
        base = file->bytes.size();
    else if (whence != SEEK_SET)
        return -1;
    // A target beyond the end is accepted: readFrom() then returns 0, and writeTo() fills the gap
    // with zeros.
    const sf_count_t target = base + offset;
    if (target < 0)
        return -1;
    file->position = target;
    return target;
}

sf_count_t readFrom(void *data, sf_count_t count, void *user)
{
    auto *file = static_cast<MemoryFile *>(user);
    // After a seek past the end the difference is negative; std::clamp needs an upper bound that
    // is not below its lower one.
    const sf_count_t available = std::max<sf_count_t>(0, file->bytes.size() - file->position);
    const sf_count_t n = std::clamp<sf_count_t>(count, 0, available);
    if (n > 0)
        std::memcpy(data, file->bytes.constData() + file->position, size_t(n));
    file->position += n;
    return n;
}

sf_count_t writeTo(const void *data, sf_count_t count, void *user)
{
    auto *file = static_cast<MemoryFile *>(user);
    if (count <= 0)
        return 0;
    const sf_count_t end = file->position + count;
    // The array grows only when the write passes its end, so going back to rewrite a header leaves
    // the length alone. With 44 bytes, 100 more at position 44 make 144.
    if (end > file->bytes.size())
        file->bytes.resize(qsizetype(end), '\0');
    std::memcpy(file->bytes.data() + file->position, data, size_t(count));
    file->position = end;
    return count;
}

sf_count_t tellAt(void *user)
{
    return static_cast<MemoryFile *>(user)->position;
}

SF_VIRTUAL_IO virtualIo()
{
    return SF_VIRTUAL_IO{fileLength, seekTo, readFrom, writeTo, tellAt};
}

bool plausible(const SF_INFO &info)
{
    return info.channels >= 1 && info.channels <= kMaxChannels && info.samplerate >= kMinRate &&
           info.samplerate <= kMaxRate;
}

} // namespace

// 11025 frames at 22050 Hz give 500 ms; a rate of 0 gives 0 instead of a division by zero.
double PcmSound::durationMs() const
{
    return sampleRate > 0 ? double(frames()) * 1000.0 / sampleRate : 0.0;
}

std::optional<PcmSound> decodeSound(const QByteArray &soundFile)
{
    // libsndfile keeps this object's address for the callbacks, so it must live until sf_close().
    MemoryFile file{soundFile, 0};
    SF_VIRTUAL_IO io = virtualIo();
    // libsndfile expects a zeroed format when it opens a file for reading.
    SF_INFO info{};
    SNDFILE *sf = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (!sf)
        return std::nullopt;
    std::optional<PcmSound> result;
    if (plausible(info)) {
        // Float files are scaled to the full 16-bit range, not clipped at ±1 LSB.
        sf_command(sf, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
        PcmSound sound{info.samplerate, info.channels, {}};
        // The limit is in frames: at 22050 Hz, 600 s are 13,230,000. It is held against the frames
        // really read, not the count the header claims.
        const qint64 maxFrames = qint64(kMaxSeconds * info.samplerate);
        constexpr sf_count_t kChunk = 4096;
        QByteArray chunk(qsizetype(kChunk * info.channels * 2), Qt::Uninitialized);
        bool ok = true;
        for (;;) {
            const sf_count_t got =
                sf_readf_short(sf, reinterpret_cast<short *>(chunk.data()), kChunk);
            if (got <= 0)
                break;
            // Tested before the append, so the samples never exceed the limit; a longer sound is
            // refused whole, not cut.
            if (sound.frames() + got > maxFrames) {
                ok = false;
                break;
            }
            sound.samples.append(chunk.constData(), qsizetype(got * info.channels * 2));
        }
        // The loop ends the same way at the end of the data and on a read error; sf_error() tells
        // them apart.
        if (ok && sf_error(sf) == SF_ERR_NO_ERROR && sound.frames() > 0)
            result = std::move(sound);
    }
    sf_close(sf);
    return result;
}

double durationMs(const QByteArray &soundFile)
{
    const std::optional<PcmSound> sound = decodeSound(soundFile);
    return sound ? sound->durationMs() : 0.0;
}

QByteArray encodeSound(const PcmSound &sound, int format)
{
    if (sound.channels < 1 || sound.frames() == 0)
        return {};
    MemoryFile file;
    SF_VIRTUAL_IO io = virtualIo();
    SF_INFO info{};
    info.samplerate = sound.sampleRate;
    info.channels = sound.channels;
    info.format = format;
    if (!sf_format_check(&info))
        return {};
    SNDFILE *sf = sf_open_virtual(&io, SFM_WRITE, &info, &file);
    if (!sf)
        return {};
    const sf_count_t frames = sound.frames();
    const bool ok = sf_writef_short(sf, reinterpret_cast<const short *>(sound.samples.constData()),
                                    frames) == frames;
    // Closing completes the file, header included, so it comes before file.bytes is read, and it
    // also runs after a failed write to free the handle.
    const bool closed = sf_close(sf) == 0;
    return ok && closed ? file.bytes : QByteArray();
}

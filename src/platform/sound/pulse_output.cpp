#include "platform/sound/pulse_output.h"

#include <algorithm>
#include <pulse/pulseaudio.h>

namespace {
// The main loop's lock, held by a thread other than the main loop's own.
class Locked
{
public:
    explicit Locked(pa_threaded_mainloop *mainloop) : m_mainloop(mainloop)
    {
        pa_threaded_mainloop_lock(m_mainloop);
    }
    ~Locked() { pa_threaded_mainloop_unlock(m_mainloop); }
    Locked(const Locked &) = delete;
    Locked &operator=(const Locked &) = delete;

private:
    pa_threaded_mainloop *m_mainloop;
};
} // namespace

PulseOutput::PulseOutput()
{
    m_mainloop = pa_threaded_mainloop_new();
    if (m_mainloop && pa_threaded_mainloop_start(m_mainloop) < 0) {
        pa_threaded_mainloop_free(m_mainloop);
        m_mainloop = nullptr;
    }
}

PulseOutput::~PulseOutput()
{
    if (!m_mainloop)
        return;
    {
        Locked lock(m_mainloop);
        endStream();
        if (m_anchor) {
            pa_stream_disconnect(m_anchor);
            pa_stream_unref(m_anchor);
            m_anchor = nullptr;
        }
        if (m_context) {
            pa_context_set_state_callback(m_context, nullptr, nullptr);
            pa_context_disconnect(m_context);
            pa_context_unref(m_context);
            m_context = nullptr;
        }
    }
    pa_threaded_mainloop_stop(m_mainloop);
    pa_threaded_mainloop_free(m_mainloop);
}

void PulseOutput::prepare()
{
    if (!m_mainloop)
        return;
    Locked lock(m_mainloop);
    m_anchorWanted = true;
    connectContext();
    if (m_context && pa_context_get_state(m_context) == PA_CONTEXT_READY)
        openAnchor();
}

void PulseOutput::play(int sampleRate, int channels, const QByteArray &samples)
{
    if (!m_mainloop)
        return;
    Locked lock(m_mainloop);
    endStream();
    m_sampleRate = sampleRate;
    m_channels = channels;
    m_samples = samples;
    m_written = 0;
    m_pending = true;
    connectContext();
    if (m_context && pa_context_get_state(m_context) == PA_CONTEXT_READY)
        openStream();
}

void PulseOutput::stop()
{
    if (!m_mainloop)
        return;
    Locked lock(m_mainloop);
    m_pending = false;
    endStream();
}

int PulseOutput::streamsOpened() const
{
    if (!m_mainloop)
        return 0;
    Locked lock(m_mainloop);
    return m_streamsOpened;
}

bool PulseOutput::anchored() const
{
    if (!m_mainloop)
        return false;
    Locked lock(m_mainloop);
    return m_anchor && pa_stream_get_state(m_anchor) == PA_STREAM_READY;
}

void PulseOutput::connectContext()
{
    if (m_context) {
        if (PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context)))
            return;
        // Failed, or the server went away: a new connection.
        if (m_anchor) {
            pa_stream_unref(m_anchor);
            m_anchor = nullptr;
        }
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_unref(m_context);
        m_context = nullptr;
    }
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_mainloop), "Miravel");
    if (!m_context)
        return;
    pa_context_set_state_callback(m_context, &PulseOutput::contextStateChanged, this);
    pa_context_connect(m_context, nullptr, PA_CONTEXT_NOFLAGS, nullptr);
}

void PulseOutput::contextStateChanged(pa_context *context, void *self)
{
    auto *output = static_cast<PulseOutput *>(self);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        if (output->m_pending)
            output->openStream();
        else if (output->m_anchorWanted)
            output->openAnchor();
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        output->m_pending = false; // no server: the sound is not heard
        output->endStream();
        break;
    default:
        break;
    }
}

void PulseOutput::openStream()
{
    m_pending = false;
    const pa_sample_spec spec{PA_SAMPLE_S16LE, uint32_t(m_sampleRate), uint8_t(m_channels)};
    if (m_samples.isEmpty() || !pa_sample_spec_valid(&spec))
        return;
    m_stream = pa_stream_new(m_context, "Miravel sound", &spec, nullptr);
    if (!m_stream)
        return;
    ++m_streamsOpened;
    pa_stream_set_state_callback(m_stream, &PulseOutput::streamStateChanged, this);
    pa_stream_set_write_callback(m_stream, &PulseOutput::streamWants, this);
    // The server's default buffer, no latency asked (see the class comment);
    // PULSE_SINK, where set, names the sink.
    if (pa_stream_connect_playback(m_stream, nullptr, nullptr, PA_STREAM_NOFLAGS, nullptr,
                                   nullptr) < 0)
        endStream();
}

void PulseOutput::openAnchor()
{
    if (m_anchor)
        return;
    const pa_sample_spec spec{PA_SAMPLE_S16LE, 44100, 1};
    m_anchor = pa_stream_new(m_context, "Miravel latency", &spec, nullptr);
    if (!m_anchor)
        return;
    // Silent: it is given no samples and never plays; it is there for its
    // latency alone.
    pa_buffer_attr buffer;
    buffer.maxlength = uint32_t(-1);
    buffer.tlength = uint32_t(pa_usec_to_bytes(kAnchorLatencyMs * PA_USEC_PER_MSEC, &spec));
    buffer.prebuf = uint32_t(-1);
    buffer.minreq = uint32_t(-1);
    buffer.fragsize = uint32_t(-1);
    if (pa_stream_connect_playback(m_anchor, nullptr, &buffer, PA_STREAM_ADJUST_LATENCY, nullptr,
                                   nullptr) < 0) {
        pa_stream_unref(m_anchor);
        m_anchor = nullptr;
    }
}

void PulseOutput::streamStateChanged(pa_stream *stream, void *self)
{
    auto *output = static_cast<PulseOutput *>(self);
    if (stream == output->m_stream && !PA_STREAM_IS_GOOD(pa_stream_get_state(stream)))
        output->endStream();
}

void PulseOutput::streamWants(pa_stream *stream, size_t, void *self)
{
    auto *output = static_cast<PulseOutput *>(self);
    if (stream == output->m_stream)
        output->writeSamples();
}

void PulseOutput::writeSamples()
{
    const size_t room = pa_stream_writable_size(m_stream);
    if (room == size_t(-1) || m_written >= m_samples.size())
        return;
    const size_t frame = pa_frame_size(pa_stream_get_sample_spec(m_stream));
    size_t bytes = std::min(room, size_t(m_samples.size() - m_written));
    bytes -= bytes % frame;
    if (bytes == 0)
        return;
    // Copied by the server library.
    if (pa_stream_write(m_stream, m_samples.constData() + m_written, bytes, nullptr, 0,
                        PA_SEEK_RELATIVE) < 0) {
        endStream();
        return;
    }
    m_written += qsizetype(bytes);
    if (m_written + qsizetype(frame) > m_samples.size()) {
        // All handed over. Draining starts a sound shorter than the buffer
        // the server waits to fill, and reports when it has been played.
        if (pa_operation *drain = pa_stream_drain(m_stream, &PulseOutput::streamDrained, this))
            pa_operation_unref(drain);
        // Where prepare() came first, the anchor is there already; else the
        // sounds after this one have it.
        openAnchor();
    }
}

void PulseOutput::streamDrained(pa_stream *stream, int success, void *self)
{
    // The sound has been played: its stream goes, and with it the sink's
    // latency is the other clients' again. The stream object lives while
    // its drain is under way, so a later stream never has its address.
    auto *output = static_cast<PulseOutput *>(self);
    if (success && stream == output->m_stream)
        output->endStream();
}

void PulseOutput::endStream()
{
    if (!m_stream)
        return;
    pa_stream_set_state_callback(m_stream, nullptr, nullptr);
    pa_stream_set_write_callback(m_stream, nullptr, nullptr);
    // What the server still holds of it is dropped: the sound stops.
    pa_stream_disconnect(m_stream);
    pa_stream_unref(m_stream);
    m_stream = nullptr;
}

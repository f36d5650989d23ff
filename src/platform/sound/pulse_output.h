#pragma once

#include <QByteArray>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

// One sound at a time into the PulseAudio server (or PipeWire's), each
// sound in a stream of its own, the way paplay plays a file.
//
// A sink that another client holds at a long latency (a recorder or a
// music player of the server's default, two seconds) mixes that far ahead.
// A new stream that asks for a shorter latency (as Qt Multimedia's always
// do) lowers the sink's, and the server can then take back only the new,
// short latency's worth of what it has mixed ahead: the sound waits behind
// up to two seconds of it. So the sounds' streams keep the server's default
// buffer and ask for no latency, and one silent stream of its own, the
// anchor, asks for a short one and stays connected from the first sound (or
// prepare()) on: from then on the sink mixes only that little ahead, every
// new stream starts at once and every ended one stops at once. The sink
// comes down to it only as fast as it plays what it has mixed ahead, so the
// program prepares the output seconds before its first sound.
//
// Nothing here waits on the server: play() hands the samples over and
// returns, and a server that is missing or gone leaves the program silent.
// The connection is made at the first play (or at prepare()) and made again
// at a play after it has failed.
class PulseOutput
{
public:
    PulseOutput();
    ~PulseOutput();
    PulseOutput(const PulseOutput &) = delete;
    PulseOutput &operator=(const PulseOutput &) = delete;

    // Connects to the server and the anchor ahead of the first sound: the
    // sink needs up to its old latency to come down to the anchor's.
    void prepare();
    // The latency the anchor asks for.
    static constexpr int kAnchorLatencyMs = 100;
    // Plays 16-bit signed PCM (interleaved channels) in a new stream, ending
    // the stream of the sound before, heard or not. The samples are copied.
    void play(int sampleRate, int channels, const QByteArray &samples);
    // Ends the sound playing now.
    void stop();

    // How many streams have been opened; each play opens one once the
    // server is there.
    int streamsOpened() const;
    // Whether the anchor is connected.
    bool anchored() const;

private:
    static void contextStateChanged(pa_context *context, void *self);
    static void streamStateChanged(pa_stream *stream, void *self);
    static void streamWants(pa_stream *stream, size_t bytes, void *self);
    static void streamDrained(pa_stream *stream, int success, void *self);

    // With the main loop locked:
    void connectContext();
    void openStream();
    void openAnchor();
    void writeSamples();
    void endStream();

    pa_threaded_mainloop *m_mainloop = nullptr;
    pa_context *m_context = nullptr;
    pa_stream *m_stream = nullptr;
    pa_stream *m_anchor = nullptr;
    bool m_anchorWanted = false; // prepare() asked for it before the connection was made
    // The sound waiting for its stream, then being written into it.
    int m_sampleRate = 0;
    int m_channels = 0;
    QByteArray m_samples;
    qsizetype m_written = 0;
    bool m_pending = false; // a sound waits for the connection
    int m_streamsOpened = 0;
};

#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>

// For the end-to-end sound tests: records the monitor of the PulseAudio null
// sink "miravel_test" (scripts/test-audio.sh makes it the default output)
// with parec, as 16-bit mono PCM, while the test runs.
class SinkRecorder
{
public:
    static constexpr int kRate = 22050;
    // The measuring recorder's latency: its data arrive every 20 ms.
    static constexpr int kShortLatencyMs = 20;
    // No latency asked: the server's default, about two seconds, the way a
    // desktop recorder or music player holds the sink.
    static constexpr int kDefaultLatency = 0;

    SinkRecorder() = default;
    SinkRecorder(const SinkRecorder &) = delete;
    SinkRecorder &operator=(const SinkRecorder &) = delete;
    ~SinkRecorder();

    // Starts parec; false with a reason when it does not start.
    bool start(QString *error, int latencyMs = kShortLatencyMs);

    qsizetype frames() const { return m_pcm.size() / 2; }
    const qint16 *samples() const { return reinterpret_cast<const qint16 *>(m_pcm.constData()); }
    QString errors() { return QString::fromLocal8Bit(m_parec.readAllStandardError()); }

    // The frame of the recording the sink played at the moment of the
    // monotonic clock given (QElapsedTimer's clock, in ms). The monitor hands
    // on what the sink has played, so a frame arrives at its moment or later:
    // each arrival within a few seconds of the moment bounds the frame from
    // below, and the frame is the tightest bound. (A sink that mixes ahead,
    // held at a long latency, hands some frames on early, by up to what it
    // mixes ahead.) Negative when nothing has arrived near the moment.
    qsizetype frameAt(qint64 monotonicMs) const;
    static qint64 nowMs();

    // The RMS level of frames [from, to), in dBFS.
    double levelDbfs(qsizetype from, qsizetype to) const;
    // The loudest 50 ms from frame from on.
    double loudestDbfs(qsizetype from = 0) const;
    // Where a sound begins: the first 5 ms block of frames [from, to) (as
    // much of it as is recorded) louder than dbfs; -1 if none.
    qsizetype firstLouder(qsizetype from, qsizetype to, double dbfs) const;

private:
    QProcess m_parec;
    QByteArray m_pcm;
    struct Arrival
    {
        qint64 ms;
        qsizetype frames; // recorded by then
    };
    QList<Arrival> m_arrivals;
};

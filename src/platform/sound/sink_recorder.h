#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

// For the end-to-end sound tests: records the monitor of the PulseAudio null
// sink "miravel_test" (scripts/test-audio.sh makes it the default output)
// with parec, as 16-bit mono PCM, while the test runs.
class SinkRecorder
{
public:
    static constexpr int kRate = 22050;

    SinkRecorder() = default;
    SinkRecorder(const SinkRecorder &) = delete;
    SinkRecorder &operator=(const SinkRecorder &) = delete;
    ~SinkRecorder();

    // Starts parec; false with a reason when it does not start.
    bool start(QString *error);

    qsizetype frames() const { return m_pcm.size() / 2; }
    const qint16 *samples() const { return reinterpret_cast<const qint16 *>(m_pcm.constData()); }
    QString errors() { return QString::fromLocal8Bit(m_parec.readAllStandardError()); }

    // The RMS level of frames [from, to), in dBFS.
    double levelDbfs(qsizetype from, qsizetype to) const;
    // The loudest 50 ms from frame from on.
    double loudestDbfs(qsizetype from = 0) const;

private:
    QProcess m_parec;
    QByteArray m_pcm;
};

/*
 * Runs parec and gathers its output in one growing buffer, noting at each arrival the time and the
 * frames held so far. frameAt() uses these notes to turn a clock time into a frame, and the level
 * methods measure stretches of the buffer. Data come in only while Qt handles the process's
 * events.
 */
#include "platform/sound/sink_recorder.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cmath>

SinkRecorder::~SinkRecorder()
{
    // parec records until it is ended, so it is killed and then waited for.
    m_parec.kill();
    m_parec.waitForFinished();
}

bool SinkRecorder::start(QString *error, int latencyMs)
{
    QStringList arguments = {QStringLiteral("-d"), QStringLiteral("miravel_test.monitor"),
                             QStringLiteral("--rate=%1").arg(kRate), QStringLiteral("--channels=1"),
                             QStringLiteral("--format=s16le")};
    if (latencyMs != kDefaultLatency)
        arguments << QStringLiteral("--latency-msec=%1").arg(latencyMs);
    m_parec.start(QStringLiteral("parec"), arguments);
    if (!m_parec.waitForStarted()) {
        *error = QStringLiteral("parec does not start: %1").arg(m_parec.errorString());
        return false;
    }
    QObject::connect(&m_parec, &QProcess::readyReadStandardOutput, [this] {
        m_pcm += m_parec.readAllStandardOutput();
        // Taken after the append, so the count includes the data just read.
        m_arrivals.append({nowMs(), frames()});
    });
    return true;
}

qint64 SinkRecorder::nowMs()
{
    QElapsedTimer clock;
    clock.start();
    return clock.msecsSinceReference();
}

qsizetype SinkRecorder::frameAt(qint64 monotonicMs) const
{
    constexpr qint64 kNearMs = 2500; // a recorder of default latency hands on every two seconds
    qsizetype frame = -1;
    for (const Arrival &arrival : m_arrivals) {
        if (std::abs(arrival.ms - monotonicMs) > kNearMs)
            continue;
        // With 22050 frames held at 1020 ms, the moment 1000 ms lies 20 ms back: 22050 - 441 gives
        // frame 21609.
        const qsizetype bound = arrival.frames - (arrival.ms - monotonicMs) * kRate / 1000;
        frame = std::max(frame, bound);
    }
    return frame;
}

double SinkRecorder::levelDbfs(qsizetype from, qsizetype to) const
{
    to = std::min(to, frames());
    double sum = 0;
    for (qsizetype i = from; i < to; ++i)
        sum += double(samples()[i]) * samples()[i];
    // The 1e-12 keeps the logarithm finite: digital silence gives -120, the same as an empty
    // range.
    return to > from ? 10 * std::log10(sum / double(to - from) / (32768.0 * 32768.0) + 1e-12)
                     : -120;
}

double SinkRecorder::loudestDbfs(qsizetype from) const
{
    double loudest = -120;
    // Windows overlap by half, so a short sound across one window's edge falls more fully into the
    // next.
    for (qsizetype at = from; at + kRate / 20 <= frames(); at += kRate / 40)
        loudest = std::max(loudest, levelDbfs(at, at + kRate / 20));
    return loudest;
}

qsizetype SinkRecorder::firstLouder(qsizetype from, qsizetype to, double dbfs) const
{
    constexpr qsizetype block = kRate / 200;
    for (qsizetype at = std::max<qsizetype>(from, 0); at + block <= std::min(to, frames());
         at += block)
        if (levelDbfs(at, at + block) > dbfs)
            return at;
    return -1;
}

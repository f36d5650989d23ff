#include "platform/sound/sink_recorder.h"

#include <algorithm>
#include <cmath>

SinkRecorder::~SinkRecorder()
{
    m_parec.kill();
    m_parec.waitForFinished();
}

bool SinkRecorder::start(QString *error)
{
    m_parec.start(QStringLiteral("parec"),
                  {QStringLiteral("-d"), QStringLiteral("miravel_test.monitor"),
                   QStringLiteral("--rate=%1").arg(kRate), QStringLiteral("--channels=1"),
                   QStringLiteral("--format=s16le"), QStringLiteral("--latency-msec=20")});
    if (!m_parec.waitForStarted()) {
        *error = QStringLiteral("parec does not start: %1").arg(m_parec.errorString());
        return false;
    }
    QObject::connect(&m_parec, &QProcess::readyReadStandardOutput,
                     [this] { m_pcm += m_parec.readAllStandardOutput(); });
    return true;
}

double SinkRecorder::levelDbfs(qsizetype from, qsizetype to) const
{
    to = std::min(to, frames());
    double sum = 0;
    for (qsizetype i = from; i < to; ++i)
        sum += double(samples()[i]) * samples()[i];
    return to > from ? 10 * std::log10(sum / double(to - from) / (32768.0 * 32768.0) + 1e-12)
                     : -120;
}

double SinkRecorder::loudestDbfs(qsizetype from) const
{
    double loudest = -120;
    for (qsizetype at = from; at + kRate / 20 <= frames(); at += kRate / 40)
        loudest = std::max(loudest, levelDbfs(at, at + kRate / 20));
    return loudest;
}

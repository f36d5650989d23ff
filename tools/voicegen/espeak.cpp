/*
 * Runs the speech program once per request and returns what it prints. The public methods differ
 * only in the arguments they build and how they read the output; run() does the waiting and
 * reports failure as an empty result with a message in error. Arguments go as a list, so text with
 * spaces or quotes needs no escaping.
 */
#include "espeak.h"

#include "voice_texts.h"

#include <QProcess>
#include <QRegularExpression>

namespace {
constexpr int kTimeoutMs = 60000;
}

QByteArray Espeak::run(const QStringList &arguments, QString *error) const
{
    QProcess process;
    process.setProgram(m_program);
    process.setArguments(arguments);
    process.start(QIODevice::ReadOnly);
    // The limit applies to each wait separately. The message is built before the kill, which would
    // change the process's own error text.
    if (!process.waitForStarted(kTimeoutMs) || !process.waitForFinished(kTimeoutMs)) {
        *error =
            QStringLiteral("%1 %2: %3").arg(m_program, arguments.join(u' '), process.errorString());
        process.kill();
        process.waitForFinished();
        return {};
    }
    // The exit code means something only after a normal exit, so a crash is tested first.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = QStringLiteral("%1 %2 failed: %3")
                     .arg(m_program, arguments.join(u' '),
                          QString::fromLocal8Bit(process.readAllStandardError()));
        return {};
    }
    return process.readAllStandardOutput();
}

QString Espeak::version(QString *error) const
{
    // "eSpeak NG text-to-speech: 1.51  Data at: ..."
    const QString banner = QString::fromLocal8Bit(run({QStringLiteral("--version")}, error));
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("text-to-speech: (\\S+)")).match(banner);
    if (!match.hasMatch()) {
        // Text already in error, such as the reason run() gave, is kept, so callers should pass an
        // empty string.
        if (error->isEmpty())
            *error = QStringLiteral("unexpected version text: %1").arg(banner);
        return {};
    }
    return match.captured(1);
}

QByteArray Espeak::speak(const VoiceSpec &spec, const QString &text, QString *error) const
{
    return run({QStringLiteral("-v"), spec.voice, QStringLiteral("-s"), QString::number(spec.speed),
                QStringLiteral("-p"), QString::number(spec.pitch), QStringLiteral("--stdout"),
                text},
               error);
}

QString Espeak::phonemes(const QString &voice, const QString &text, QString *error) const
{
    // -q suppresses the sound and -x prints the phoneme notation, whose surrounding whitespace is
    // trimmed off.
    const QByteArray out =
        run({QStringLiteral("-v"), voice, QStringLiteral("-q"), QStringLiteral("-x"), text}, error);
    return QString::fromUtf8(out).trimmed();
}

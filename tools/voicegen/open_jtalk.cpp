/*
 * Runs a program on one text and turns the trace file it writes into a list of labels, then cuts
 * phonemes out of those labels. labels() starts the process, feeds it the text, waits, and hands
 * the trace to labelsOfTrace(), which checks each line with phonemeOf(). phonemesOf() is a
 * separate step on labels already obtained. No state is kept between calls, and a failure shows as
 * an empty list with error set; on success error is left untouched.
 */
#include "open_jtalk.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

constexpr int kTimeoutMs = 60000;

// The trace lists the labels under "[Output label]", one a line, as
// "<start> <end> <label>", and ends the list with an empty line.
QStringList labelsOfTrace(const QString &trace)
{
    QStringList labels;
    const qsizetype start = trace.indexOf(QStringLiteral("[Output label]"));
    // A missing heading, or the empty string passed for a trace that could not be opened, ends
    // here as an empty list.
    if (start < 0)
        return labels;
    const QStringList lines = trace.mid(start).split(u'\n');
    for (qsizetype i = 1; i < lines.size() && !lines[i].trimmed().isEmpty(); ++i) {
        const QString label = lines[i].trimmed().section(u' ', 2, 2);
        // One malformed line drops the whole list, so that a partial reading is not taken for a
        // complete one.
        if (phonemeOf(label).isEmpty())
            return {};
        labels << label;
    }
    return labels;
}

} // namespace

QString phonemeOf(const QString &label)
{
    // The first '-' and the first '+' after it enclose the phoneme; later ones in the label are
    // ignored. In "xx^sil-k+a=sil" they stand at 6 and 8, so mid(7, 1) gives "k".
    const qsizetype minus = label.indexOf(u'-');
    const qsizetype plus = label.indexOf(u'+', minus + 1);
    if (minus < 0 || plus < 0 || label.lastIndexOf(u'^', minus) < 0)
        return {};
    return label.mid(minus + 1, plus - minus - 1);
}

QStringList phonemesOf(const QStringList &labels)
{
    QStringList phonemes;
    for (const QString &label : labels) {
        const QString phoneme = phonemeOf(label);
        if (phoneme != QStringLiteral("sil") && phoneme != QStringLiteral("pau"))
            phonemes << phoneme;
    }
    return phonemes;
}

QStringList OpenJTalk::labels(const QString &text, QString *error) const
{
    // Declared before the process and the trace file, so it is destroyed after them: the directory
    // is removed once nothing here uses it.
    const QTemporaryDir dir;
    if (!dir.isValid()) {
        *error = QStringLiteral("no temporary directory: %1").arg(dir.errorString());
        return {};
    }
    const QString tracePath = dir.filePath(QStringLiteral("trace.txt"));
    const QStringList arguments = {QStringLiteral("-x"),  m_dictionary,
                                   QStringLiteral("-m"),  m_voice,
                                   QStringLiteral("-ot"), tracePath};
    QProcess process;
    process.start(m_program, arguments);
    if (process.waitForStarted(kTimeoutMs)) {
        // Closing the channel gives the program end of input, without which it could wait for more
        // text until the timeout.
        process.write(text.toUtf8() + '\n');
        process.closeWriteChannel();
    }
    // Also catches a program that did not start: waitForFinished() is false for a process that is
    // not running.
    if (!process.waitForFinished(kTimeoutMs)) {
        *error =
            QStringLiteral("%1 %2: %3").arg(m_program, arguments.join(u' '), process.errorString());
        process.kill();
        process.waitForFinished();
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = QStringLiteral("%1 %2 failed on %3: %4")
                     .arg(m_program, arguments.join(u' '), text,
                          QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
        return {};
    }
    QFile trace(tracePath);
    const QStringList labels = labelsOfTrace(
        trace.open(QIODevice::ReadOnly) ? QString::fromUtf8(trace.readAll()) : QString());
    if (labels.isEmpty())
        *error = QStringLiteral("no labels in %1's trace of %2").arg(m_program, text);
    return labels;
}

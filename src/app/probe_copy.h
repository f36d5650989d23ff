#pragma once

// A test's handle on one started copy of one_instance_probe (or of Miravel):
// the process, with its own runtime directory and the offscreen platform, and
// everything it has written so far.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

class ProbeCopy
{
public:
    // Generous bound that only keeps a broken run from hanging.
    static constexpr int kHangMs = 60000;

    ProbeCopy(const QString &runtimeDir, const QString &program, const QStringList &arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.setProgram(program);
        m_process.setArguments(arguments);
        m_process.start();
    }

    ~ProbeCopy()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(kHangMs);
        }
    }

    ProbeCopy(const ProbeCopy &) = delete;
    ProbeCopy &operator=(const ProbeCopy &) = delete;

    QProcess &process() { return m_process; }
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }

    // The lines written so far.
    QList<QByteArray> lines()
    {
        m_output += m_process.readAllStandardOutput();
        QList<QByteArray> all = m_output.split('\n');
        all.removeLast(); // the unfinished line, or the empty rest after the last newline
        return all;
    }

    // Waits until a line starting with prefix has been written; returns it.
    QByteArray waitForLine(const QByteArray &prefix)
    {
        QDeadlineTimer deadline(kHangMs);
        for (;;) {
            for (const QByteArray &line : lines()) {
                if (line.startsWith(prefix))
                    return line;
            }
            if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
                return QByteArray();
            m_process.waitForReadyRead(100);
        }
    }

    // Asks the probe to quit and returns its exit code.
    int quit()
    {
        m_process.write("quit\n");
        m_process.waitForFinished(kHangMs);
        return m_process.exitCode();
    }

private:
    QProcess m_process;
    QByteArray m_output;
};

// Miravel itself as a first and a second copy.

#include "app/one_instance.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class MiravelStartTest : public QObject
{
    Q_OBJECT
private slots:
    void secondCopyEndsAtOnce();
};

void MiravelStartTest::secondCopyEndsAtOnce()
{
    QTemporaryDir runtimeDir;
    QTemporaryDir workDir; // where the settings file goes
    QTemporaryDir dataDir; // where the progress record goes, never the user's own
    QVERIFY(runtimeDir.isValid() && workDir.isValid() && dataDir.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataDir.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString program = QStringLiteral(MIRAVEL_PROGRAM);

    QProcess first;
    first.setProcessEnvironment(environment);
    first.setWorkingDirectory(workDir.path());
    first.start(program, {});
    QVERIFY(first.waitForStarted());

    // The first copy is ready once its activation id stands in the block.
    QFile block(runtimeDir.filePath(QString::fromLatin1(OneInstance::kBlockName)));
    const auto blockBytes = [&block] {
        block.close();
        return block.open(QIODevice::ReadOnly) ? block.readAll() : QByteArray();
    };
    const auto ready = [&blockBytes] {
        const QByteArray bytes = blockBytes();
        return bytes.size() == OneInstance::kBlockSize && bytes.left(4) != QByteArray(4, '\0');
    };
    QDeadlineTimer deadline(60000);
    while (!ready() && !deadline.hasExpired())
        QVERIFY(!first.waitForFinished(50));
    QVERIFY(ready());
    // The start loads no sound output (that comes two seconds later, or with
    // the first sound) and no network library.
    QFile maps(QStringLiteral("/proc/%1/maps").arg(first.processId()));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    for (const char *library : {"libpulse", "miravel_audio", "libQt6Network"})
        QVERIFY2(!mapped.contains(library), library);

    QProcess second;
    second.setProcessEnvironment(environment);
    second.setWorkingDirectory(workDir.path());
    second.start(program, {QStringLiteral("--again")});
    // Returns as soon as the copy ends; the bound only keeps a hung copy
    // from hanging the test, on however slow or loaded a machine.
    QVERIFY(second.waitForFinished(60000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(second.readAllStandardOutput(), QByteArray());

    const QByteArray commandLine = QFile::encodeName(program) + " --again";
    QCOMPARE(blockBytes().mid(4, commandLine.size() + 1), commandLine + '\0');
    QCOMPARE(first.state(), QProcess::Running);
    // The first copy has opened its progress record in its data directory.
    const QString record = dataDir.filePath(QStringLiteral("miravel/progress.db"));
    QDeadlineTimer recordDeadline(10000);
    while (!QFile::exists(record) && !recordDeadline.hasExpired())
        QVERIFY(!first.waitForFinished(50));
    QVERIFY(QFile::exists(record));
    first.kill();
    first.waitForFinished();
}

QTEST_GUILESS_MAIN(MiravelStartTest)
#include "miravel_start_test.moc"

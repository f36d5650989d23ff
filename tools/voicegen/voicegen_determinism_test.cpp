// voicegen makes the same packs, byte for byte, every time.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString runVoicegen(const QString &dir)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QStringLiteral(MIRAVEL_VOICEGEN),
                  {QStringLiteral("--out"), dir, QStringLiteral("--espeak"),
                   QStringLiteral(MIRAVEL_ESPEAK_PROGRAM)});
    if (!process.waitForFinished(280000))
        return QStringLiteral("voicegen did not finish: %1").arg(process.errorString());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("voicegen failed with %1").arg(process.exitCode());
    return {};
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class VoicegenDeterminismTest : public QObject
{
    Q_OBJECT

private slots:
    void twoRunsGiveTheSameBytes();
};

void VoicegenDeterminismTest::twoRunsGiveTheSameBytes()
{
    QTemporaryDir first, second;
    QVERIFY(first.isValid() && second.isValid());
    QString error = runVoicegen(first.path());
    QVERIFY2(error.isEmpty(), qPrintable(error));
    error = runVoicegen(second.path());
    QVERIFY2(error.isEmpty(), qPrintable(error));

    const QStringList packs = {"female.pack", "male.pack", "voice.pack"};
    QCOMPARE(QDir(first.path()).entryList(QDir::Files, QDir::Name), packs);
    QCOMPARE(QDir(second.path()).entryList(QDir::Files, QDir::Name), packs);
    for (const QString &pack : packs) {
        const QByteArray a = contents(first.filePath(pack));
        QVERIFY(a.size() > 500000);
        QVERIFY2(a == contents(second.filePath(pack)), qPrintable(pack));
    }
}

QTEST_GUILESS_MAIN(VoicegenDeterminismTest)
#include "voicegen_determinism_test.moc"

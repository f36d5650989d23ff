// voicegen makes the same packs, byte for byte, every time: one more run
// gives exactly the packs this build already made.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Returns an empty string on success and otherwise the reason, which the test prints as its
// failure message.
QString runVoicegen(const QString &dir)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    // Without --packs, voicegen falls back to its default and makes every pack.
    process.start(QStringLiteral(MIRAVEL_VOICEGEN),
                  {QStringLiteral("--out"), dir, QStringLiteral("--open-jtalk"),
                   QStringLiteral(MIRAVEL_OPEN_JTALK), QStringLiteral("--dictionary"),
                   QStringLiteral(MIRAVEL_OPEN_JTALK_DICTIONARY), QStringLiteral("--voice"),
                   QStringLiteral(MIRAVEL_HTS_VOICE)});
    // The limit is 500 seconds. A program that could not be started also ends up here, since
    // waitForFinished() then returns false too.
    if (!process.waitForFinished(500000)) {
        // Read before kill(), which would itself be recorded as a crash and replace the error.
        const QString error = process.errorString();
        process.kill();
        process.waitForFinished();
        return QStringLiteral("voicegen did not finish: %1").arg(error);
    }
    // The exit code means something only after a normal exit, so a crash is tested for separately.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("voicegen failed with %1").arg(process.exitCode());
    return {};
}

// A file that can't be opened gives an empty array, the same as an empty file.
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
    void anotherRunGivesTheBuildsBytes();
};

void VoicegenDeterminismTest::anotherRunGivesTheBuildsBytes()
{
    QTemporaryDir again;
    QVERIFY(again.isValid());
    const QString error = runVoicegen(again.path());
    QVERIFY2(error.isEmpty(), qPrintable(error));

    const QDir built(QStringLiteral(MIRAVEL_TEST_PACKS_DIR));
    const QStringList packs = {"female.pack", "male.pack", "voice.pack"};
    // Sorted by name, so the expected list must stay alphabetical; a missing or an extra file
    // fails here.
    QCOMPARE(QDir(again.path()).entryList(QDir::Files, QDir::Name), packs);
    for (const QString &pack : packs) {
        const QByteArray made = contents(built.filePath(pack));
        // Without this check, two unreadable packs would compare as equal, both being empty.
        QVERIFY2(made.size() > 500000, qPrintable(built.filePath(pack)));
        QVERIFY2(made == contents(again.filePath(pack)), qPrintable(pack));
    }
}

QTEST_GUILESS_MAIN(VoicegenDeterminismTest)
#include "voicegen_determinism_test.moc"

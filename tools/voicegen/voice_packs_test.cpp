// Checks the voice packs the build made: every sound there, audible, short.
#include "platform/resources/resource_library.h"
#include "platform/sound/sound_file.h"
#include "voice_texts.h"

#include <QDir>
#include <QTest>
#include <cmath>
#include <sqlite3.h>

namespace {

QStringList namesInPack(const QString &path)
{
    QStringList names;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT name || '@' || scale FROM resource", -1, &stmt,
                               nullptr) == SQLITE_OK)
            while (sqlite3_step(stmt) == SQLITE_ROW)
                names << QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    names.sort();
    return names;
}

double rmsDbfs(const PcmSound &sound)
{
    const auto *samples = reinterpret_cast<const qint16 *>(sound.samples.constData());
    double sum = 0;
    for (qsizetype i = 0; i < sound.frames(); ++i)
        sum += double(samples[i]) * samples[i];
    return 10 * std::log10(sum / double(sound.frames()) / (32768.0 * 32768.0));
}

} // namespace

class VoicePacksTest : public QObject
{
    Q_OBJECT

private slots:
    void everySoundIsThere_data();
    void everySoundIsThere();
    void soundsAreAudibleAndShort_data();
    void soundsAreAudibleAndShort();
};

void VoicePacksTest::everySoundIsThere_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("title");
    QTest::newRow("voice") << "voice.dll"
                           << "Miravel voice (mixed)";
    QTest::newRow("male") << "male.dll"
                          << "Miravel voice (male)";
    QTest::newRow("female") << "female.dll"
                            << "Miravel voice (female)";
}

void VoicePacksTest::everySoundIsThere()
{
    QFETCH(QString, library);
    QFETCH(QString, title);
    const auto pack = ResourceLibrary::open(QStringLiteral(MIRAVEL_TEST_PACKS_DIR), library);
    QVERIFY2(pack, qPrintable(library));
    QCOMPARE(pack->info(QStringLiteral("kind")), QStringLiteral("voice"));
    QCOMPARE(pack->info(QStringLiteral("title")), title);
    QVERIFY(pack->info(QStringLiteral("source")).contains(QStringLiteral("espeak-ng")));
    QVERIFY(pack->info(QStringLiteral("source")).contains(QStringLiteral("GPL-3.0-or-later")));

    QStringList expected;
    for (const VoiceText &text : voiceTexts())
        expected << text.name + QStringLiteral("@1");
    expected.sort();
    QCOMPARE(expected.size(), 104);
    QCOMPARE(namesInPack(QDir(QStringLiteral(MIRAVEL_TEST_PACKS_DIR)).filePath(pack->fileName())),
             expected);
}

void VoicePacksTest::soundsAreAudibleAndShort_data()
{
    everySoundIsThere_data();
}

void VoicePacksTest::soundsAreAudibleAndShort()
{
    QFETCH(QString, library);
    const auto pack = ResourceLibrary::open(QStringLiteral(MIRAVEL_TEST_PACKS_DIR), library);
    QVERIFY(pack);
    double longest = 0, quietest = 0;
    for (const VoiceText &text : voiceTexts()) {
        const QByteArray file = pack->data(text.name.toLower());
        QVERIFY2(file.startsWith("fLaC"), qPrintable(text.name));
        const std::optional<PcmSound> sound = decodeSound(file);
        QVERIFY2(sound && sound->channels == 1, qPrintable(text.name));
        QVERIFY2(sound->durationMs() > 100 && sound->durationMs() <= 1500,
                 qPrintable(QStringLiteral("%1: %2 ms").arg(text.name).arg(sound->durationMs())));
        const double rms = rmsDbfs(*sound);
        QVERIFY2(rms > -30, qPrintable(QStringLiteral("%1: %2 dBFS").arg(text.name).arg(rms)));
        longest = std::max(longest, sound->durationMs());
        quietest = std::min(quietest, rms);
    }
    qInfo("longest %.0f ms, quietest %.1f dBFS RMS", longest, quietest);
}

QTEST_GUILESS_MAIN(VoicePacksTest)
#include "voice_packs_test.moc"

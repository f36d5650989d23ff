// Checks the voice packs the build made: every sound there, audible, of a
// syllable's length, and each voice at its own pitch.
#include "platform/resources/resource_library.h"
#include "platform/sound/sound_file.h"
#include "testing/pitch_track.h"
#include "voice_texts.h"

#include <QDir>
#include <QTest>
#include <cmath>
#include <sqlite3.h>

namespace {

// Queries the pack file directly as an SQLite database, giving entries such as "KA@1" in sorted
// order. A file that cannot be opened or queried gives an empty list, which then fails the
// caller's comparison.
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
        // Does nothing on the null statement that a failed prepare leaves.
        sqlite3_finalize(stmt);
    }
    // Needed after a failed open as well, since SQLite may still have allocated the handle;
    // closing null does nothing.
    sqlite3_close(db);
    names.sort();
    return names;
}

// The level of the mean square against full scale, hence 10 and not 20 times the logarithm: a
// steady 16384 gives a quarter, or -6 dBFS. Pure silence gives minus infinity, which fails any
// lower limit. The sound must be 16-bit mono and not empty.
double rmsDbfs(const PcmSound &sound)
{
    const auto *samples = reinterpret_cast<const qint16 *>(sound.samples.constData());
    double sum = 0;
    for (qsizetype i = 0; i < sound.frames(); ++i)
        sum += double(samples[i]) * samples[i];
    return 10 * std::log10(sum / double(sound.frames()) / (32768.0 * 32768.0));
}

} // namespace

// Needs packs already built in MIRAVEL_TEST_PACKS_DIR, a string literal set at compile time. Each
// test runs once per row of its _data() function, so once per pack, and opens the pack afresh.
class VoicePacksTest : public QObject
{
    Q_OBJECT

private slots:
    void everySoundIsThere_data();
    void everySoundIsThere();
    void soundsAreAudibleAndShort_data();
    void soundsAreAudibleAndShort();
    void eachVoiceAtItsPitch_data();
    void eachVoiceAtItsPitch();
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
    const QString source = pack->info(QStringLiteral("source"));
    for (const char *credit : {"Open JTalk", "Modified BSD", "Nagoya Institute of Technology",
                               "CC-BY 3.0", "nitech_jp_atr503_m001"})
        QVERIFY2(source.contains(QLatin1String(credit)), credit);

    QStringList expected;
    for (const VoiceText &text : voiceTexts())
        expected << text.name + QStringLiteral("@1");
    expected.sort();
    // A text lost from voiceTexts() would vanish from expected as well, so the fixed number
    // catches what the comparison below might not.
    QCOMPARE(expected.size(), 104);
    // The rows name a library with a .dll ending; the file to query is the one the opened pack
    // reports.
    QCOMPARE(namesInPack(QDir(QStringLiteral(MIRAVEL_TEST_PACKS_DIR)).filePath(pack->fileName())),
             expected);
}

void VoicePacksTest::soundsAreAudibleAndShort_data()
{
    // Shares the rows of the first test; the title column is simply not fetched.
    everySoundIsThere_data();
}

void VoicePacksTest::soundsAreAudibleAndShort()
{
    QFETCH(QString, library);
    const auto pack = ResourceLibrary::open(QStringLiteral(MIRAVEL_TEST_PACKS_DIR), library);
    QVERIFY(pack);
    // Starting values that the first sound replaces. quietest can start at 0 because that is full
    // scale, the top of the range.
    double shortest = 1e9, longest = 0, quietest = 0;
    for (const VoiceText &text : voiceTexts()) {
        // Asks in lower case, though the pack stores the names as voiceTexts() spells them, so
        // this also checks that lookup ignores case.
        const QByteArray file = pack->data(text.name.toLower());
        // The four bytes that open a FLAC stream: the sound must be stored in that format, not
        // merely be decodable.
        QVERIFY2(file.startsWith("fLaC"), qPrintable(text.name));
        const std::optional<PcmSound> sound = decodeSound(file);
        // rmsDbfs() reads one sample per frame, so its result holds only for a single channel.
        QVERIFY2(sound && sound->channels == 1, qPrintable(text.name));
        QVERIFY2(sound->durationMs() >= 200 && sound->durationMs() <= 900,
                 qPrintable(QStringLiteral("%1: %2 ms").arg(text.name).arg(sound->durationMs())));
        const double rms = rmsDbfs(*sound);
        // -30 dBFS is about 3 per cent of full scale, an RMS of some 1036 out of 32768.
        QVERIFY2(rms > -30, qPrintable(QStringLiteral("%1: %2 dBFS").arg(text.name).arg(rms)));
        shortest = std::min(shortest, sound->durationMs());
        longest = std::max(longest, sound->durationMs());
        quietest = std::min(quietest, rms);
    }
    qInfo("shortest %.0f ms, longest %.0f ms, quietest %.1f dBFS RMS", shortest, longest, quietest);
}

// The ranges meet at 140 and 200 Hz without overlapping, and the comparison is strict, so two
// packs swapped by mistake fail.
void VoicePacksTest::eachVoiceAtItsPitch_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<double>("lowestHz");
    QTest::addColumn<double>("highestHz");
    // A man's voice, a woman's, and the mixed voice between them.
    QTest::newRow("male") << "male.dll" << 90.0 << 140.0;
    QTest::newRow("voice") << "voice.dll" << 140.0 << 200.0;
    QTest::newRow("female") << "female.dll" << 200.0 << 300.0;
}

// The median pitch of all voiced frames of all sounds of a pack.
void VoicePacksTest::eachVoiceAtItsPitch()
{
    QFETCH(QString, library);
    QFETCH(double, lowestHz);
    QFETCH(double, highestHz);
    const auto pack = ResourceLibrary::open(QStringLiteral(MIRAVEL_TEST_PACKS_DIR), library);
    QVERIFY(pack);
    QList<double> pitches;
    for (const VoiceText &text : voiceTexts()) {
        const std::optional<PcmSound> sound = decodeSound(pack->data(text.name));
        QVERIFY2(sound, qPrintable(text.name));
        // Holds a 0 for each judged frame without a pitch, so size less zeros is the number of
        // voiced frames. A sound that is not mono would give an empty list and fail the next
        // check.
        const QList<double> own = PitchTrack::framePitches(*sound);
        // Each syllable is spoken, not whispered: it has a voiced vowel.
        QVERIFY2(own.size() - own.count(0.0) >= 3, qPrintable(text.name));
        pitches << own;
    }
    // Pooling frames gives longer sounds more weight, and the median keeps a few frames read an
    // octave off from moving the result much. The zeros gathered above are skipped by
    // medianPitch().
    const double median = PitchTrack::medianPitch(pitches);
    qInfo("%s: median %.1f Hz over %lld voiced frames of %lld", qPrintable(library), median,
          qlonglong(pitches.size() - pitches.count(0.0)), qlonglong(pitches.size()));
    QVERIFY2(median > lowestHz && median < highestHz, qPrintable(QString::number(median)));
}

// A main without a GUI application, so the test runs where there is no display.
QTEST_GUILESS_MAIN(VoicePacksTest)
#include "voice_packs_test.moc"

// The drawing test's choice of kana and its answer pictures.
#include "catalogue/resource_names.h"
#include "platform/resources/resource_library.h"
#include "quiz/drawing/drawing_test_kana.h"

#include <QRandomGenerator>
#include <QTest>
#include <set>

using namespace KanaCatalogue;

// Runs choose with fixed seeds, so a failure repeats from run to run, and compares answerFrame
// with the catalogue and with the pictures in the built packs. A method ending in _data supplies
// rows to the test of the same name, which Qt Test then runs once per row.
class DrawingTestKanaTest : public QObject
{
    Q_OBJECT
private slots:
    void choosesDifferentSyllables_data();
    void choosesDifferentSyllables();
    void baseAlphabetNeverVoiced();
    void fullAlphabetReachesEverySyllable();
    void answerFrames();
    void everyAnswerIsTheStill_data();
    void everyAnswerIsTheStill();
};

void DrawingTestKanaTest::choosesDifferentSyllables_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("full");
    QTest::newRow("25 of the base alphabet") << 25 << false;
    QTest::newRow("1 of the base alphabet") << 1 << false;
    QTest::newRow("25 of the full alphabet") << 25 << true;
    // Here count equals the pool. When 45 numbers are taken, a single one of the 46 is still free,
    // and choose has to go on drawing until it comes up.
    QTest::newRow("all 46 of the base alphabet") << 46 << false;
}

void DrawingTestKanaTest::choosesDifferentSyllables()
{
    QFETCH(int, count);
    QFETCH(bool, full);
    QRandomGenerator random(3);
    const int pool = DrawingTestKana::poolSize(full);
    // The sizes are written out as numbers, so a change to the catalogue's counts fails here
    // instead of passing unnoticed.
    QCOMPARE(pool, full ? 71 : 46);
    // bounded(n) gives 0 … n - 1; the added one turns that into the 1 … n that choose expects from
    // draw.
    const std::vector<int> chosen =
        DrawingTestKana::choose(count, pool, [&](int n) { return random.bounded(n) + 1; });
    QCOMPARE(int(chosen.size()), count);
    // A set drops repeats, so its size equals count only if no list number was chosen twice.
    QCOMPARE(int(std::set<int>(chosen.begin(), chosen.end()).size()), count);
    for (int k : chosen)
        QVERIFY(k >= 1 && k <= pool);
}

// 1,000 draws (40 tests of 25) from the base alphabet: never a voiced syllable.
void DrawingTestKanaTest::baseAlphabetNeverVoiced()
{
    QRandomGenerator random(11);
    int draws = 0;
    std::set<int> seen;
    for (int test = 0; test < 40; ++test) {
        for (int k : DrawingTestKana::choose(25, DrawingTestKana::poolSize(false), [&](int n) {
                 // Each call is counted, including those whose number choose throws away as a
                 // repeat, so the total may pass the 40 × 25 = 1,000 numbers chosen.
                 ++draws;
                 return random.bounded(n) + 1;
             })) {
            QVERIFY2(!isVoicedRow(rowOfCell(cellOfListNumber(k))), testRomaji(k).data());
            seen.insert(k);
        }
    }
    QVERIFY(draws >= 1000);
    // One test of 25 misses a given number with chance 21/46, so a number missing from all 40
    // tests would mean that choose cannot reach it, not bad luck.
    QCOMPARE(int(seen.size()), 46);
}

void DrawingTestKanaTest::fullAlphabetReachesEverySyllable()
{
    QRandomGenerator random(5);
    std::set<int> seen;
    for (int test = 0; test < 40; ++test)
        for (int k : DrawingTestKana::choose(25, 71, [&](int n) { return random.bounded(n) + 1; }))
            seen.insert(k);
    QCOMPARE(int(seen.size()), 71);
}

// The list's frame numbers stand, except katakana WA, whose 2 is its first
// stroke only: its answer is the last frame, 3.
void DrawingTestKanaTest::answerFrames()
{
    QCOMPARE(drawingFrame(44, Syllabary::Katakana), 2);
    QCOMPARE(DrawingTestKana::answerFrame(44, Syllabary::Katakana), 3);
    QCOMPARE(DrawingTestKana::answerFrame(44, Syllabary::Hiragana), 3);
    QCOMPARE(DrawingTestKana::answerFrame(6, Syllabary::Hiragana), 4); // KA4
    QCOMPARE(DrawingTestKana::answerFrame(6, Syllabary::Katakana), 3); // KA3
    int changed = 0;
    for (Syllabary s : {Syllabary::Hiragana, Syllabary::Katakana})
        for (int k = 1; k <= kSyllables; ++k) {
            // answerFrame takes the larger of two frames, so equality with lastFrame also shows
            // that no entry of the frame list goes past the syllable's last frame.
            QCOMPARE(DrawingTestKana::answerFrame(k, s), lastFrame(cellOfListNumber(k), s));
            // The comparison adds 0 or 1. Katakana 44 gives max(2, 3) = 3 against a listed 2, and
            // it is the one entry allowed to differ.
            changed += DrawingTestKana::answerFrame(k, s) != drawingFrame(k, s);
        }
    QCOMPARE(changed, 1);
}

void DrawingTestKanaTest::everyAnswerIsTheStill_data()
{
    QTest::addColumn<bool>("katakana");
    QTest::newRow("hiralib2") << false;
    QTest::newRow("katalib2") << true;
}

// In the packs as built, every one of the 142 answers shows the complete
// character: the answer picture is the syllable's still picture.
void DrawingTestKanaTest::everyAnswerIsTheStill()
{
    QFETCH(bool, katakana);
    const Syllabary syllabary = katakana ? Syllabary::Katakana : Syllabary::Hiragana;
    const auto library = ResourceLibrary::open(QStringLiteral(MIRAVEL_TEST_PACKS_DIR),
                                               ResourceNames::drawingTestLibrary(syllabary));
    QVERIFY(library);
    for (int k = 1; k <= kSyllables; ++k) {
        const std::string_view romaji = testRomaji(k);
        const QImage answer = library->picture(
            ResourceNames::framePicture(romaji, DrawingTestKana::answerFrame(k, syllabary)));
        const QImage still = library->picture(ResourceNames::stillPicture(romaji));
        // Two null images compare equal, so a missing answer has to be ruled out before the
        // comparison.
        QVERIFY2(!answer.isNull(), romaji.data());
        // Both pictures are brought to RGB32 first, so that the pixels' colours are compared and
        // not the way each picture is stored.
        QVERIFY2(answer.convertToFormat(QImage::Format_RGB32) ==
                     still.convertToFormat(QImage::Format_RGB32),
                 romaji.data());
    }
}

QTEST_MAIN(DrawingTestKanaTest)
#include "drawing_test_kana_test.moc"

/*
 * Checks the names built for libraries, pictures and sounds, and the way back from a library name
 * to its syllabary, font or voice. The data-driven tests compare each library with its fixed name
 * and then parse that name in other spellings. Another test gathers the built-in picture names in
 * one set to show that none coincide.
 */
#include "catalogue/resource_names.h"

#include <QSet>
#include <QTest>

using namespace ResourceNames;

// The enums travel through the test tables as meta types, which addColumn and QFETCH rely on.
Q_DECLARE_METATYPE(Syllabary)
Q_DECLARE_METATYPE(ResourceNames::KanaFont)
Q_DECLARE_METATYPE(ResourceNames::Voice)

class ResourceNamesTest : public QObject
{
    Q_OBJECT
private slots:
    void fontLibraries_data();
    void fontLibraries();
    void otherNamesAreNoFontLibrary();
    void voiceLibraries_data();
    void voiceLibraries();
    void pictureNames();
    void builtInPictureNamesAreDistinct();
    void sounds();
};

void ResourceNamesTest::fontLibraries_data()
{
    QTest::addColumn<Syllabary>("syllabary");
    QTest::addColumn<KanaFont>("font");
    QTest::addColumn<QString>("name");
    QTest::newRow("hiragana 1") << Syllabary::Hiragana << KanaFont::Font1 << "hiralib1";
    QTest::newRow("hiragana 2") << Syllabary::Hiragana << KanaFont::Font2 << "hiralib2";
    QTest::newRow("katakana 1") << Syllabary::Katakana << KanaFont::Font1 << "katalib1";
    QTest::newRow("katakana 2, capital K") << Syllabary::Katakana << KanaFont::Font2 << "Katalib2";
}

void ResourceNamesTest::fontLibraries()
{
    QFETCH(Syllabary, syllabary);
    QFETCH(KanaFont, font);
    QFETCH(QString, name);
    QCOMPARE(fontLibrary(syllabary, font), name);
    for (const QString &spelling : {name, name.toUpper(), name.toLower()}) {
        // Both outputs start at the opposite of the expected value, so the checks pass only if
        // parseFontLibrary really writes them.
        Syllabary s = syllabary == Syllabary::Hiragana ? Syllabary::Katakana : Syllabary::Hiragana;
        KanaFont f = font == KanaFont::Font1 ? KanaFont::Font2 : KanaFont::Font1;
        QVERIFY(parseFontLibrary(spelling, &s, &f));
        QCOMPARE(s, syllabary);
        QCOMPARE(f, font);
    }
    // The drawing test uses Font 2 whatever font is chosen, so only the Font 2 rows can be
    // compared with it.
    if (font == KanaFont::Font2)
        QCOMPARE(drawingTestLibrary(syllabary), name);
}

void ResourceNamesTest::otherNamesAreNoFontLibrary()
{
    // Near misses: no digit, a digit too high, an added extension and a leading blank. They show
    // that the whole name has to match, with nothing trimmed or cut off.
    for (const char *name : {"", "hiralib", "hiralib3", "hiralib1.dll", " hiralib1", "voice.dll"}) {
        Syllabary s = Syllabary::Katakana;
        KanaFont f = KanaFont::Font2;
        // The name is passed as the message, so a failure tells which entry of the loop was
        // accepted.
        QVERIFY2(!parseFontLibrary(QString::fromLatin1(name), &s, &f), name);
        QCOMPARE(s, Syllabary::Katakana); // left as it was
        QCOMPARE(f, KanaFont::Font2);
    }
}

void ResourceNamesTest::voiceLibraries_data()
{
    QTest::addColumn<Voice>("voice");
    QTest::addColumn<QString>("name");
    QTest::newRow("mixed") << Voice::Mixed << "voice.dll";
    QTest::newRow("male") << Voice::Male << "male.dll";
    QTest::newRow("female") << Voice::Female << "female.dll";
}

void ResourceNamesTest::voiceLibraries()
{
    QFETCH(Voice, voice);
    QFETCH(QString, name);
    QCOMPARE(voiceLibrary(voice), name);
    // The upper-case name must lead back to the same voice. For the mixed row this alone would
    // prove little, as unknown names give Mixed too; the male and female rows show that case is
    // ignored.
    QCOMPARE(voiceOfLibrary(name.toUpper()), voice);
    QCOMPARE(voiceOfLibrary(QStringLiteral("nothing.dll")), Voice::Mixed);
}

void ResourceNamesTest::pictureNames()
{
    QCOMPARE(stillPicture("KA"), "KA");
    QCOMPARE(framePicture("SHI", 3), "SHI3");
    QCOMPARE(rowButtonPicture(Syllabary::Hiragana, {1, 1}), "G11");
    QCOMPARE(rowButtonPicture(Syllabary::Katakana, {16, 5}), "K165");
    QCOMPARE(kanaPicture(Syllabary::Hiragana, "KA"), "XKA");
    QCOMPARE(kanaPicture(Syllabary::Katakana, "SHI"), "QSHI");
    QCOMPARE(yooOnPicture(YooOnPosition{1}), "XKYA");
    QCOMPARE(yooOnPicture(YooOnPosition{25}), "XJYA");
    QCOMPARE(text(kHelpFile), "Miravel.HLP");
}

// The row buttons, the test and table pictures and the yoo-on pictures
// share one name space: no two may meet, in any case.
void ResourceNamesTest::builtInPictureNamesAreDistinct()
{
    QSet<QString> names;
    int count = 0;
    for (Syllabary s : {Syllabary::Hiragana, Syllabary::Katakana}) {
        for (int index = 1; index <= KanaCatalogue::kCells; ++index) {
            const GridCell cell = GridCell::fromIndex(index);
            // Names are folded to upper case before they enter the set, so two that differ only in
            // case count as a collision.
            names << rowButtonPicture(s, cell).toUpper();
            ++count;
            // Gaps have a row button but no kana picture. Their shared "xx" would otherwise enter
            // the set repeatedly and look like a collision.
            if (!KanaCatalogue::isEmpty(cell)) {
                names << kanaPicture(s, KanaCatalogue::romaji(cell)).toUpper();
                ++count;
            }
        }
    }
    for (int p = 1; p <= KanaCatalogue::kYooOnCount; ++p) {
        names << yooOnPicture(YooOnPosition{p}).toUpper();
        ++count;
    }
    // First makes sure the loops covered everything: 160 row buttons, 142 kana pictures and 33
    // yoo-on pictures, 335 in all. A set drops duplicates, so its size equals the count only if
    // all names differ.
    QCOMPARE(count, 2 * 80 + 2 * 71 + 33);
    QCOMPARE(names.size(), count);
}

void ResourceNamesTest::sounds()
{
    QCOMPARE(cellSound({1, 2}), "I"); // the label "  I " without its blanks
    QCOMPARE(cellSound({4, 2}), "SHI");
    QVERIFY(cellSound({13, 2}).isEmpty()); // an empty cell has no sound
    // The sound follows the yoo-on name, not its picture: position 25 sounds as "JA" although its
    // picture is "XJYA".
    QCOMPARE(soundName(KanaCatalogue::yooOnName(YooOnPosition{25})), "JA");
}

QTEST_APPLESS_MAIN(ResourceNamesTest)
#include "resource_names_test.moc"

// The models compiled into the program: both fonts of both syllabaries for
// every kana of the catalogue, each with the catalogue's stroke count, and
// each font's own strokes graded right.
#include "catalogue/kana_catalogue.h"
#include "strokecheck/stroke_checker.h"

#include <QTest>

namespace {
// Passes the length along, because a string_view need not end in a zero byte.
QString latin(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// A model's strokes as a learner would draw them: the voicing mark's ticks apart.
QList<Polyline> asDrawn(const KanaModel &model)
{
    // Appends the parts of each stroke as separate lines: が gives five lines, three strokes and
    // two ticks, although the model counts four strokes.
    QList<Polyline> strokes;
    for (const ModelStroke &stroke : model.strokes())
        strokes << stroke.parts;
    return strokes;
}
} // namespace

// Most tests share the templates of builtIn(). Those that depend on a single font, on bad text or
// on how many models have been made build their own.
class StrokeTemplatesTest : public QObject
{
    Q_OBJECT
private slots:
    void everyKanaHasBothFonts_data();
    void everyKanaHasBothFonts();
    void everyModelGradesItsOwnStrokesRight();
    void voicingMarks();
    void acceptedJoins();
    void oneFontOnly();
    void badTextIsRefused();
    void modelsAreMadeAtTheirFirstRequestAndKept();
};

void StrokeTemplatesTest::everyKanaHasBothFonts_data()
{
    QTest::addColumn<int>("syllabary");
    // The syllabary travels as an int and is cast back in the test.
    QTest::newRow("hiragana") << int(Syllabary::Hiragana);
    QTest::newRow("katakana") << int(Syllabary::Katakana);
}

void StrokeTemplatesTest::everyKanaHasBothFonts()
{
    QFETCH(int, syllabary);
    const Syllabary which = Syllabary(syllabary);
    const StrokeTemplates &templates = StrokeTemplates::builtIn();
    // The order matters too: models() returns a kana's models in the order its fonts were added.
    QCOMPARE(templates.fonts(), (QStringList{QStringLiteral("klee"), QStringLiteral("noto")}));
    int syllables = 0;
    // Cells count from 1 up to and including kCells. Some hold no kana and are skipped, which is
    // why the kana are counted and compared with kSyllables after the loop.
    for (int cell = 1; cell <= KanaCatalogue::kCells; ++cell) {
        if (KanaCatalogue::isEmpty(cell))
            continue;
        ++syllables;
        const QString romaji = latin(KanaCatalogue::romaji(cell));
        const QList<const KanaModel *> models = templates.models(which, romaji);
        QCOMPARE(models.size(), 2);
        for (const KanaModel *model : models) {
            QCOMPARE(model->kana().toUtf8(), QByteArray(KanaCatalogue::kana(cell, which).data()));
            // The last frame's number is one more than the stroke count. A voicing mark is a
            // single stroke in this count, so が has four strokes and must have 5 as its last
            // frame.
            QVERIFY2(model->strokes().size() == KanaCatalogue::lastFrame(cell, which) - 1,
                     qPrintable(romaji + ' ' + model->font()));
        }
    }
    QCOMPARE(syllables, KanaCatalogue::kSyllables);
    // A romaji is listed once however many fonts have it. A larger number would mean that the
    // stroke files hold a kana the catalogue lacks.
    QCOMPARE(templates.romajiInOrder(which).size(), KanaCatalogue::kSyllables);
}

// The checker knows both fonts here, so each font's strokes must pass with the other font's model
// present as well. If a change to the checker's limits makes a font fail on its own drawing, the
// message names the kana, the font and the checker's text.
void StrokeTemplatesTest::everyModelGradesItsOwnStrokesRight()
{
    const StrokeTemplates &templates = StrokeTemplates::builtIn();
    const StrokeChecker checker(templates);
    for (Syllabary syllabary : {Syllabary::Hiragana, Syllabary::Katakana}) {
        for (const QString &romaji : templates.romajiInOrder(syllabary)) {
            for (const KanaModel *model : templates.models(syllabary, romaji)) {
                const DrawingCheck check = checker.checkDrawing(
                    asDrawn(*model), QRectF(0, 0, 100, 100), syllabary, romaji);
                QVERIFY2(check.verdict == Verdict::Pass,
                         qPrintable(model->kana() + ' ' + model->font() + ": " + check.text));
            }
        }
    }
}

// Covers the three kinds of stroke: the two ticks are one stroke with two parts, the small circle
// is a ring, and an ordinary stroke is a line.
void StrokeTemplatesTest::voicingMarks()
{
    const StrokeTemplates &templates = StrokeTemplates::builtIn();
    for (const KanaModel *model : templates.models(Syllabary::Hiragana, QStringLiteral("GA"))) {
        QCOMPARE(model->strokes().back().kind, StrokeKind::Dots);
        QCOMPARE(model->strokes().back().parts.size(), 2);
        // units() counts the ticks singly, where strokes() takes them as one and would give 4.
        QCOMPARE(model->units().size(), 5); // three strokes and two ticks
    }
    for (const KanaModel *model : templates.models(Syllabary::Katakana, QStringLiteral("PO")))
        QCOMPARE(model->strokes().back().kind, StrokeKind::Ring);
    for (const KanaModel *model : templates.models(Syllabary::Hiragana, QStringLiteral("NO")))
        QCOMPARE(model->strokes().front().kind, StrokeKind::Line);
}

void StrokeTemplatesTest::acceptedJoins()
{
    QCOMPARE(StrokeTemplates::acceptedJoins(Syllabary::Hiragana, QStringLiteral("KI")),
             QList<int>{3});
    QCOMPARE(StrokeTemplates::acceptedJoins(Syllabary::Hiragana, QStringLiteral("ZA")),
             QList<int>{2});
    // The table goes by syllabary as well as romaji: katakana KI accepts no join.
    QVERIFY(StrokeTemplates::acceptedJoins(Syllabary::Katakana, QStringLiteral("KI")).isEmpty());
    const KanaModel *ki =
        StrokeTemplates::builtIn().models(Syllabary::Hiragana, QStringLiteral("KI")).front();
    // The model counts from 0 and acceptedJoins() from 1, so stroke 3 of KI is 2 here; add() does
    // the subtraction. The next line makes sure that stroke 2 may not run into stroke 3.
    QVERIFY(ki->joinAccepted(2));
    QVERIFY(!ki->joinAccepted(1));
}

void StrokeTemplatesTest::oneFontOnly()
{
    const StrokeTemplates noto = StrokeTemplates::builtInFonts({QStringLiteral("noto")});
    QCOMPARE(noto.fonts(), QStringList{QStringLiteral("noto")});
    QCOMPARE(noto.models(Syllabary::Katakana, QStringLiteral("N")).size(), 1);
    // models() puts the romaji in upper case before the lookup, so either spelling finds the kana.
    QCOMPARE(noto.models(Syllabary::Katakana, QStringLiteral("n")).size(), 1);
}

void StrokeTemplatesTest::badTextIsRefused()
{
    StrokeTemplates templates;
    QString error;
    // The second line fails because "x" is not a point. Parsing comes before adding, so the kana
    // A, whose heading was fine, must not be left behind either.
    QVERIFY(!templates.addText(Syllabary::Hiragana, QStringLiteral("mine"),
                               QStringLiteral("A あ\n  1,2 x\n"), &error));
    // The font name takes the place of a file name in the message, followed by the line number.
    QVERIFY2(error.startsWith(QLatin1String("mine:2:")), qPrintable(error));
    QVERIFY(templates.models(Syllabary::Hiragana, QStringLiteral("A")).isEmpty());
}

void StrokeTemplatesTest::modelsAreMadeAtTheirFirstRequestAndKept()
{
    // Templates of its own, because the count of the shared ones would depend on which tests ran
    // before.
    const StrokeTemplates templates =
        StrokeTemplates::builtInFonts(StrokeTemplates::builtInFontNames());
    QCOMPARE(templates.madeKanaCount(), 0);
    // The list of romaji is filled while the stroke files are read, so asking for it makes no
    // models.
    QVERIFY(templates.romajiInOrder(Syllabary::Hiragana).contains(QStringLiteral("KA")));

    // Asked for in lower case here and in upper case below: both must lead to the same entry, or
    // the models would be made twice.
    const QList<const KanaModel *> first =
        templates.models(Syllabary::Hiragana, QStringLiteral("ka"));
    QCOMPARE(first.size(), 2);
    QCOMPARE(templates.madeKanaCount(), 1);
    QCOMPARE(first[0]->font(), QStringLiteral("klee"));
    QCOMPARE(first[1]->font(), QStringLiteral("noto"));
    // The same models again, and the other syllabary's KA apart.
    QCOMPARE(templates.models(Syllabary::Hiragana, QStringLiteral("KA")), first);
    // The lists hold pointers, so their equality above means the very same models, and the count
    // has not moved.
    QCOMPARE(templates.madeKanaCount(), 1);
    const QList<const KanaModel *> katakana =
        templates.models(Syllabary::Katakana, QStringLiteral("KA"));
    QCOMPARE(katakana.size(), 2);
    QCOMPARE(katakana[0]->kana(), QStringLiteral("カ"));
    QCOMPARE(templates.madeKanaCount(), 2);
    // No kana of that name: nothing, and nothing made.
    QVERIFY(templates.models(Syllabary::Hiragana, QStringLiteral("XX")).isEmpty());
    // models() returns before it touches the table of made kana when it has no strokes for the
    // name; otherwise the count would be 3.
    QCOMPARE(templates.madeKanaCount(), 2);
}

QTEST_GUILESS_MAIN(StrokeTemplatesTest)
#include "stroke_templates_test.moc"

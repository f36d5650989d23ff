/*
 * Checks the drawing text format from both sides: what parse accepts, the exact message for each
 * kind of bad line, and that text from format can be read back. It also checks the syllabary
 * lookup, including its empty result. The error cases are table rows, with errors_data filling the
 * table and errors running once per row.
 */
#include "strokecheck/drawing_file.h"

#include <QTest>

class DrawingFileTest : public QObject
{
    Q_OBJECT
private slots:
    void parses();
    void errors_data();
    void errors();
    void formatReadsBack();
    void syllabaryFromTheCharacter();
};

void DrawingFileTest::parses()
{
    QList<Drawing> drawings;
    QString error;
    // The sample mixes a comment line ending in \r\n, a trailing comment, a blank line and
    // lower-case romaji, so one pass covers the tolerant parts of the parser.
    QVERIFY2(DrawingFile::parse(QStringLiteral("# two drawings\r\n"
                                               "KA か\n"
                                               "  20,36 52,33.5  # first stroke\n"
                                               "  44,14 38,58\n"
                                               "\n"
                                               "ga が\n"
                                               "  72,26 81,35 | 78,20 88,29\n"
                                               "E え\n"),
                                QStringLiteral("f"), &drawings, &error),
             qPrintable(error));
    QCOMPARE(drawings.size(), 3);
    QCOMPARE(drawings[0].romaji, QStringLiteral("KA"));
    QCOMPARE(drawings[0].kana, QStringLiteral("か"));
    QCOMPARE(drawings[0].line, 2);
    QCOMPARE(drawings[0].strokes.size(), 2);
    QCOMPARE(drawings[0].strokes[0], (Polyline{QPointF(20, 36), QPointF(52, 33.5)}));
    QCOMPARE(drawings[1].romaji, QStringLiteral("GA")); // romaji in any case
    QCOMPARE(drawings[1].strokes.size(), 2);            // '|' separates strokes
    QVERIFY(drawings[2].strokes.isEmpty());             // an empty drawing
}

void DrawingFileTest::errors_data()
{
    // The column names must match the QFETCH names in errors, which look the values up by name.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("stroke first") << "  1,2 3,4\n"
                                  << "f:1: a stroke before any kana";
    QTest::newRow("kana line") << "KA か extra\n"
                               << "f:1: expected 'ROMAJI kana'";
    QTest::newRow("bad point") << "KA か\n  1,2 3;4\n"
                               << "f:2: expected points x,y separated by blanks";
    // Nothing but blanks follows the '|', which makes a second stroke without points.
    QTest::newRow("empty part") << "KA か\n  1,2 | \n"
                                << "f:2: expected points x,y separated by blanks";
    QTest::newRow("not a number") << "KA か\n  1,nan\n"
                                  << "f:2: expected points x,y separated by blanks";
}

void DrawingFileTest::errors()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    QList<Drawing> drawings;
    QString got;
    // The text must be refused before the message is compared; got is filled only on failure.
    QVERIFY(!DrawingFile::parse(text, QStringLiteral("f"), &drawings, &got));
    QCOMPARE(got, error);
}

void DrawingFileTest::formatReadsBack()
{
    // The coordinates fit in six significant digits, so writing them out loses nothing. The second
    // drawing has no strokes and must still come back as an entry.
    const QList<Drawing> drawings{
        {QStringLiteral("A"), QStringLiteral("ア"), {{QPointF(1.5, 2), QPointF(3, 4.25)}}, 0},
        {QStringLiteral("NO"), QStringLiteral("の"), {}, 0}};
    QList<Drawing> back;
    QString error;
    QVERIFY(DrawingFile::parse(DrawingFile::format(drawings), QStringLiteral("f"), &back, &error));
    QCOMPARE(back.size(), 2);
    // The line field is not compared, because parse sets it from the text while these drawings
    // hold 0.
    QCOMPARE(back[0].strokes, drawings[0].strokes);
    QCOMPARE(back[1].kana, QStringLiteral("の"));
}

void DrawingFileTest::syllabaryFromTheCharacter()
{
    QCOMPARE(DrawingFile::syllabaryOf(QStringLiteral("ん")), Syllabary::Hiragana);
    QCOMPARE(DrawingFile::syllabaryOf(QStringLiteral("ン")), Syllabary::Katakana);
    // A Latin letter and an empty string both give no syllabary, the latter without reading a
    // first character.
    QCOMPARE(DrawingFile::syllabaryOf(QStringLiteral("x")), std::nullopt);
    QCOMPARE(DrawingFile::syllabaryOf(QString()), std::nullopt);
}

// The parser needs no window, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(DrawingFileTest)
#include "drawing_file_test.moc"

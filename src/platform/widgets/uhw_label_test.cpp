/*
 * Tests the bitmap font and the label that draws it. The font tests read colour indexes straight
 * from the glyphs or collect the colours of a rendered text; the label is checked by comparing a
 * grab of the widget with the font's own rendering, and by counting its signals. Each test makes
 * its own font, so none relies on another having run first.
 */
#include "platform/widgets/uhw_label.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// Converting to ARGB32 first lets indexed and direct-colour images be compared alike. Pixels that
// are not fully opaque are left out, so the see-through background adds no colour to the set.
QSet<QRgb> opaqueColours(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) == 255)
                colours.insert(argb.pixel(x, y) | 0xff000000u);
    return colours;
}
} // namespace

class TUhwLabelTest : public QObject
{
    Q_OBJECT

private slots:
    void glyphsHoldBandsAndShadow();
    void paletteSwitchesTheColours();
    void doubleFaceIsFinerNotDoubled();
    void elidesInTheMiddleToFit_data();
    void elidesInTheMiddleToFit();
    void tellsEnterLeaveAndClick();
};

void TUhwLabelTest::glyphsHoldBandsAndShadow()
{
    const TUhwFont font;
    QVERIFY(font.height() <= 14); // the link label's height
    const QImage &h = font.glyph(QLatin1Char('H'));
    QSet<int> indexes;
    for (int y = 0; y < h.height(); ++y)
        for (int x = 0; x < h.width(); ++x)
            indexes.insert(h.pixelIndex(x, y));
    // H has ink from top to bottom of the capital height, so this one glyph must show all three
    // bands, besides the shadow and empty pixels.
    QCOMPARE(indexes, QSet<int>({TUhwFont::Empty, TUhwFont::InkTop, TUhwFont::InkMiddle,
                                 TUhwFont::InkBottom, TUhwFont::Shadow}));
    // A space is blank; a character outside ASCII is drawn as '?'.
    const QImage &space = font.glyph(QLatin1Char(' '));
    for (int y = 0; y < space.height(); ++y)
        for (int x = 0; x < space.width(); ++x)
            QCOMPARE(space.pixelIndex(x, y), int(TUhwFont::Empty));
    QCOMPARE(font.glyph(QChar(0x3042)), font.glyph(QLatin1Char('?')));
    // The spacing goes between characters and not after the last: two cells and one gap, so cells
    // 8 wide would give 17.
    QCOMPARE(font.textWidth(QStringLiteral("HH"), 1), 2 * h.width() + 1);
}

void TUhwLabelTest::paletteSwitchesTheColours()
{
    const TUhwFont font;
    const QString text = QStringLiteral("  www.example.org  ");
    QCOMPARE(opaqueColours(font.render(text, 1, TUhwFont::Colours::Plain)),
             QSet<QRgb>({qRgb(0, 0, 0)}));
    QCOMPARE(
        opaqueColours(font.render(text, 1, TUhwFont::Colours::Own)),
        QSet<QRgb>({qRgb(255, 255, 170), qRgb(255, 204, 0), qRgb(255, 128, 0), qRgb(128, 0, 0)}));

    // The label draws what the font renders, in the palette it is set to.
    QWidget parent;
    parent.resize(200, 20);
    auto *label = new TUhwLabel(font, &parent);
    label->setGeometry(0, 3, 179, 14);
    label->setText(text);
    // Own comes first because a new label is already Plain: each pass then really changes the
    // palette instead of returning early from setColours().
    for (TUhwFont::Colours colours : {TUhwFont::Colours::Own, TUhwFont::Colours::Plain}) {
        label->setColours(colours);
        QImage shown = label->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage expected =
            font.render(text, 1, colours).convertToFormat(QImage::Format_ARGB32);
        // The copy is taken from the label's top left corner, so it matches only while the
        // vertical centring gives an offset of 0, as a font 13 or 14 pixels high does in this
        // 14-pixel label.
        QCOMPARE(shown.copy(QRect(QPoint(), expected.size())), expected);
    }
}

// The face for screens of ratio 2 lays the text out in the same logical
// size, with the same bands and shadow, drawn from the font at twice the
// size: many of its 2 × 2 blocks are not of one colour, as doubled pixels
// would be.
void TUhwLabelTest::doubleFaceIsFinerNotDoubled()
{
    const TUhwFont font;
    const QString text = QStringLiteral("Miravel Help");
    const QImage plain = font.render(text, 1, TUhwFont::Colours::Own);
    const QImage fine = font.render(text, 1, TUhwFont::Colours::Own, 2);
    QCOMPARE(fine.devicePixelRatio(), 2.0);
    QCOMPARE(fine.size(), 2 * plain.size());
    QCOMPARE(fine.deviceIndependentSize(), QSizeF(plain.size()));
    QCOMPARE(opaqueColours(fine), opaqueColours(plain));
    int mixedBlocks = 0;
    int inkedBlocks = 0;
    // Steps through the 2 × 2 blocks that one plain pixel would cover. A block is mixed if its
    // four indexes differ, and inked if it is mixed or holds one index other than Empty.
    for (int y = 0; y + 1 < fine.height(); y += 2)
        for (int x = 0; x + 1 < fine.width(); x += 2) {
            const int a = fine.pixelIndex(x, y);
            const bool same = a == fine.pixelIndex(x + 1, y) && a == fine.pixelIndex(x, y + 1) &&
                              a == fine.pixelIndex(x + 1, y + 1);
            mixedBlocks += !same;
            inkedBlocks += !same || a != TUhwFont::Empty;
        }
    // More than a quarter of the inked blocks must be mixed: 30 of 100 passes, 25 of 100 does not.
    // Plain doubling would give no mixed block at all.
    QVERIFY2(mixedBlocks * 4 > inkedBlocks,
             qPrintable(QStringLiteral("%1 of %2").arg(mixedBlocks).arg(inkedBlocks)));
    // The ink stays inside each glyph's cell, the shadow's last row included.
    const QImage w = font.glyph(QLatin1Char('W'), 2);
    QCOMPARE(w.size(), 2 * font.glyph(QLatin1Char('W')).size());
}

void TUhwLabelTest::elidesInTheMiddleToFit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::newRow("fits") << "www.example.org" << 179;
    QTest::newRow("a long file address")
        << "file:///usr/local/share/miravel/help/Miravel.html" << 150;
    QTest::newRow("very narrow") << "abcdefghijklmnopqrstuvwxyz" << 30;
}

void TUhwLabelTest::elidesInTheMiddleToFit()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    const TUhwFont font;
    const QString elided = font.elidedText(text, width, 1);
    // A text that fits must come back unchanged; the checks below are only for texts that had to
    // be cut.
    if (font.textWidth(text, 1) <= width) {
        QCOMPARE(elided, text);
        return;
    }
    QVERIFY2(font.textWidth(elided, 1) <= width, qPrintable(elided));
    const qsizetype dots = elided.indexOf(QStringLiteral("..."));
    QVERIFY(dots >= 0);
    const QString head = elided.left(dots);
    const QString tail = elided.mid(dots + 3);
    QVERIFY(text.startsWith(head));
    QVERIFY(text.endsWith(tail));
    // Characters are kept evenly from both ends, so head and tail differ by one at most, when an
    // odd number is kept.
    QVERIFY(qAbs(head.size() - tail.size()) <= 1);
    // It stops only when the next character would not fit.
    const int widest = font.glyph(QLatin1Char('W')).width() + 1;
    QVERIFY(font.textWidth(elided, 1) > width - widest);
}

void TUhwLabelTest::tellsEnterLeaveAndClick()
{
    const TUhwFont font;
    TUhwLabel label(font);
    label.resize(179, 14);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    // The spies start once the window is up, so signals sent while it was being shown are not
    // counted.
    QSignalSpy entered(&label, &TUhwLabel::mouseEntered);
    QSignalSpy left(&label, &TUhwLabel::mouseLeft);
    QSignalSpy clicked(&label, &TUhwLabel::clicked);
    // Enter and leave are sent straight to the label, so the test does not depend on where the
    // real pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), label.mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(&label, &enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&label, &leave);
    QTest::mouseClick(&label, Qt::LeftButton);
    // The right button must add nothing: the single clicked() counted below belongs to the left
    // click.
    QTest::mouseClick(&label, Qt::RightButton);
    QCOMPARE(entered.count(), 1);
    QCOMPARE(left.count(), 1);
    QCOMPARE(clicked.count(), 1);
}

// The label is a widget and needs a full application object, so the guiless main would not do
// here.
QTEST_MAIN(TUhwLabelTest)
#include "uhw_label_test.moc"

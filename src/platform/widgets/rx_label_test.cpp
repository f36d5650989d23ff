/*
 * Paints a text label with a drop shadow and checks the pixels, then checks the label's size and
 * its click signal. The shadow test runs once for each row of its data function: it grabs the
 * label over a white parent and compares the bounding boxes of the text colour and the shadow
 * colour. The other two tests read the label's size and a signal spy.
 */
#include "platform/widgets/rx_label.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// The label over a white parent, grabbed with what shows through it.
QImage grabOverWhite(TRxLabel &label, QWidget &parent)
{
    parent.setAutoFillBackground(true);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, Qt::white);
    parent.setPalette(palette);
    parent.resize(label.size() + QSize(10, 10));
    label.move(5, 5);
    return parent.grab().toImage().copy(QRect(label.pos(), label.size()));
}

// The bounding box of the pixels of one colour.
QRect boxOf(const QImage &image, QColor colour)
{
    // A null box takes the first match as it is; with no match it stays null, which the caller
    // sees through isEmpty().
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                box |= QRect(x, y, 1, 1);
    return box;
}
} // namespace

class TRxLabelTest : public QObject
{
    Q_OBJECT

private slots:
    void shadowFallsTowardsItsCorner_data();
    void shadowFallsTowardsItsCorner();
    void sizeFollowsTextAndFont();
    void clickedOnlyForALeftClickInside();
};

void TRxLabelTest::shadowFallsTowardsItsCorner_data()
{
    QTest::addColumn<TRxLabel::ShadowPosition>("position");
    QTest::addColumn<QPoint>("shift"); // shadow relative to the text
    // y grows downwards, so a shadow below the text has a positive y. The 2 is the shadow size the
    // test sets.
    QTest::newRow("lower right") << TRxLabel::ShadowPosition::RightBottom << QPoint(2, 2);
    QTest::newRow("lower left") << TRxLabel::ShadowPosition::LeftBottom << QPoint(-2, 2);
    QTest::newRow("upper left") << TRxLabel::ShadowPosition::LeftTop << QPoint(-2, -2);
}

void TRxLabelTest::shadowFallsTowardsItsCorner()
{
    QFETCH(TRxLabel::ShadowPosition, position);
    QFETCH(QPoint, shift);
    QWidget parent;
    auto *label = new TRxLabel(QStringLiteral("IH"), &parent);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(16);
    font.setBold(true);
    // boxOf() matches exact colours, and antialiased edges would blend away from them.
    font.setStyleStrategy(QFont::NoAntialias);
    label->setFont(font);
    label->setTextColor(QColor(255, 255, 0));
    label->setShadowColor(QColor(255, 0, 0));
    label->setShadowSize(2);
    label->setShadowPosition(position);
    QCOMPARE(label->shadowOrigin() - label->textOrigin(), shift);

    const QImage image = grabOverWhite(*label, parent);
    const QRect text = boxOf(image, QColor(255, 255, 0));
    const QRect shadow = boxOf(image, QColor(255, 0, 0));
    QVERIFY(!text.isEmpty());
    QVERIFY(!shadow.isEmpty());
    // The shadow is the text moved towards its corner, showing out on that side.
    const QRect moved = text.translated(shift);
    // The text hides part of its shadow, so the visible shadow lies within the moved box but need
    // not fill it.
    QVERIFY(moved.contains(shadow));
    // Only the outer edges have to meet: for a shift of (-2, 2) these are the left and the bottom
    // one.
    QCOMPARE(shift.x() > 0 ? shadow.right() : shadow.left(),
             shift.x() > 0 ? moved.right() : moved.left());
    QCOMPARE(shift.y() > 0 ? shadow.bottom() : shadow.top(),
             shift.y() > 0 ? moved.bottom() : moved.top());
    QVERIFY(QRect(QPoint(), label->size()).contains(shadow | text));
    // The top right corner shows the parent's white, so the label must not fill its own
    // background.
    QCOMPARE(image.pixelColor(label->width() - 1, 0).rgb(), QColor(Qt::white).rgb());
}

void TRxLabelTest::sizeFollowsTextAndFont()
{
    TRxLabel label(QStringLiteral("Programmed by"));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(15);
    label.setFont(font);
    const QFontMetrics metrics(font);
    // Nothing here resizes the label: it has to follow the font by itself, one pixel larger each
    // way than the metrics.
    QCOMPARE(label.size(),
             QSize(metrics.horizontalAdvance("Programmed by") + 1, metrics.height() + 1));
    label.setText(QStringLiteral("Programmed"));
    QCOMPARE(label.width(), metrics.horizontalAdvance("Programmed") + 1);
}

void TRxLabelTest::clickedOnlyForALeftClickInside()
{
    TRxLabel label(QStringLiteral("The Miravel authors"));
    label.show();
    QSignalSpy spy(&label, &TRxLabel::clicked);
    QTest::mouseClick(&label, Qt::LeftButton);
    QTest::mouseClick(&label, Qt::RightButton);
    QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(2, 2));
    // The press was inside, but the release is five pixels past the right edge, so this gesture
    // must not count.
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(label.width() + 5, 2));
    QCOMPARE(spy.count(), 1);
}

QTEST_MAIN(TRxLabelTest)
#include "rx_label_test.moc"

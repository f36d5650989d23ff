/*
 * Checks the lamp by sampling pixels of its grabbed image and by sending it mouse and key events
 * while a spy counts clicked(). The click tests also check that the lamp stays unlit, since
 * switching it is left to the owner. A last test asks the accessibility interface for role, name
 * and press action.
 */
#include "platform/widgets/ahm_led.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

class TAHMLedTest : public QObject
{
    Q_OBJECT

private slots:
    void lampColourFollowsLit_data();
    void lampColourFollowsLit();
    void clickedOnlyForALeftClickInside_data();
    void clickedOnlyForALeftClickInside();
    void spaceBarClicks();
    void accessibleAsAButton();
};

void TAHMLedTest::lampColourFollowsLit_data()
{
    QTest::addColumn<bool>("lit");
    QTest::addColumn<QSize>("size");
    QTest::newRow("lit 15x15") << true << QSize(15, 15);
    QTest::newRow("unlit 15x15") << false << QSize(15, 15);
    // Not square, so the lamp must be sized by the shorter side and centred across the width.
    QTest::newRow("lit 40x30") << true << QSize(40, 30);
    QTest::newRow("unlit 40x30") << false << QSize(40, 30);
}

void TAHMLedTest::lampColourFollowsLit()
{
    QFETCH(bool, lit);
    QFETCH(QSize, size);
    TAHMLed led;
    // A new lamp is unlit and takes its size from sizeHint().
    QCOMPARE(led.isLit(), false);
    QCOMPARE(led.size(), QSize(15, 15));
    led.resize(size);
    led.setLit(!lit); // drawn once the other way first
    led.grab();
    led.setLit(lit);
    QCOMPARE(led.isLit(), lit);

    const QImage image = led.grab().toImage();
    // Below the highlight, a little right of the centre: the lamp's own colour.
    const QColor colour = image.pixelColor(size.width() / 2 + 1, size.height() / 2 + 2);
    // The channel of the lamp's colour must exceed 120 and be more than twice the other; comparing
    // exact values would fail, as the gradient shades the face.
    const int lampChannel = lit ? colour.green() : colour.red();
    const int otherChannel = lit ? colour.red() : colour.green();
    QVERIFY2(lampChannel > 120 && otherChannel < lampChannel / 2 && colour.blue() < 100,
             qPrintable(colour.name()));
    // The rim is darker than the lit face and the highlight lighter.
    const int lampSize = qMin(size.width(), size.height()) - 1;
    // For 40x30 the lamp is 29 high, so the row is (30 + 29) / 2 - 2 = 27, just inside the bottom
    // edge.
    const QColor rim = image.pixelColor(size.width() / 2 + 1, (size.height() + lampSize) / 2 - 2);
    QVERIFY2(rim.value() < colour.value(), qPrintable(rim.name()));
    // The highlight's ellipse starts at 0.22 and 0.16 of the lamp size and spans 0.3 by 0.22, so
    // its centre lies at 0.37 and 0.27.
    const QColor highlight =
        image.pixelColor(int((size.width() - lampSize) / 2.0 + lampSize * 0.37),
                         int((size.height() - lampSize) / 2.0 + lampSize * 0.27));
    QVERIFY2(highlight.lightness() > colour.lightness(), qPrintable(highlight.name()));
}

void TAHMLedTest::clickedOnlyForALeftClickInside_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("releaseAt");
    QTest::addColumn<int>("clicks");
    QTest::newRow("left inside") << Qt::LeftButton << QPoint(7, 7) << 1;
    // x = 30 lies beyond the 15 pixels of sizeHint(), so the press must lapse without a click.
    QTest::newRow("left released outside") << Qt::LeftButton << QPoint(30, 7) << 0;
    QTest::newRow("right inside") << Qt::RightButton << QPoint(7, 7) << 0;
}

void TAHMLedTest::clickedOnlyForALeftClickInside()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, releaseAt);
    QFETCH(int, clicks);
    TAHMLed led;
    led.show();
    QSignalSpy spy(&led, &TAHMLed::clicked);
    QTest::mousePress(&led, button, {}, QPoint(7, 7));
    QTest::mouseRelease(&led, button, {}, releaseAt);
    QCOMPARE(spy.count(), clicks);
    QCOMPARE(led.isLit(), false); // a click alone does not switch the lamp
}

void TAHMLedTest::spaceBarClicks()
{
    TAHMLed led;
    led.show();
    led.setFocus();
    QSignalSpy spy(&led, &TAHMLed::clicked);
    QTest::keyClick(&led, Qt::Key_Space);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(led.isLit(), false);
    QCOMPARE(led.focusPolicy(), Qt::TabFocus);
}

void TAHMLedTest::accessibleAsAButton()
{
    TAHMLed led;
    led.setAccessibleName(QStringLiteral("Full alphabet"));
    led.show();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&led);
    // QVERIFY returns from the test on failure, so a null pointer is not used below.
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Button);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Full alphabet"));
    QVERIFY(iface->state().focusable);
    QAccessibleActionInterface *actions = iface->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

QTEST_MAIN(TAHMLedTest)
#include "ahm_led_test.moc"

/*
 * Tests the slide bar through its public interface: defaults, clamping, range changes, mouse,
 * keys, focus and accessibility. Most tests put a spy on changed() once the bar is set up, then
 * compare both the position and what was emitted, since a step that changes nothing must stay
 * silent. The mouse tests fix the width first, because the pixel positions they use follow from
 * it.
 */
#include "platform/widgets/slide_bar.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

class TSlideBarTest : public QObject
{
    Q_OBJECT

private slots:
    void defaultsToMinOne();
    void positionIsClampedAndChangedEmittedOncePerChange_data();
    void positionIsClampedAndChangedEmittedOncePerChange();
    void rangeChangesKeepPositionInside();
    void draggingToTheEndsGivesMinAndMax();
    void clickBesideTheThumbMovesItThere();
    void keysMoveThePosition_data();
    void keysMoveThePosition();
    void takesFocus();
    void accessibleAsASlider();
};

void TSlideBarTest::defaultsToMinOne()
{
    TSlideBar bar;
    QCOMPARE(bar.min(), 1);
    QCOMPARE(bar.max(), 10);
    QCOMPARE(bar.position(), 1);
    bar.setPosition(-3);
    QCOMPARE(bar.position(), 1);
}

void TSlideBarTest::positionIsClampedAndChangedEmittedOncePerChange_data()
{
    // The value passed to setPosition(), the position it must lead to, and the values changed()
    // must carry, in order.
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("position");
    QTest::addColumn<QList<int>>("emitted");
    // Min 1, Max 20, starting at 5.
    QTest::newRow("inside") << 12 << 12 << QList<int>{12};
    QTest::newRow("same value") << 5 << 5 << QList<int>{};
    QTest::newRow("below min") << -100 << 1 << QList<int>{1};
    // Zero is not special: it lies below Min and ends at 1.
    QTest::newRow("zero") << 0 << 1 << QList<int>{1};
    QTest::newRow("above max") << 21 << 20 << QList<int>{20};
    QTest::newRow("max") << 20 << 20 << QList<int>{20};
}

void TSlideBarTest::positionIsClampedAndChangedEmittedOncePerChange()
{
    QFETCH(int, set);
    QFETCH(int, position);
    QFETCH(QList<int>, emitted);
    TSlideBar bar;
    bar.setMax(20);
    bar.setPosition(5);
    // Created after the start position is set, so that this first change is not counted.
    QSignalSpy spy(&bar, &TSlideBar::changed);
    bar.setPosition(set);
    QCOMPARE(bar.position(), position);
    QList<int> got;
    for (const QList<QVariant> &args : spy)
        got << args.at(0).toInt();
    QCOMPARE(got, emitted);
    bar.setPosition(set); // the same again changes nothing
    // Also holds for a value out of range: -100 is clamped to 1 again, which is no change.
    QCOMPARE(spy.count(), emitted.size());
}

void TSlideBarTest::rangeChangesKeepPositionInside()
{
    TSlideBar bar;
    bar.setMax(20);
    bar.setPosition(15);
    QSignalSpy spy(&bar, &TSlideBar::changed);
    bar.setMax(12);
    QCOMPARE(bar.position(), 12);
    // Min goes above the Max of 12, so the range becomes 14..14 and the position is pushed up with
    // it.
    bar.setMin(14); // Max follows
    QCOMPARE(bar.max(), 14);
    QCOMPARE(bar.position(), 14);
    bar.setMax(3); // Min follows
    QCOMPARE(bar.min(), 3);
    QCOMPARE(bar.position(), 3);
    // 15 to 12, 12 to 14 and 14 to 3: one signal for each call, even where both ends of the range
    // moved.
    QCOMPARE(spy.count(), 3);
}

void TSlideBarTest::draggingToTheEndsGivesMinAndMax()
{
    TSlideBar bar;
    bar.setMin(2);
    bar.setMax(30);
    bar.setPosition(16);
    // The track now runs from x = 5 to 144, which is 139 pixels for 28 steps.
    bar.resize(150, 24);
    bar.show();
    QSignalSpy spy(&bar, &TSlideBar::changed);
    // Integer division gives x = 74, one pixel left of the thumb's centre at 75 but well inside
    // the thumb, which covers 70 to 80.
    const QPoint thumb(5 + (16 - 2) * 139 / 28, 12);

    QTest::mousePress(&bar, Qt::LeftButton, {}, thumb);
    QCOMPARE(bar.position(), 16); // grabbing the thumb does not move it
    QTest::mouseMove(&bar, QPoint(-40, 12));
    QCOMPARE(bar.position(), 2);
    // Still left of the track, so the position stays at 2 and no signal is added. The height of
    // the pointer plays no part in a drag.
    QTest::mouseMove(&bar, QPoint(-10, 3));
    QTest::mouseMove(&bar, QPoint(400, 12));
    QCOMPARE(bar.position(), 30);
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(400, 12));
    QCOMPARE(bar.position(), 30);
    QTest::mouseMove(&bar, QPoint(20, 12)); // no longer dragging
    QCOMPARE(bar.position(), 30);

    QList<int> got;
    for (const QList<QVariant> &args : spy)
        got << args.at(0).toInt();
    // Three moves and a release gave two changes: repeated positions are not reported.
    QCOMPARE(got, QList<int>({2, 30}));
}

void TSlideBarTest::clickBesideTheThumbMovesItThere()
{
    TSlideBar bar;
    bar.setMax(11); // 10 steps over a 140-pixel track: 14 px a step
    // The thumb's centre goes from 5 to 145, which makes the 140 pixels.
    bar.resize(151, 24);
    bar.show();
    QSignalSpy spy(&bar, &TSlideBar::changed);
    // x = 89 is 84 pixels into the track: 84 / 14 = 6 steps above Min, position 7. The thumb
    // covers 0 to 10 before the click, so this is beside it.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(5 + 14 * 6, 12));
    QCOMPARE(bar.position(), 7);
    QCOMPARE(spy.count(), 1);
    // The thumb now covers 84 to 94 and x = 92 grips it 3 pixels right of its centre. The release
    // takes the 3 off again, so the position stays at 7.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(5 + 14 * 6 + 3, 12)); // on the thumb
    QCOMPARE(bar.position(), 7);
    QCOMPARE(spy.count(), 1);
}

void TSlideBarTest::keysMoveThePosition_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("position");
    // Min 1, Max 21: a page is 4.
    QTest::newRow("right") << 10 << Qt::Key_Right << 11;
    QTest::newRow("right at max") << 21 << Qt::Key_Right << 21;
    QTest::newRow("left") << 10 << Qt::Key_Left << 9;
    QTest::newRow("left at min") << 1 << Qt::Key_Left << 1;
    QTest::newRow("page down") << 10 << Qt::Key_PageDown << 14;
    // 19 + 4 = 23 is cut to Max.
    QTest::newRow("page down near max") << 19 << Qt::Key_PageDown << 21;
    QTest::newRow("page up") << 10 << Qt::Key_PageUp << 6;
    // 3 - 4 = -1 is cut to Min.
    QTest::newRow("page up near min") << 3 << Qt::Key_PageUp << 1;
    QTest::newRow("home") << 10 << Qt::Key_Home << 1;
    QTest::newRow("end") << 10 << Qt::Key_End << 21;
    QTest::newRow("other key") << 10 << Qt::Key_A << 10;
}

void TSlideBarTest::keysMoveThePosition()
{
    QFETCH(int, start);
    QFETCH(Qt::Key, key);
    QFETCH(int, position);
    TSlideBar bar;
    // The new range also sets the page step to 4, which the page rows depend on.
    bar.setMax(21);
    bar.setPosition(start);
    QSignalSpy spy(&bar, &TSlideBar::changed);
    QTest::keyClick(&bar, key);
    QCOMPARE(bar.position(), position);
    // A key that cannot move the position, such as Right at Max, must not emit anything.
    QCOMPARE(spy.count(), position == start ? 0 : 1);
}

void TSlideBarTest::takesFocus()
{
    TSlideBar bar;
    QCOMPARE(bar.focusPolicy(), Qt::StrongFocus);
}

void TSlideBarTest::accessibleAsASlider()
{
    TSlideBar bar;
    bar.setPosition(6);
    bar.show();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&bar);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Slider);
    QAccessibleValueInterface *value = iface->valueInterface();
    // Leaves the test here if there is no value interface, before the pointer is used.
    QVERIFY(value);
    QCOMPARE(value->currentValue().toInt(), 6);
    QCOMPARE(value->minimumValue().toInt(), 1);
    QCOMPARE(value->maximumValue().toInt(), 10);
    QSignalSpy spy(&bar, &TSlideBar::changed);
    // A value set by an accessibility tool has to reach the position and emit changed() like any
    // other change.
    value->setCurrentValue(9);
    QCOMPARE(bar.position(), 9);
    QCOMPARE(spy.count(), 1);
}

QTEST_MAIN(TSlideBarTest)
#include "slide_bar_test.moc"

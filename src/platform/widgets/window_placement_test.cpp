// Where a window goes beside another: level on its right or left where the
// screen has room, else where it covers the least of it, never over its
// title and menu bar, and always on the screen.
#include "platform/widgets/window_placement.h"

#include <QTest>

class WindowPlacementTest : public QObject
{
    Q_OBJECT

private slots:
    void placeBeside_data();
    void placeBeside();
};

void WindowPlacementTest::placeBeside_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("other");
    QTest::addColumn<int>("band"); // the other's title and menu bar, from its top
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("expected");
    const QRect wide(0, 0, 1920, 1080);
    QTest::newRow("room on the right")
        << wide << QRect(100, 50, 400, 300) << 50 << QSize(700, 600) << QPoint(508, 50);
    QTest::newRow("no room on the right")
        << wide << QRect(1500, 50, 400, 300) << 50 << QSize(700, 600) << QPoint(792, 50);
    QTest::newRow("below the bottom")
        << wide << QRect(100, 900, 400, 300) << 50 << QSize(700, 600) << QPoint(508, 480);
    // No side has room: below the other window, where it covers nothing.
    QTest::newRow("room on neither side")
        << wide << QRect(600, 50, 700, 300) << 50 << QSize(700, 600) << QPoint(1220, 358);
    // A study window where it opens on a 1280 × 1024 screen: the least
    // covered, its menus in reach.
    QTest::newRow("1280 x 1024") << QRect(0, 0, 1280, 1024) << QRect(390, 232, 500, 560) << 60
                                 << QSize(742, 700) << QPoint(538, 324);
    // 1366 × 768 and a study window at the top: down the right-hand side,
    // below the menus.
    QTest::newRow("1366 x 768") << QRect(0, 0, 1366, 768) << QRect(433, 0, 500, 560) << 60
                                << QSize(742, 700) << QPoint(624, 68);
    QTest::newRow("a second screen") << QRect(1920, 0, 1280, 1024) << QRect(2000, 100, 400, 300)
                                     << 50 << QSize(700, 600) << QPoint(2408, 100);
}

void WindowPlacementTest::placeBeside()
{
    QFETCH(QRect, available);
    QFETCH(QRect, other);
    QFETCH(int, band);
    QFETCH(QSize, size);
    QFETCH(QPoint, expected);
    const QRect keepClear(other.topLeft(), QSize(other.width(), band));
    const QPoint place = ::placeBeside(other, keepClear, size, available);
    QCOMPARE(place, expected);
    const QRect placed(place, size);
    QVERIFY(available.contains(placed));
    QVERIFY(!placed.intersects(keepClear));
}

QTEST_GUILESS_MAIN(WindowPlacementTest)
#include "window_placement_test.moc"

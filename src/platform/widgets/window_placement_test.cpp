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
    QTest::addColumn<QRect>("expected");
    const QRect wide(0, 0, 1920, 1080);
    QTest::newRow("room on the right")
        << wide << QRect(100, 50, 400, 300) << 50 << QSize(700, 600) << QRect(508, 50, 700, 600);
    QTest::newRow("no room on the right")
        << wide << QRect(1500, 50, 400, 300) << 50 << QSize(700, 600) << QRect(792, 50, 700, 600);
    QTest::newRow("below the bottom")
        << wide << QRect(100, 900, 400, 300) << 50 << QSize(700, 600) << QRect(508, 480, 700, 600);
    // No side has room: below the other window, where it covers nothing.
    QTest::newRow("room on neither side")
        << wide << QRect(600, 50, 700, 300) << 50 << QSize(700, 600) << QRect(1220, 358, 700, 600);
    // A study window where it opens on a 1280 × 1024 screen: the least
    // covered, its menus in reach.
    QTest::newRow("1280 x 1024") << QRect(0, 0, 1280, 1024) << QRect(390, 232, 500, 560) << 60
                                 << QSize(742, 700) << QRect(538, 324, 742, 700);
    // 1366 × 768 and a study window at the top: down the right-hand side,
    // below the menus.
    QTest::newRow("1366 x 768") << QRect(0, 0, 1366, 768) << QRect(433, 0, 500, 560) << 60
                                << QSize(742, 700) << QRect(624, 68, 742, 700);
    // Taller than the room the band leaves (a scale of 2 on a small screen):
    // cut to the height below the band.
    QTest::newRow("taller than the room below the menus")
        << QRect(0, 0, 640, 512) << QRect(116, 108, 408, 296) << 19 << QSize(640, 447)
        << QRect(0, 127, 640, 385);
    QTest::newRow("a second screen") << QRect(1920, 0, 1280, 1024) << QRect(2000, 100, 400, 300)
                                     << 50 << QSize(700, 600) << QRect(2408, 100, 700, 600);
}

void WindowPlacementTest::placeBeside()
{
    QFETCH(QRect, available);
    QFETCH(QRect, other);
    QFETCH(int, band);
    QFETCH(QSize, size);
    const QRect keepClear(other.topLeft(), QSize(other.width(), band));
    QFETCH(QRect, expected);
    const QRect placed = ::placeBeside(other, keepClear, size, available);
    QCOMPARE(placed, expected);
    QVERIFY(available.contains(placed));
    QVERIFY(!placed.intersects(keepClear));
}

QTEST_GUILESS_MAIN(WindowPlacementTest)
#include "window_placement_test.moc"

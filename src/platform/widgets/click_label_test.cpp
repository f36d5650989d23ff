/*
 * Presses at one point inside the label and releases as each data row says, then compares the
 * count of clicked() signals; the other rows differ from the plain left click in one thing each.
 */
#include "platform/widgets/click_label.h"

#include <QSignalSpy>
#include <QTest>

class ClickLabelTest : public QObject
{
    Q_OBJECT

private slots:
    void clickedOnlyForALeftClickInside_data();
    void clickedOnlyForALeftClickInside();
};

void ClickLabelTest::clickedOnlyForALeftClickInside_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("clicks");
    QTest::newRow("left click") << Qt::LeftButton << QPoint(10, 5) << true << 1;
    QTest::newRow("right click") << Qt::RightButton << QPoint(10, 5) << true << 0;
    QTest::newRow("released outside") << Qt::LeftButton << QPoint(300, 5) << true << 0;
    // A disabled widget gets no mouse events from Qt, so the label needs no check of its own.
    QTest::newRow("disabled") << Qt::LeftButton << QPoint(10, 5) << false << 0;
}

void ClickLabelTest::clickedOnlyForALeftClickInside()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, release);
    QFETCH(bool, enabled);
    QFETCH(int, clicks);
    ClickLabel label(QStringLiteral("Timer Speed"));
    // Sized to the caption, so that (10, 5) falls inside and x = 300 outside.
    label.adjustSize();
    label.setEnabled(enabled);
    QSignalSpy clicked(&label, &ClickLabel::clicked);
    QTest::mousePress(&label, button, {}, QPoint(10, 5));
    QTest::mouseRelease(&label, button, {}, release);
    QCOMPARE(clicked.size(), clicks);
}

QTEST_MAIN(ClickLabelTest)
#include "click_label_test.moc"

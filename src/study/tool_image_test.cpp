/*
 * Drives a tool bar picture button through size, mouse, keyboard, accessibility and disabled
 * painting. Each test builds its own button from a built-in icon, so no state passes between them.
 * Clicks are counted by a signal spy, and painting is compared through grabbed images.
 */
#include "study/tool_image.h"
#include "widgets/tool_icons.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

class ToolImageTest : public QObject
{
    Q_OBJECT
private slots:
    void sizedToItsPicture();
    void clicks_data();
    void clicks();
    void accessibleAsANamedButton();
    void disabledIsGreyAndSilent();
};

void ToolImageTest::sizedToItsPicture()
{
    ToolImage image(ToolIcons::arrowUp(), QStringLiteral("Previous row"));
    QCOMPARE(image.size(), QSize(17, 17));
    QCOMPARE(image.toolTip(), QStringLiteral("Previous row"));
}

// Each row gives a way of pressing and the number of clicked signals it must cause: one for the
// left button or the space bar, none for the others.
void ToolImageTest::clicks_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("clicks");
    QTest::newRow("left click") << "left" << 1;
    QTest::newRow("right click") << "right" << 0;
    QTest::newRow("released outside") << "outside" << 0;
    QTest::newRow("space bar") << "space" << 1;
    QTest::newRow("return") << "return" << 0;
}

void ToolImageTest::clicks()
{
    QFETCH(QString, how);
    QFETCH(int, clicks);
    ToolImage image(ToolIcons::brush(), QStringLiteral("Clear the practice pad"));
    image.show();
    QSignalSpy spy(&image, &ToolImage::clicked);
    if (how == "left") {
        QTest::mouseClick(&image, Qt::LeftButton);
    } else if (how == "right") {
        QTest::mouseClick(&image, Qt::RightButton);
    } else if (how == "outside") {
        // A button reports a click only when the release lands on it, so x = 40 has to lie beyond
        // the picture's right edge.
        QTest::mousePress(&image, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(&image, Qt::LeftButton, {}, QPoint(40, 5));
    } else {
        image.setFocus();
        QTest::keyClick(&image, how == "space" ? Qt::Key_Space : Qt::Key_Return);
    }
    QCOMPARE(spy.count(), clicks);
}

void ToolImageTest::accessibleAsANamedButton()
{
    ToolImage image(ToolIcons::loudspeaker(), QStringLiteral("Pronounce"));
    image.show();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&image);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Button);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Pronounce"));
    // Focusable through the tab focus policy, though a click does not move the focus there.
    QVERIFY(iface->state().focusable);
    QVERIFY(iface->actionInterface());
    QVERIFY(iface->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
}

void ToolImageTest::disabledIsGreyAndSilent()
{
    ToolImage image(ToolIcons::book(), QStringLiteral("Kana table"));
    image.show();
    // Grabbed before disabling, as the reference that the greyed picture must differ from.
    const QImage enabled = image.grab().toImage();
    image.setEnabled(false);
    QVERIFY(image.grab().toImage() != enabled);
    QSignalSpy spy(&image, &ToolImage::clicked);
    QTest::mouseClick(&image, Qt::LeftButton);
    QCOMPARE(spy.count(), 0);
}

QTEST_MAIN(ToolImageTest)
#include "tool_image_test.moc"

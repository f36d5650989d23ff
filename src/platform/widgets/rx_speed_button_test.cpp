/*
 * Checks a flat picture button by its pixels and its signals. Scene puts a silver button over the
 * whole of a purple parent, so the colour of a pixel tells whether the button's face, its parent
 * or its picture is showing. One test covers the face, normal and see-through, enabled and
 * disabled; the other two follow a click with a drop-down menu and without one.
 */
#include "platform/widgets/rx_speed_button.h"

#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace {
const QColor kSilver(192, 192, 192);
const QColor kPurple(128, 0, 128);
const QColor kRed(255, 0, 0);

// A parent of one colour holding the button over all of it.
struct Scene
{
    Scene()
    {
        parent.resize(34, 34);
        parent.setAutoFillBackground(true);
        QPalette palette = parent.palette();
        palette.setColor(QPalette::Window, kPurple);
        parent.setPalette(palette);
        // The parent owns the button and deletes it, so the pointer is valid as long as the Scene.
        button = new TRxSpeedButton(&parent);
        button->setGeometry(0, 0, 34, 34);
        palette = button->palette();
        palette.setColor(QPalette::Button, kSilver);
        button->setPalette(palette);
        // Black while enabled, red while disabled.
        QIcon icon;
        // The two modes differ only in colour, so one pixel of the square tells which mode was
        // painted.
        for (const auto &[mode, colour] :
             {std::pair{QIcon::Normal, QColor(Qt::black)}, std::pair{QIcon::Disabled, kRed}}) {
            // Centred in the 34-pixel button the picture starts at (34 - 24) / 2 = 5, so its
            // square, 10 to 13 here, covers 15 to 18 of the button.
            QImage picture(24, 24, QImage::Format_ARGB32);
            // A new QImage holds undefined pixels; clearing it lets the background show around the
            // square.
            picture.fill(Qt::transparent);
            QPainter(&picture).fillRect(10, 10, 4, 4, colour);
            icon.addPixmap(QPixmap::fromImage(picture), mode);
        }
        button->setIcon(icon);
        button->setIconSize(QSize(24, 24));
        // The button's constructor asks for text beside the icon; icon only keeps the picture in
        // the middle for the normal face too.
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    QImage grab() { return parent.grab().toImage(); }

    QWidget parent;
    TRxSpeedButton *button;
};
} // namespace

class TRxSpeedButtonTest : public QObject
{
    Q_OBJECT

private slots:
    void faceNormalOrSeeThrough_data();
    void faceNormalOrSeeThrough();
    void dropDownMenuOpensBelow();
    void withoutMenuAClickIsAClick();
};

void TRxSpeedButtonTest::faceNormalOrSeeThrough_data()
{
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("normal face") << false << true;
    QTest::newRow("see-through") << true << true;
    QTest::newRow("normal face, disabled") << false << false;
    QTest::newRow("see-through, disabled") << true << false;
}

// The normal face is the button colour; see-through shows the parent; the
// picture, in its mode, is drawn in the middle either way.
void TRxSpeedButtonTest::faceNormalOrSeeThrough()
{
    QFETCH(bool, transparent);
    QFETCH(bool, enabled);
    Scene scene;
    // Start from the opposite state and paint it once, so that each row tests a real switch and
    // not just the state the button was built in.
    scene.button->setTransparent(!transparent);
    scene.grab();
    scene.button->setTransparent(transparent);
    scene.button->setEnabled(enabled);
    QCOMPARE(scene.button->isTransparent(), transparent);
    const QImage image = scene.grab();
    // (5, 5) and (28, 28) are the first and last pixels of the centred picture, both transparent,
    // while (16, 16) is inside its square.
    QCOMPARE(image.pixelColor(5, 5), transparent ? kPurple : kSilver);
    QCOMPARE(image.pixelColor(28, 28), transparent ? kPurple : kSilver);
    QCOMPARE(image.pixelColor(16, 16), enabled ? QColor(Qt::black) : kRed);
}

void TRxSpeedButtonTest::dropDownMenuOpensBelow()
{
    QWidget window;
    window.resize(200, 100);
    auto *button = new TRxSpeedButton(&window);
    button->setGeometry(20, 10, 105, 25);
    button->setText(QStringLiteral("Hiragana"));
    // The button keeps a plain pointer to the menu and does not own it.
    QMenu menu;
    menu.addAction(QStringLiteral("Hiragana"));
    QAction *katakana = menu.addAction(QStringLiteral("Katakana"));
    button->setDropDownMenu(&menu);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QSignalSpy opened(button, &TRxSpeedButton::menuOpened);
    QSignalSpy triggered(katakana, &QAction::triggered);
    // The menu is opened with popup(), so the click returns while it is still open and the test
    // can go on to look at it.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(opened.size(), 1);
    QVERIFY(menu.isVisible());
    // The button is 25 pixels high, so the menu's top left corner belongs on the first row below
    // it.
    QCOMPARE(menu.pos(), button->mapToGlobal(QPoint(0, 25)));
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(katakana).center());
    QCOMPARE(triggered.size(), 1);
    QVERIFY(!menu.isVisible());
    // The mark right of the caption.
    const QImage face = button->grab().toImage();
    // The mark starts at x = 105 - 11 = 94 and is 6 wide, so its tip is at x = 97. It runs from y
    // = 11.5 to 14.5, which puts (97, 12) inside it.
    QVERIFY(face.pixelColor(105 - 8, 12).lightness() < 100);
}

void TRxSpeedButtonTest::withoutMenuAClickIsAClick()
{
    Scene scene;
    QSignalSpy clicked(scene.button, &QToolButton::clicked);
    QSignalSpy opened(scene.button, &TRxSpeedButton::menuOpened);
    QTest::mouseClick(scene.button, Qt::LeftButton);
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(opened.size(), 0);
    // A disabled button takes no mouse clicks, so the count stays at 1.
    scene.button->setEnabled(false);
    QTest::mouseClick(scene.button, Qt::LeftButton);
    QCOMPARE(clicked.size(), 1);
}

QTEST_MAIN(TRxSpeedButtonTest)
#include "rx_speed_button_test.moc"

// The drawing test window: its controls, its opening, the options and their
// captions, the pad, the answer box and the banner, and every control's click.
#include "platform/widgets/rx_speed_button.h"
#include "platform/widgets/slide_bar.h"
#include "quiz/drawing/answer_box.h"
#include "quiz/drawing/testing/draw_fixture.h"
#include "widgets/practice_pad.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <functional>

using namespace KanaCatalogue;

namespace {
QCheckBox *box(DrawFixture &f, const char *name)
{
    return f.widget<QCheckBox>(name);
}

// The caption of a control whatever its kind: line edit first, then a button of some sort, which
// takes in the check boxes, and otherwise a label. A control of a fourth kind does not belong
// here.
QString text(DrawFixture &f, const char *name)
{
    if (auto *edit = qobject_cast<QLineEdit *>(f.widget(name)))
        return edit->text();
    if (auto *button = qobject_cast<QAbstractButton *>(f.widget(name)))
        return button->text();
    return f.widget<QLabel>(name)->text();
}

// Pixels of black ink: the pen, the romaji, the banner's caption.
int darkPixels(const QImage &image, QRect area)
{
    // A pixel is dark when red, green and blue are each below 64, so the navy background (0, 0,
    // 128) does not count as ink. The area must lie inside the image, its last row and column
    // included.
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qRed(pixel) < 64 && qGreen(pixel) < 64 && qBlue(pixel) < 64)
                ++count;
        }
    return count;
}

// Sends the mouse events a double click brings under X: press, release, then
// the second press only as the double click, and its release.
void doubleClick(QWidget *widget, Qt::MouseButton button, QPoint at)
{
    QTest::mouseClick(widget, button, {}, at);
    QTest::mouseDClick(widget, button, {}, at);
    // mouseDClick leaves the button held, so the release has to be sent apart.
    // padDoubleClickClears() uses that held state to go on drawing.
    QTest::mouseRelease(widget, button, {}, at);
}
} // namespace

// Each test makes its own DrawFixture, so no option, position or running test passes from one to
// the next. A slot ending in _data supplies the rows for the slot of the same name.
class DrawWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void window();
    void controls_data();
    void controls();
    void openingSteps_data();
    void openingSteps();
    void timerBoxAndItsCaption();
    void captionsToggleOnlyEnabledBoxes_data();
    void captionsToggleOnlyEnabledBoxes();
    void slidersShowTheirPositions();
    void syllabaryChoice();
    void edit2IsDisplayOnly();
    void padDrawsWithAnyButton_data();
    void padDrawsWithAnyButton();
    void padPressAloneDrawsNothing();
    void padDoubleClickClears_data();
    void padDoubleClickClears();
    void answerCoversTheRomaji();
    void bannerLiesOverBothBoxes();
    void optionsKeptBetweenOpenings();
    void positionKeptBetweenOpenings();
    void clicks_data();
    void clicks();
};

void DrawWindowTest::window()
{
    DrawFixture f;
    TFormDraw &form = f.open();
    QCOMPARE(form.windowTitle(), "Kana Drawing Test");
    QCOMPARE(form.centralWidget()->size(), QSize(292, 271));
    QCOMPARE(form.centralWidget()->palette().color(QPalette::Window), QColor(0, 0, 128));
    // The window can be minimised but not maximised; its client area is laid out for a fixed 292
    // by 271.
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    const QList<QAction *> menus = form.menuBar()->actions();
    // QCOMPARE leaves the function when it fails, so the size checks have to come before the lists
    // are indexed.
    QCOMPARE(menus.size(), 1);
    QCOMPARE(menus[0]->text(), "&File");
    QCOMPARE(menus[0]->menu()->actions().size(), 1);
    QCOMPARE(menus[0]->menu()->actions()[0]->objectName(), "Exit1");
    QCOMPARE(menus[0]->menu()->actions()[0]->text(), "E&xit");
}

// A width of -1 leaves the size unchecked and tests the position alone. In the caption column an
// empty string is a real expectation, while "-" skips the check.
void DrawWindowTest::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry"); // within the client area or the panel
    QTest::addColumn<QString>("parent");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("caption"); // "-": none checked
    QTest::newRow("Panel1") << "Panel1" << QRect(8, 17, 109, 107) << "ClientArea" << true << "-";
    QTest::newRow("PaintBoxdrawpad")
        << "PaintBoxdrawpad" << QRect(4, 3, 100, 100) << "Panel1" << true << "-";
    QTest::newRow("SpeedButton2") << "SpeedButton2" << QRect(120, 17, 17, 108) << "ClientArea"
                                  << true << "";
    QTest::newRow("SBShow") << "SBShow" << QRect(149, 16, 23, 25) << "ClientArea" << false << "";
    QTest::newRow("SBSound") << "SBSound" << QRect(152, 103, 20, 20) << "ClientArea" << false << "";
    QTest::newRow("Panel2") << "Panel2" << QRect(174, 17, 105, 106) << "ClientArea" << true << "-";
    QTest::newRow("PaintBox") << "PaintBox" << QRect(2, 3, 100, 100) << "Panel2" << true << "-";
    QTest::newRow("Label1") << "Label1" << QRect(21, 33, -1, -1) << "Panel2" << true << "";
    QTest::newRow("Panel3") << "Panel3" << QRect(10, 24, 268, 73) << "ClientArea" << false
                            << "ALL DONE";
    QTest::newRow("OptionBox971") << "OptionBox971" << QRect(14, 136, 100, 25) << "ClientArea"
                                  << true << "Hiragana";
    QTest::newRow("allkana") << "allkana" << QRect(13, 162, -1, -1) << "ClientArea" << true << "";
    QTest::newRow("Label4") << "Label4" << QRect(31, 163, -1, -1) << "ClientArea" << true
                            << "From All Kana";
    QTest::newRow("SPStart") << "SPStart" << QRect(15, 198, 100, 25) << "ClientArea" << true
                             << "&Start Test";
    // Shares its place with SPStart. One of the two shows at a time, so a change to either
    // rectangle has to be made in both.
    QTest::newRow("SPStop") << "SPStop" << QRect(15, 198, 100, 25) << "ClientArea" << false
                            << "&Stop Test";
    QTest::newRow("Label3") << "Label3" << QRect(175, 137, -1, -1) << "ClientArea" << true
                            << "Kana In Test";
    // The opening value equals the slider's maximum, 25.
    QTest::newRow("Edit2") << "Edit2" << QRect(269, 137, 18, 18) << "ClientArea" << true << "25";
    QTest::newRow("SliderKana") << "SliderKana" << QRect(172, 153, 110, 8) << "ClientArea" << true
                                << "-";
    QTest::newRow("CheckTimer") << "CheckTimer" << QRect(176, 176, -1, -1) << "ClientArea" << true
                                << "";
    QTest::newRow("Label2") << "Label2" << QRect(192, 177, -1, -1) << "ClientArea" << true
                            << "Timer Speed";
    QTest::newRow("LabelTimer") << "LabelTimer" << QRect(269, 176, -1, -1) << "ClientArea" << true
                                << "10";
    QTest::newRow("SliderSpeed") << "SliderSpeed" << QRect(172, 192, 110, 15) << "ClientArea"
                                 << true << "-";
    QTest::newRow("CheckAudio") << "CheckAudio" << QRect(176, 208, -1, -1) << "ClientArea" << true
                                << "";
    QTest::newRow("LabelAudio") << "LabelAudio" << QRect(192, 209, -1, -1) << "ClientArea" << true
                                << "Audio Only";
}

void DrawWindowTest::controls()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, parent);
    QFETCH(bool, visible);
    QFETCH(QString, caption);
    DrawFixture f;
    f.open();
    // The Latin-1 copy lives until the end of the full expression, long enough for the lookup but
    // not for keeping the pointer in a variable.
    QWidget *w = f.widget(name.toLatin1().constData());
    QCOMPARE(w->parentWidget()->objectName(), parent);
    QCOMPARE(w->pos(), geometry.topLeft());
    if (geometry.width() > 0)
        QCOMPARE(w->size(), geometry.size());
    // Asks about visibility relative to the form, so the answer depends on the control and its
    // parents up to the form, not on the form being on the screen.
    QCOMPARE(w->isVisibleTo(&f.form()), visible);
    if (caption != "-")
        QCOMPARE(text(f, name.toLatin1().constData()), caption);
}

void DrawWindowTest::openingSteps_data()
{
    QTest::addColumn<bool>("audioOn");
    QTest::newRow("audio on") << true;
    QTest::newRow("audio off") << false;
}

// Each opening: the audio-only box follows the study window's audio, the
// banner goes, the pen is 5 px wide, the library follows the caption.
void DrawWindowTest::openingSteps()
{
    QFETCH(bool, audioOn);
    DrawFixture f;
    // Has to come before open(), since the audio-only box is shown or hidden at the opening.
    f.host.mutableState().audioOn = audioOn;
    f.open();
    QCOMPARE(f.shown("CheckAudio"), audioOn);
    QCOMPARE(f.shown("LabelAudio"), audioOn);
    QVERIFY(f.enabled("CheckAudio"));
    QCOMPARE(f.pad()->penWidth(), 5);
    QCOMPARE(f.form().testLibrary(), "hiralib2");

    // The first session leaves everything changed: katakana chosen, the banner up, the pen at 9.
    // The second opening must put back the banner and the pen but keep the syllabary.
    f.form().Katakana1Click();
    f.setSlider("SliderKana", 1);
    f.click("SPStart");
    f.scheduler.runUntilIdle();
    QVERIFY(f.shown("Panel3"));
    f.pad()->setPenWidth(9);
    f.close();
    // Turned the other way, so that a box still showing the state of the first opening is caught.
    f.host.mutableState().audioOn = !audioOn;
    f.open();
    QVERIFY(!f.shown("Panel3"));
    QCOMPARE(f.shown("CheckAudio"), !audioOn);
    QCOMPARE(f.shown("LabelAudio"), !audioOn);
    QCOMPARE(f.pad()->penWidth(), 5);
    QCOMPARE(f.form().testLibrary(), "Katalib2");
    // The last kana stays in the label.
    QCOMPARE(text(f, "Label1"), f.form().testKana(1));
}

void DrawWindowTest::timerBoxAndItsCaption()
{
    DrawFixture f;
    f.open();
    // Moves the slider off its opening value of 10, so the 7 that comes back with the timer shows
    // that the position was kept while the slider was disabled.
    f.setSlider("SliderSpeed", 7);
    f.tick("CheckTimer", false);
    QCOMPARE(text(f, "Label2"), "Timer OFF");
    QCOMPARE(text(f, "LabelTimer"), "");
    QVERIFY(!f.enabled("SliderSpeed"));
    f.tick("CheckTimer", true);
    QCOMPARE(text(f, "Label2"), "Timer Speed");
    QCOMPARE(text(f, "LabelTimer"), "7");
    QVERIFY(f.enabled("SliderSpeed"));
}

void DrawWindowTest::captionsToggleOnlyEnabledBoxes_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("box");
    // Only the audio-only caption goes on working once a test runs; the pool and the timer are
    // fixed at the start.
    QTest::addColumn<bool>("duringTest"); // whether the caption works during a test
    QTest::newRow("From All Kana") << "Label4"
                                   << "allkana" << false;
    QTest::newRow("Timer Speed") << "Label2"
                                 << "CheckTimer" << false;
    QTest::newRow("Audio Only") << "LabelAudio"
                                << "CheckAudio" << true;
}

void DrawWindowTest::captionsToggleOnlyEnabledBoxes()
{
    QFETCH(QString, label);
    QFETCH(QString, box);
    QFETCH(bool, duringTest);
    DrawFixture f;
    f.open();
    // The fetched string named box hides the helper function, hence the leading colons.
    QCheckBox *check = ::box(f, box.toLatin1().constData());
    const bool before = check->isChecked();
    QTest::mouseClick(f.widget(label.toLatin1().constData()), Qt::LeftButton);
    QCOMPARE(check->isChecked(), !before);
    QTest::mouseClick(f.widget(label.toLatin1().constData()), Qt::LeftButton);
    QCOMPARE(check->isChecked(), before);
    // The right button is no click.
    QTest::mouseClick(f.widget(label.toLatin1().constData()), Qt::RightButton);
    QCOMPARE(check->isChecked(), before);

    f.click("SPStart");
    QTest::mouseClick(f.widget(label.toLatin1().constData()), Qt::LeftButton);
    // Two left clicks and a right one have brought the box back to its first state, so one more
    // left click flips it where the caption still works and changes nothing elsewhere.
    QCOMPARE(check->isChecked(), duringTest ? !before : before);
    QCOMPARE(f.form().isTestRunning(), true);
}

void DrawWindowTest::slidersShowTheirPositions()
{
    DrawFixture f;
    f.open();
    TSlideBar *kana = f.widget<TSlideBar>("SliderKana");
    TSlideBar *speed = f.widget<TSlideBar>("SliderSpeed");
    QCOMPARE(kana->min(), 1);
    QCOMPARE(kana->max(), 25);
    QCOMPARE(speed->min(), 1);
    QCOMPARE(speed->max(), 15);
    // Near the left end of the 110 px bar, which gives the minimum. The click at x = 104 further
    // down gives the speed slider its maximum.
    QTest::mouseClick(kana, Qt::LeftButton, {}, QPoint(5, 4));
    QCOMPARE(kana->position(), 1);
    QCOMPARE(text(f, "Edit2"), "1");
    // One key press moves the slider by one step, from 1 to 2; the count of 2 then serves for the
    // test below.
    QTest::keyClick(kana, Qt::Key_Right);
    QCOMPARE(text(f, "Edit2"), "2");
    QTest::mouseClick(speed, Qt::LeftButton, {}, QPoint(104, 7));
    QCOMPARE(speed->position(), 15);
    QCOMPARE(text(f, "LabelTimer"), "15");

    // The count of a test is the number shown.
    f.click("SPStart");
    QVERIFY(!f.form().testKana(2).isEmpty());
    // With the count at 2, slots 1 and 2 hold a kana and slot 3 is empty. Once the test has run
    // out, the current slot stands one past the last, at 3.
    QCOMPARE(f.form().testKana(3), QString());
    f.scheduler.runUntilIdle();
    QCOMPARE(f.form().currentSlot(), 3);
}

void DrawWindowTest::syllabaryChoice()
{
    DrawFixture f;
    f.open();
    TRxSpeedButton *button = f.widget<TRxSpeedButton>("OptionBox971");
    QMenu *menu = f.form().findChild<QMenu *>("PopupMenu1");
    QCOMPARE(button->dropDownMenu(), menu);
    QCOMPARE(menu->actions().size(), 2);
    QCOMPARE(menu->actions()[0]->text(), "Hiragana");
    QCOMPARE(menu->actions()[1]->text(), "Katakana");
    menu->actions()[1]->trigger();
    QCOMPARE(button->text(), "Katakana");
    QCOMPARE(f.form().testLibrary(), "Katalib2");

    f.setSlider("SliderKana", 1);
    f.setSlider("SliderSpeed", 1);
    f.click("SPStart");
    // The syllabary cannot change under a running test, so the button is locked until the test
    // stops.
    QVERIFY(!button->isEnabled());
    f.scheduler.runFor(1200);
    QCOMPARE(f.answer().pack, 4);
    f.click("SPStop");

    f.close();
    f.open();
    // The button and the menu were looked up before the window closed. Using them here relies on
    // closing to hide the form without destroying its controls.
    QCOMPARE(button->text(), "Katakana");
    QCOMPARE(f.form().testLibrary(), "Katalib2");
    menu->actions()[0]->trigger();
    QCOMPARE(button->text(), "Hiragana");
    QCOMPARE(f.form().testLibrary(), "hiralib2");
}

void DrawWindowTest::edit2IsDisplayOnly()
{
    DrawFixture f;
    f.open();
    QLineEdit *edit = f.widget<QLineEdit>("Edit2");
    QVERIFY(edit->isReadOnly());
    QTest::mouseClick(edit, Qt::LeftButton);
    QVERIFY(!edit->hasFocus());
    // Sent straight to the field, past the focus, so it is being read-only that keeps the 7 out.
    QTest::keyClicks(edit, "7");
    QCOMPARE(edit->text(), "25");
    // Handed the focus, it gives it up at once and stays enabled.
    f.form().activateWindow();
    // A field can hold the focus only in the active window, so without the activation above the
    // next check would pass without testing anything.
    edit->setFocus();
    QVERIFY(!edit->hasFocus());
    QVERIFY(edit->isEnabled());
    // Tab never stops at it.
    for (int k = 0; k < 12; ++k) {
        // Tab goes to the control that has the focus, or to the form when none has it. Twelve
        // presses walk through the controls that accept it.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f.form(),
                        Qt::Key_Tab);
        QVERIFY(!edit->hasFocus());
    }
}

void DrawWindowTest::padDrawsWithAnyButton_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

// A black stroke 5 px wide, with any button.
void DrawWindowTest::padDrawsWithAnyButton()
{
    QFETCH(Qt::MouseButton, button);
    DrawFixture f;
    f.open();
    f.drawStroke(button, {10, 50}, {90, 50});
    QVERIFY(!f.form().penDown());
    const QImage image = f.pad()->grab().toImage();
    // A column one pixel wide through the middle of a horizontal stroke: its dark pixels are the
    // thickness of the pen. The row at y = 40 lies clear of the stroke and must stay empty.
    QCOMPARE(darkPixels(image, QRect(50, 0, 1, 100)), 5);
    QCOMPARE(darkPixels(image, QRect(0, 40, 100, 1)), 0);
    QCOMPARE(image.pixelColor(50, 50), QColor(Qt::black));
    // Moves after the release draw nothing.
    QTest::mouseMove(f.pad(), QPoint(50, 90));
    QCOMPARE(darkPixels(f.pad()->grab().toImage(), QRect(0, 60, 100, 40)), 0);
}

// A press places the pen and draws nothing, a move to the same point neither.
void DrawWindowTest::padPressAloneDrawsNothing()
{
    DrawFixture f;
    f.open();
    QTest::mousePress(f.pad(), Qt::LeftButton, {}, QPoint(40, 40));
    // The pen is down although no ink shows yet; the ink comes with the first move to another
    // point.
    QVERIFY(f.form().penDown());
    QVERIFY(f.padIsBlank());
    QTest::mouseMove(f.pad(), QPoint(40, 40));
    QVERIFY(f.padIsBlank());
    QTest::mouseRelease(f.pad(), Qt::LeftButton, {}, QPoint(40, 40));
    QVERIFY(!f.form().penDown());
    QVERIFY(f.padIsBlank());
    // The same for a whole click with another button, at a place the pen has not touched.
    QTest::mouseClick(f.pad(), Qt::RightButton, {}, QPoint(60, 60));
    QVERIFY(f.padIsBlank());
}

void DrawWindowTest::padDoubleClickClears_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
}

void DrawWindowTest::padDoubleClickClears()
{
    QFETCH(Qt::MouseButton, button);
    DrawFixture f;
    f.open();
    // Always drawn with the left button, so the right-button row shows that one button clears what
    // another has drawn.
    f.drawStroke(Qt::LeftButton, {10, 10}, {90, 90});
    QVERIFY(!f.padIsBlank());
    doubleClick(f.pad(), button, QPoint(50, 20));
    QVERIFY(f.padIsBlank());
    QVERIFY(!f.form().penDown());

    // Held after the double click, the second press draws on the cleared pad.
    f.drawStroke(Qt::LeftButton, {10, 90}, {90, 90});
    // Spelled out here instead of calling doubleClick(), which would release the button before the
    // move.
    QTest::mouseClick(f.pad(), button, {}, QPoint(50, 20));
    QTest::mouseDClick(f.pad(), button, {}, QPoint(50, 20));
    QVERIFY(f.form().penDown());
    QTest::mouseMove(f.pad(), QPoint(50, 60));
    QTest::mouseRelease(f.pad(), button, {}, QPoint(50, 60));
    const QImage image = f.pad()->grab().toImage();
    // The old stroke at y = 90 must be gone. The new one runs from (50, 20) to (50, 60), so it
    // stays out of these rows and passes through (50, 40).
    QCOMPARE(darkPixels(image, QRect(0, 85, 100, 10)), 0);
    QCOMPARE(image.pixelColor(50, 40), QColor(Qt::black));
}

// The answer is drawn over the romaji, which shows again once the box is cleared.
void DrawWindowTest::answerCoversTheRomaji()
{
    DrawFixture f;
    f.open();
    f.setSlider("SliderSpeed", 1);
    f.click("SPStart");
    QWidget *panel = f.widget("Panel2");
    // Taken before the reveal, so that the same area can be looked at with the answer on top. The
    // width check keeps an empty label from passing as covered.
    const QRect label = f.widget("Label1")->geometry();
    QVERIFY(label.width() > 20);
    QVERIFY(darkPixels(panel->grab().toImage(), label) > 30);

    f.scheduler.runFor(1200);
    const QImage revealed = panel->grab().toImage();
    // Not one dark pixel may remain, so the picture has to cover the whole label and not just its
    // middle.
    QCOMPARE(darkPixels(revealed, label), 0);
    // The picture's own colour lies where the romaji was.
    QCOMPARE(revealed.pixelColor(label.center()), StudyFixture::pictureColour(f.answer()));

    f.scheduler.runFor(2300);
    QCOMPARE(f.form().currentSlot(), 2);
    // The geometry is read again because the second romaji can differ in width from the first.
    QVERIFY(darkPixels(panel->grab().toImage(), f.widget("Label1")->geometry()) > 30);
}

void DrawWindowTest::bannerLiesOverBothBoxes()
{
    DrawFixture f;
    f.open();
    f.setSlider("SliderKana", 1);
    f.click("SPStart");
    // The pad begins at client (12, 20), which is 8 + 4 and 17 + 3, so this stroke runs along
    // client y = 60 and through (20, 60), one of the points that must show the banner's grey.
    f.drawStroke(Qt::LeftButton, {0, 40}, {100, 40});
    f.scheduler.runUntilIdle();
    QVERIFY(f.shown("Panel3"));
    const QImage client = f.form().centralWidget()->grab().toImage();
    const QColor banner(192, 192, 192);
    // One point over the pad, one over the answer box, one between the two, and one near the
    // banner's lower right corner.
    for (QPoint at : {QPoint(20, 60), QPoint(200, 60), QPoint(140, 30), QPoint(270, 90)})
        QCOMPARE(client.pixelColor(at), banner);
    // Its caption in black across the middle.
    QVERIFY(darkPixels(client, QRect(100, 50, 90, 25)) > 50);
}

void DrawWindowTest::optionsKeptBetweenOpenings()
{
    DrawFixture f;
    f.open();
    f.form().Katakana1Click();
    f.click("Label4");
    f.setSlider("SliderKana", 7);
    f.setSlider("SliderSpeed", 3);
    // Turns the timer off after the speed was set, so the reopened window must keep the slider at
    // 3 while LabelTimer stays blank.
    f.click("Label2");
    f.click("LabelAudio");
    f.click("SPStart");
    const QString kana = f.form().testKana(1);
    // Closes in the middle of a test, so the options have to outlast an interrupted one too.
    f.close();

    f.open();
    QCOMPARE(text(f, "OptionBox971"), "Katakana");
    QVERIFY(box(f, "allkana")->isChecked());
    QCOMPARE(f.widget<TSlideBar>("SliderKana")->position(), 7);
    QCOMPARE(text(f, "Edit2"), "7");
    QCOMPARE(f.widget<TSlideBar>("SliderSpeed")->position(), 3);
    QVERIFY(!box(f, "CheckTimer")->isChecked());
    QCOMPARE(text(f, "Label2"), "Timer OFF");
    QCOMPARE(text(f, "LabelTimer"), "");
    QVERIFY(!f.enabled("SliderSpeed"));
    QVERIFY(box(f, "CheckAudio")->isChecked());
    // The kana drawn for the interrupted test can still be read after the reopening.
    QCOMPARE(f.form().testKana(1), kana);
    // The pool with the all-kana box ticked, as it was left.
    QCOMPARE(f.form().poolSize(), 71);
}

// Centred on the screen at the first showing, later where it was last.
void DrawWindowTest::positionKeptBetweenOpenings()
{
    DrawFixture f;
    TFormDraw &form = f.open();
    const QRect screen = form.screen()->availableGeometry();
    // Within the frame's width, which is unknown before the first showing.
    QVERIFY(qAbs(form.frameGeometry().center().x() - screen.center().x()) <= 4);
    QVERIFY(qAbs(form.frameGeometry().center().y() - screen.center().y()) <= 4);
    form.move(37, 52);
    // Read back instead of using (37, 52), because the window system may not place the window
    // exactly where it was asked to.
    const QPoint moved = form.pos();
    f.close();
    form.move(300, 300); // as a window manager might place it anew
    f.open();
    QCOMPARE(form.pos(), moved);
    f.close();
    f.open();
    // A second round without a move in between shows that the position does not drift, as it would
    // if each opening added the size of the frame.
    QCOMPARE(form.pos(), moved);
}

namespace {
// One row of the click table: prepare the window, click, look at the result. A QVERIFY that fails
// inside one of the functions leaves that function alone, not the test that called it.
struct Click
{
    const char *name;
    Qt::MouseButton button;
    QPoint at; // (-1, -1): the middle
    // May be null when the control can be clicked straight after the opening.
    std::function<void(DrawFixture &)> before;
    std::function<void(DrawFixture &)> check;
};

void startTest(DrawFixture &f, bool timer)
{
    // The timer is chosen first, since its box cannot be changed through its caption once the test
    // runs.
    f.tick("CheckTimer", timer);
    f.click("SPStart");
}

const QList<Click> &clickTable()
{
    // Built at the first call and shared by clicks_data() and clicks(), so a row number means the
    // same entry in both.
    static const QList<Click> table{
        {"SpeedButton2",
         Qt::LeftButton,
         {-1, -1},
         [](DrawFixture &f) {
             f.drawStroke(Qt::LeftButton, {5, 5}, {95, 95});
         },
         [](DrawFixture &f) { QVERIFY(f.padIsBlank()); }},
        {"SBShow",
         Qt::LeftButton,
         {-1, -1},
         [](DrawFixture &f) { startTest(f, false); },
         [](DrawFixture &f) {
             QCOMPARE(romaji(f.answer().cell), f.form().testKana(1).toStdString());
             // With the timer off, showing the answer by hand starts the pause that leads on to
             // the next kana.
             QVERIFY(f.form().isRevealPauseRunning());
         }},
        {"SBSound",
         Qt::LeftButton,
         {-1, -1},
         [](DrawFixture &f) {
             startTest(f, true);
             // Drops whatever the start of the test has added, so the check sees only what the
             // click itself brings.
             f.sound.clear();
         },
         [](DrawFixture &f) { QVERIFY(f.sound.entries().isEmpty()); }},
        {"OptionBox971",
         Qt::LeftButton,
         {-1, -1},
         nullptr,
         [](DrawFixture &f) {
             QMenu *menu = f.form().findChild<QMenu *>("PopupMenu1");
             // The menu is still open when the click returns, so opening it must not block; a
             // blocking call would hold up the test here.
             QVERIFY(menu->isVisible());
             // Just below the button.
             const QWidget *button = f.widget("OptionBox971");
             QCOMPARE(menu->pos(), button->mapToGlobal(QPoint(0, button->height())));
             // Its second item chooses katakana.
             QTest::mouseClick(menu, Qt::LeftButton, {},
                               menu->actionGeometry(menu->actions()[1]).center());
             QCOMPARE(text(f, "OptionBox971"), "Katakana");
             QCOMPARE(f.form().testLibrary(), "Katalib2");
         }},
        {"allkana",
         Qt::LeftButton,
         {-1, -1},
         nullptr,
         [](DrawFixture &f) { QVERIFY(box(f, "allkana")->isChecked()); }},
        {"Label4",
         Qt::LeftButton,
         {-1, -1},
         nullptr,
         [](DrawFixture &f) { QVERIFY(box(f, "allkana")->isChecked()); }},
        {"SPStart",
         Qt::LeftButton,
         {-1, -1},
         nullptr,
         [](DrawFixture &f) {
             QVERIFY(f.form().isTestRunning());
             QVERIFY(f.shown("SPStop"));
             QCOMPARE(text(f, "Label1"), f.form().testKana(1));
         }},
        {"SPStop",
         Qt::LeftButton,
         {-1, -1},
         [](DrawFixture &f) { startTest(f, true); },
         [](DrawFixture &f) {
             QVERIFY(!f.form().isTestRunning());
             QVERIFY(f.shown("SPStart"));
         }},
        {"Edit2",
         Qt::LeftButton,
         {-1, -1},
         nullptr,
         [](DrawFixture &f) {
             QVERIFY(!f.widget("Edit2")->hasFocus());
             QCOMPARE(text(f, "Edit2"), "25");
         }},
        {"SliderKana",
         Qt::LeftButton,
         {5, 4},
         nullptr,
         [](DrawFixture &f) { QCOMPARE(text(f, "Edit2"), "1"); }},
        {"CheckTimer",
         Qt::LeftButton,
         {-1, -1},
         nullptr,
         [](DrawFixture &f) { QCOMPARE(text(f, "Label2"), "Timer OFF"); }},
        {"Label2",
         Qt::LeftButton,
         {-1, -1},
         nullptr,
         [](DrawFixture &f) {
             QVERIFY(!box(f, "CheckTimer")->isChecked());
             QVERIFY(!f.enabled("SliderSpeed"));
         }},
        {"LabelTimer",
         Qt::LeftButton,
         {-1, -1},
         nullptr,
         [](DrawFixture &f) { QCOMPARE(text(f, "LabelTimer"), "10"); }},
        {"SliderSpeed",
         Qt::LeftButton,
         {5, 7},
         nullptr,
         [](DrawFixture &f) { QCOMPARE(text(f, "LabelTimer"), "1"); }},
        {"CheckAudio",
         Qt::LeftButton,
         {-1, -1},
         nullptr,
         [](DrawFixture &f) { QVERIFY(box(f, "CheckAudio")->isChecked()); }},
        {"LabelAudio",
         Qt::LeftButton,
         {-1, -1},
         nullptr,
         [](DrawFixture &f) { QVERIFY(box(f, "CheckAudio")->isChecked()); }},
        {"Label3",
         Qt::LeftButton,
         {-1, -1},
         nullptr,
         [](DrawFixture &f) { QCOMPARE(text(f, "Edit2"), "25"); }},
        {"Label1",
         Qt::LeftButton,
         {-1, -1},
         [](DrawFixture &f) { startTest(f, true); },
         [](DrawFixture &f) { QVERIFY(f.form().isTestRunning()); }},
        {"PaintBoxdrawpad",
         Qt::LeftButton,
         {30, 30},
         nullptr,
         [](DrawFixture &f) { QVERIFY(f.padIsBlank()); }},
        {"Panel3",
         Qt::LeftButton,
         {-1, -1},
         [](DrawFixture &f) {
             // A single kana makes for a short test, and running the scheduler dry brings up the
             // banner, which is hidden until a test has ended.
             f.widget<TSlideBar>("SliderKana")->setPosition(1);
             f.click("SPStart");
             f.scheduler.runUntilIdle();
         },
         [](DrawFixture &f) { QVERIFY(f.shown("Panel3")); }},
    };
    return table;
}
} // namespace

void DrawWindowTest::clicks_data()
{
    QTest::addColumn<int>("row");
    // The column carries just the row number, as the functions in the table are not meant for
    // QTest's data. The control's name becomes the name of the row.
    for (int row = 0; row < clickTable().size(); ++row)
        QTest::newRow(clickTable()[row].name) << row;
}

// Each control, clicked as a user would, with what the click does.
void DrawWindowTest::clicks()
{
    QFETCH(int, row);
    const Click &click = clickTable()[row];
    DrawFixture f;
    f.open();
    // Has to run before the visibility check: SBShow, SBSound, SPStop and Panel3 are hidden at the
    // opening and appear through this step.
    if (click.before)
        click.before(f);
    QWidget *w = f.widget(click.name);
    QVERIFY(w->isVisibleTo(&f.form()));
    // The middle is worked out from the widget's own size: for SPStart, 100 by 25, it is (49, 12).
    // The sliders and the pad give a point of their own, as the place matters there.
    QTest::mouseClick(w, click.button, {},
                      click.at == QPoint(-1, -1) ? w->rect().center() : click.at);
    click.check(f);
}

QTEST_MAIN(DrawWindowTest)
#include "draw_window_test.moc"

// The recognition test window's controls, options, layouts and openings.
#include "builtin/builtin_pictures.h"
#include "catalogue/resource_names.h"
#include "platform/widgets/click_label.h"
#include "platform/widgets/read_only_box.h"
#include "platform/widgets/rx_speed_button.h"
#include "platform/widgets/slide_bar.h"
#include "quiz/recognition/testing/recognition_fixture.h"
#include "study/testing/study_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

using Mark = TFormRecognize::Mark;

namespace {
// The black pixels of a picture, as a 1-bit image, to compare pictures drawn differently.
QImage ink(const QImage &picture)
{
    // One common format, so that alpha and lightness are read the same way from either picture.
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    QImage result(argb.size(), QImage::Format_Mono);
    result.fill(0);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QColor c = argb.pixelColor(x, y);
            // A pixel counts as ink if it is more than half opaque and darker than mid-grey.
            // Opaque black (alpha 255, lightness 0) gives 1; white (lightness 255) and fully
            // transparent black (alpha 0) both give 0.
            result.setPixel(x, y, c.alpha() > 128 && c.lightness() < 128 ? 1 : 0);
        }
    return result;
}

// Takes the picture a cell shows now, as a null image if its button has no icon. The button is
// looked up through its panel, because panel names are regular while button names differ in case.
QImage cellPicture(RecognitionFixture &f, int cell)
{
    auto *button = f.find<QWidget>(qPrintable(QStringLiteral("Panela%1").arg(cell)))
                       ->findChild<TRxSpeedButton *>();
    return button->icon().pixmap(24, 24).toImage();
}
} // namespace

// Every test builds its own fixture and so its own window; no option set in one test reaches
// another. Time passes on the fixture's scheduler, so long waits cost no real time.
class TestrOptionsTest : public QObject
{
    Q_OBJECT

private slots:
    void windowAndControls();
    void controlsAsLaidOut_data();
    void controlsAsLaidOut();
    void cellsAsLaidOut_data();
    void cellsAsLaidOut();
    void openingSteps();
    void reopeningKeepsOptionsAndGrid();
    void centredAtEachOpening();
    void reactivationIsNoOpening();
    void captionClicks_data();
    void captionClicks();
    void timeLimitOffAndTheSliderQuirk();
    void numberBoxesAreDisplayOnly();
    void syllabaryChangesOnlyThePictures();
    void layouts_data();
    void layouts();
    void closingWithNoTestKeepsTheOptionsLayout();
    void openedFromTheStudyWindow();
};

// Checks the window as it stands after its first opening, before any click: frame, menu, colours,
// ranges and defaults. Other tests here rely on these defaults, such as a ticked "CheckTimer" and
// a count of 25.
void TestrOptionsTest::windowAndControls()
{
    RecognitionFixture f;
    TFormRecognize &form = f.open();
    QCOMPARE(form.windowTitle(), QStringLiteral("Kana Recognition"));
    QCOMPARE(form.centralWidget()->size(), QSize(386, 293));
    QCOMPARE(form.centralWidget()->palette().color(QPalette::Window), QColor(0, 0, 128));
    QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes mean that the window cannot be resized.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QCOMPARE(f.find("Bevel2")->geometry(), QRect(0, 0, 386, 2));

    const QList<QMenu *> menus = form.menuBar()->findChildren<QMenu *>();
    QCOMPARE(menus.size(), 1);
    QCOMPARE(menus.first()->title(), QStringLiteral("&File"));
    QCOMPARE(menus.first()->actions().size(), 1);
    QCOMPARE(menus.first()->actions().first()->objectName(), QStringLiteral("Exit1"));
    QCOMPARE(menus.first()->actions().first()->text(), QStringLiteral("E&xit"));

    QCOMPARE(f.find("Panel1")->palette().color(QPalette::Window), QColor(128, 0, 128));
    QCOMPARE(f.promptColour(), QColor(192, 192, 192));
    QCOMPARE(f.find<ReadOnlyBox>("nocorrect")->palette().color(QPalette::Base), QColor(0, 128, 0));
    QCOMPARE(f.find<ReadOnlyBox>("nocorrect")->palette().color(QPalette::Text), QColor(Qt::white));
    QCOMPARE(f.find<ReadOnlyBox>("noincorrect")->palette().color(QPalette::Base),
             QColor(255, 0, 0));
    QCOMPARE(f.find<QLabel>("Label1")->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    QVERIFY(f.find<QLabel>("LabelTimer")->font().bold());
    QCOMPARE(f.find<QLabel>("NextKana2")->font().pixelSize(), 32);
    QVERIFY(f.find<QLabel>("NextKana2")->font().bold());

    auto *timer = f.find<TSlideBar>("RxSlider1");
    auto *count = f.find<TSlideBar>("RxSLider2");
    // Minimum, maximum and position are compared as one list each: speed runs from 1 to 15 and
    // opens at 10, count runs from 5 to 25 and opens at its maximum.
    QCOMPARE((QList<int>{timer->min(), timer->max(), timer->position()}), (QList<int>{1, 15, 10}));
    QCOMPARE((QList<int>{count->min(), count->max(), count->position()}), (QList<int>{5, 25, 25}));
    QVERIFY(f.find<QCheckBox>("CheckTimer")->isChecked());
    QVERIFY(!f.find<QCheckBox>("allkana")->isChecked());
    QVERIFY(!f.find<QCheckBox>("CheckAudio")->isChecked());
    // The small speaker takes no clicks even when it is shown during a test.
    QVERIFY(!f.find("SBSound")->isEnabled());
    // FormActivate() disables the grid, so no cell can be clicked before a question is asked.
    QVERIFY(!f.find("Panel1")->isEnabled());

    // At the first opening the cells show no pictures; the prompt shows "<<>>".
    for (int cell = 1; cell <= 25; ++cell)
        QVERIFY(cellPicture(f, cell).isNull());
    QVERIFY(f.optionsLayout());
}

// Places are relative to each control's parent, as QWidget::pos() gives them, so rows with
// different parents cannot be compared with one another.
void TestrOptionsTest::controlsAsLaidOut_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry"); // width and height 0: only the place is given
    QTest::addColumn<QString>("text");
    QTest::newRow("Panel1") << "Panel1" << QRect(8, 6, 249, 243) << "";
    QTest::newRow("PanelKana") << "PanelKana" << QRect(272, 182, 105, 65) << "";
    QTest::newRow("NextKana2") << "NextKana2" << QRect(12, 13, 0, 0) << "<<>>";
    QTest::newRow("SBSound2") << "SBSound2" << QRect(8, 8, 89, 49) << "";
    // Start and Stop share one rectangle: the layouts show one and hide the other, so they look
    // like one button that changes its caption.
    QTest::newRow("SPStart") << "SPStart" << QRect(276, 256, 97, 25) << "&Start Test";
    QTest::newRow("SPStop") << "SPStop" << QRect(276, 256, 97, 25) << "&Stop Test";
    // Controls whose size follows from the font or the style are given with size 0, and only their
    // place is compared.
    QTest::newRow("CheckTimer") << "CheckTimer" << QRect(261, 4, 0, 0) << "";
    QTest::newRow("LabelTimer") << "LabelTimer" << QRect(278, 6, 0, 0) << "Timer Speed";
    QTest::newRow("RxSlider1") << "RxSlider1" << QRect(258, 23, 96, 15) << "";
    QTest::newRow("Edit1") << "Edit1" << QRect(358, 20, 23, 22) << "10";
    QTest::newRow("Label2") << "Label2" << QRect(262, 45, 0, 0) << "Kana in test";
    QTest::newRow("RxSLider2") << "RxSLider2" << QRect(258, 64, 96, 15) << "";
    QTest::newRow("Edit2") << "Edit2" << QRect(358, 59, 23, 22) << "25";
    QTest::newRow("OptionBox971") << "OptionBox971" << QRect(272, 88, 105, 25) << "Hiragana";
    QTest::newRow("allkana") << "allkana" << QRect(272, 113, 0, 0) << "";
    QTest::newRow("Label1") << "Label1" << QRect(290, 114, 0, 0) << "Use Full Alphabet";
    QTest::newRow("CheckAudio") << "CheckAudio" << QRect(272, 136, 0, 0) << "";
    QTest::newRow("LabelAudio") << "LabelAudio" << QRect(290, 137, 0, 0) << "Audio Only";
    QTest::newRow("SBSound") << "SBSound" << QRect(272, 159, 20, 20) << "";
    // The space at the end belongs to the caption and is compared with it.
    QTest::newRow("Label3") << "Label3" << QRect(8, 264, 0, 0) << "Correct ";
    QTest::newRow("nocorrect") << "nocorrect" << QRect(46, 263, 25, 20) << "0";
    QTest::newRow("Label4") << "Label4" << QRect(184, 264, 0, 0) << "Incorrect";
    QTest::newRow("noincorrect") << "noincorrect" << QRect(232, 262, 25, 20) << "0";
}

void TestrOptionsTest::controlsAsLaidOut()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    RecognitionFixture f;
    f.open();
    QWidget *widget = f.find(qPrintable(name));
    QVERIFY(widget);
    if (geometry.width() == 0)
        QCOMPARE(widget->pos(), geometry.topLeft());
    else
        QCOMPARE(widget->geometry(), geometry);
    // Stays empty for panels and sliders, which have no text, and so matches the empty text in
    // their rows.
    QString shown;
    if (auto *label = qobject_cast<QLabel *>(widget))
        shown = label->text();
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        shown = button->text();
    else if (auto *box = qobject_cast<QLineEdit *>(widget))
        shown = box->text();
    QCOMPARE(shown, text);
}

// Builds one row for each cell from its number, with the irregular columns and names written out
// as exceptions.
void TestrOptionsTest::cellsAsLaidOut_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("handler");
    QTest::addColumn<QPoint>("place");
    // The top row of cells uses the first list, the other four rows the second, which lies one
    // pixel further right from the second column on.
    const int lefts[2][5] = {{9, 56, 104, 152, 200}, {9, 57, 105, 153, 201}};
    const int tops[5] = {9, 56, 104, 152, 200};
    for (int cell = 1; cell <= 25; ++cell) {
        // Cell 7 gives row 6 / 5 = 1 and column 6 % 5 = 1, so its place is (57, 56).
        const int row = (cell - 1) / 5, column = (cell - 1) % 5;
        QString button = QStringLiteral("btn%1").arg(cell);
        if (cell <= 5 || cell == 7)
            button[0] = u'B';
        // Cell 7 is the odd one out: its button is "Btn7" but its handler is "btn7Click". For the
        // other cells the handler has the button's spelling.
        const QString handler = (cell == 7 ? QStringLiteral("btn7") : button) + "Click";
        QTest::addRow("cell %d", cell)
            << cell << button << handler << QPoint(lefts[row == 0 ? 0 : 1][column], tops[row]);
    }
}

// The cells' irregular places and names: a click on each runs its own handler.
void TestrOptionsTest::cellsAsLaidOut()
{
    QFETCH(int, cell);
    QFETCH(QString, button);
    QFETCH(QString, handler);
    QFETCH(QPoint, place);
    RecognitionFixture f;
    TFormRecognize &form = f.open();
    QWidget *panel = f.find(qPrintable(QStringLiteral("Panela%1").arg(cell)));
    QVERIFY(panel);
    QCOMPARE(panel->parentWidget(), f.find("Panel1"));
    QCOMPARE(panel->geometry(), QRect(place, QSize(34, 34)));
    auto *speed = f.find<TRxSpeedButton>(qPrintable(button));
    QVERIFY(speed);
    QCOMPARE(speed->parentWidget(), panel);
    QCOMPARE(speed->geometry(), QRect(0, 0, 34, 34));
    // indexOfSlot() wants the full signature, hence the added parentheses, and gives -1 if there
    // is no such slot.
    QVERIFY(form.metaObject()->indexOfSlot(qPrintable(handler + "()")) >= 0);

    // Clicking the button and calling the handler judge the same cell.
    f.start();
    // Read before the click, while the question is still open.
    const int right = f.rightCell();
    f.clickCell(cell);
    // Each click adds exactly one to one of the two counters, so across the 25 rows both the right
    // and the wrong branch are met.
    QCOMPARE(f.correct(), cell == right ? 1 : 0);
    QCOMPARE(f.incorrect(), cell == right ? 0 : 1);
}

void TestrOptionsTest::openingSteps()
{
    RecognitionFixture f;
    // Set before the opening, because FormActivate() reads the audio state at that moment.
    f.host.mutableState().audioOn = false;
    TFormRecognize &form = f.open();
    QVERIFY(f.find("CheckAudio")->isHidden());
    QVERIFY(f.find("LabelAudio")->isHidden());
    QCOMPARE(form.questionNo(), 0);
    // The same window is closed and opened again, so the second half shows that the audio controls
    // follow the state at each opening and not only at the first.
    form.close();

    f.host.mutableState().audioOn = true;
    f.open();
    QVERIFY(!f.find("CheckAudio")->isHidden());
    QVERIFY(!f.find("LabelAudio")->isHidden());
    QVERIFY(f.find("CheckAudio")->isEnabled());
}

// Every option, the grid and its marks stay; the counters are back at 0.
void TestrOptionsTest::reopeningKeepsOptionsAndGrid()
{
    RecognitionFixture f;
    TFormRecognize &form = f.open();
    // Each option is moved away from its default; one that was reset on reopening would then show
    // up below.
    f.click("allkana");
    f.click("LabelTimer");
    f.click("CheckAudio");
    f.find<QAction>("Katakana1")->trigger();
    f.find<TSlideBar>("RxSLider2")->setPosition(5);
    // The time limit is off by now and the slider disabled, but that stops only the user: setting
    // the position from code still works.
    f.find<TSlideBar>("RxSlider1")->setPosition(3);
    f.start();
    const int right = f.rightCell();
    f.clickCell(right);
    // Enough time on the test clock for the next question to be asked after a right answer.
    f.scheduler.runFor(1000);
    // A wrong cell this time, so that both counters stand at 1 and a reset to 0 can be seen in
    // each.
    f.clickCell(f.unmarkedWrongCell());
    f.scheduler.runFor(3000);
    QCOMPARE(f.correct(), 1);
    QCOMPARE(f.incorrect(), 1);
    // Lists count from 0 and cells from 1, so cell 1 is kept at index 0; the loop after the
    // reopening uses cell - 1 for the same reason.
    QStringList kana;
    QList<Mark> marks;
    for (int cell = 1; cell <= 25; ++cell) {
        kana << form.cellKana(cell);
        marks << form.cellMark(cell);
    }
    form.close();
    QVERIFY(!form.isVisible());

    f.open();
    // FormActivate() writes both counters back to 0 and leaves the options and the cells alone.
    QCOMPARE(f.correct(), 0);
    QCOMPARE(f.incorrect(), 0);
    QCOMPARE(form.questionNo(), 0);
    QVERIFY(f.optionsLayout());
    QVERIFY(f.find<QCheckBox>("allkana")->isChecked());
    QVERIFY(!f.find<QCheckBox>("CheckTimer")->isChecked());
    QCOMPARE(f.find<QLabel>("LabelTimer")->text(), QStringLiteral("Timer OFF"));
    QVERIFY(f.find<QCheckBox>("CheckAudio")->isChecked());
    QCOMPARE(f.find<QAbstractButton>("OptionBox971")->text(), QStringLiteral("Katakana"));
    QCOMPARE(f.find<TSlideBar>("RxSLider2")->position(), 5);
    QCOMPARE(f.find<TSlideBar>("RxSlider1")->position(), 3);
    for (int cell = 1; cell <= 25; ++cell) {
        QCOMPARE(form.cellKana(cell), kana[cell - 1]);
        QCOMPARE(form.cellMark(cell), marks[cell - 1]);
        // Unlike at the first opening, the cells still show the pictures of the last test.
        QVERIFY(!cellPicture(f, cell).isNull());
    }
    QVERIFY(!f.find("Panel1")->isEnabled());
}

// Losing and regaining the focus during a test runs no opening step.
void TestrOptionsTest::reactivationIsNoOpening()
{
    RecognitionFixture f;
    TFormRecognize &form = f.open();
    f.start();
    // One right answer first, so that the counter and the question number differ from the values
    // an opening would set.
    f.clickCell(f.rightCell());
    f.scheduler.runFor(1000);
    QVERIFY(form.isAsking());

    QWidget other;
    other.show();
    other.activateWindow();
    // The window system changes the active window in its own time, so each change is waited for
    // before going on.
    QVERIFY(QTest::qWaitForWindowActive(&other));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // If the opening steps had run again, the counter would be 0, the question number 0 and the
    // grid disabled.
    QCOMPARE(f.correct(), 1);
    QCOMPARE(form.questionNo(), 2);
    QVERIFY(form.isAsking());
    QVERIFY(f.find("Panel1")->isEnabled());
}

// The last column tells whether a click has any effect. "LabelAudio" has no row during a test,
// because the test layout hides it.
void TestrOptionsTest::captionClicks_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("duringTest");
    QTest::addColumn<bool>("toggles");
    QTest::newRow("Timer Speed") << "LabelTimer"
                                 << "CheckTimer" << false << true;
    QTest::newRow("Use Full Alphabet") << "Label1"
                                       << "allkana" << false << true;
    QTest::newRow("Audio Only") << "LabelAudio"
                                << "CheckAudio" << false << true;
    QTest::newRow("Timer Speed during a test") << "LabelTimer"
                                               << "CheckTimer" << true << false;
    QTest::newRow("Use Full Alphabet during a test") << "Label1"
                                                     << "allkana" << true << false;
}

// A caption click toggles its box as a click on the box would, handler and
// all, and only while the box is enabled.
void TestrOptionsTest::captionClicks()
{
    QFETCH(QString, caption);
    QFETCH(QString, box);
    QFETCH(bool, duringTest);
    QFETCH(bool, toggles);
    RecognitionFixture f;
    TFormRecognize &form = f.open();
    if (duringTest)
        f.start();
    auto *check = f.find<QCheckBox>(qPrintable(box));
    const bool before = check->isChecked();
    // The handler is called by its name, here the caption's name with "Click" added, to test it
    // apart from the mouse.
    QMetaObject::invokeMethod(&form, qPrintable(caption + "Click"));
    QCOMPARE(check->isChecked(), toggles ? !before : before);
    // A real click on the caption follows. Where clicks count, the two toggles cancel out:
    // "CheckTimer" goes from ticked to unticked and back. During a test the box never moves.
    f.click(qPrintable(caption));
    QCOMPARE(check->isChecked(), before);

    if (box == QLatin1String("CheckTimer") && toggles) {
        // The label click ran CheckTimerClick: the texts follow the box.
        QMetaObject::invokeMethod(&form, qPrintable(caption + "Click"));
        QCOMPARE(f.find<QLabel>("LabelTimer")->text(), QStringLiteral("Timer OFF"));
        QCOMPARE(f.find<ReadOnlyBox>("Edit1")->text(), QString());
        // setChecked alone is no click: the texts stay.
        check->setChecked(true);
        // The texts are written by CheckTimerClick(), which answers a click; setChecked() changes
        // the box without one.
        QCOMPARE(f.find<QLabel>("LabelTimer")->text(), QStringLiteral("Timer OFF"));
    }
}

// With the time limit off the speed slider is disabled until a test ends;
// then it is enabled again and shows its value, though the limit stays off.
void TestrOptionsTest::timeLimitOffAndTheSliderQuirk()
{
    RecognitionFixture f;
    TFormRecognize &form = f.open();
    // The click runs CheckTimerClick(), which changes the caption, disables the slider and empties
    // the number box together.
    f.click("CheckTimer");
    auto *speed = f.find<TSlideBar>("RxSlider1");
    auto *edit1 = f.find<ReadOnlyBox>("Edit1");
    QCOMPARE(f.find<QLabel>("LabelTimer")->text(), QStringLiteral("Timer OFF"));
    QVERIFY(!speed->isEnabled());
    QCOMPARE(edit1->text(), QString());

    f.start();
    QVERIFY(!speed->isEnabled());
    f.click("SPStop");
    // showOptionsLayout() enables the slider without looking at the box, while the caption and the
    // empty number box are left as they are.
    QVERIFY(speed->isEnabled());
    QVERIFY(!f.find<QCheckBox>("CheckTimer")->isChecked());
    QCOMPARE(f.find<QLabel>("LabelTimer")->text(), QStringLiteral("Timer OFF"));
    QCOMPARE(edit1->text(), QString());
    speed->setPosition(4);
    // RxSlider1Change() writes the new position whether or not the time limit is on.
    QCOMPARE(edit1->text(), QStringLiteral("4"));
    // The limit stays off for the next test.
    f.start();
    // runUntil() gives false if the time runs out first, so the question must stay open for a
    // whole minute on the test clock.
    QVERIFY(!f.scheduler.runUntil([&] { return !form.isAsking(); }, 60000));
    QCOMPARE(f.incorrect(), 0);
}

void TestrOptionsTest::numberBoxesAreDisplayOnly()
{
    RecognitionFixture f;
    TFormRecognize &form = f.open();
    for (const char *name : {"Edit1", "Edit2", "nocorrect", "noincorrect"}) {
        auto *box = f.find<ReadOnlyBox>(name);
        QVERIFY(box->isReadOnly());
        QCOMPARE(box->focusPolicy(), Qt::NoFocus);
        QCOMPARE(box->cursor().shape(), Qt::ArrowCursor);
        const QString text = box->text();
        // The box is tried in three ways: by mouse, by setting the focus from code, and by typing.
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY2(!box->hasFocus(), name);
        // A NoFocus policy stops clicks and Tab but not setFocus(), so the box itself has to give
        // the focus up.
        box->setFocus();
        QVERIFY2(!box->hasFocus(), name);
        // keyClicks() sends the keys straight to the box, focused or not, so it is the read-only
        // state that keeps the text.
        QTest::keyClicks(box, "77");
        QCOMPARE(box->text(), text);
        // The boxes refuse input without being disabled, which would also grey out their numbers.
        QVERIFY(box->isEnabled());
    }
    // Ticking the full alphabet leaves the focus with no control.
    f.click("allkana");
    QCOMPARE(form.focusWidget(), nullptr);
}

// Katakana changes only the caption until the next Start, which draws the
// same kana as hiragana would and shows them as "Q" pictures.
void TestrOptionsTest::syllabaryChangesOnlyThePictures()
{
    RecognitionFixture f;
    TFormRecognize &form = f.open();
    f.start();
    QStringList hiragana;
    for (int cell = 1; cell <= 25; ++cell) {
        // The kana of this test are kept as the reference for the later comparisons of both
        // pictures and draws.
        hiragana << form.cellKana(cell);
        // A cell's picture is found under its kana with a letter in front: "X" for hiragana, "Q"
        // for katakana.
        const QImage expected = builtInPicture("X" + hiragana.last());
        QVERIFY(!expected.isNull());
        // Compared as ink, because the button's picture may differ from the built-in one in
        // colours or background though the character is the same.
        QCOMPARE(ink(cellPicture(f, cell)), ink(expected));
    }
    f.click("SPStop");

    f.click("OptionBox971");
    auto *menu = f.find<QMenu>("PopupMenu1");
    QVERIFY(menu->isVisible());
    // The menu opens below its button, whose height is 25; one pixel of overlap is allowed.
    QVERIFY(menu->geometry().top() >= f.find("OptionBox971")->mapToGlobal(QPoint(0, 25)).y() - 1);
    QTest::mouseClick(menu, Qt::LeftButton, {},
                      menu->actionGeometry(f.find<QAction>("Katakana1")).center());
    QCOMPARE(f.find<QAbstractButton>("OptionBox971")->text(), QStringLiteral("Katakana"));
    for (int cell = 1; cell <= 25; ++cell)
        QCOMPARE(ink(cellPicture(f, cell)), ink(builtInPicture("X" + hiragana[cell - 1])));

    // The same seed at the next opening: the same draws.
    form.close();
    // The opening matters here: FormActivate() reseeds the random numbers, so the next Start draws
    // from the beginning of the same sequence.
    f.open();
    f.start();
    for (int cell = 1; cell <= 25; ++cell) {
        QCOMPARE(form.cellKana(cell), hiragana[cell - 1]);
        // Same kana, other prefix: the choice of syllabary affects which picture is loaded and not
        // which kana are drawn.
        QCOMPARE(ink(cellPicture(f, cell)), ink(builtInPicture("Q" + hiragana[cell - 1])));
    }
}

// The first two columns are the input, the last three say which parts must be on show during a
// test.
void TestrOptionsTest::layouts_data()
{
    QTest::addColumn<bool>("audioOn");
    QTest::addColumn<bool>("audioOnly"); // the box ticked
    QTest::addColumn<bool>("romajiShown");
    QTest::addColumn<bool>("largeSpeaker");
    QTest::addColumn<bool>("smallSpeaker");
    QTest::newRow("sound") << true << false << true << false << true;
    QTest::newRow("audio only") << true << true << false << true << false;
    QTest::newRow("audio off") << false << false << true << false << false;
    // A ticked box counts only while audio is on: without sound the romaji has to stay, or nothing
    // would name the kana.
    QTest::newRow("audio off, audio only ticked") << false << true << true << false << false;
}

void TestrOptionsTest::layouts()
{
    QFETCH(bool, audioOn);
    QFETCH(bool, audioOnly);
    QFETCH(bool, romajiShown);
    QFETCH(bool, largeSpeaker);
    QFETCH(bool, smallSpeaker);
    RecognitionFixture f;
    f.host.mutableState().audioOn = audioOn;
    f.open();
    // Set from code, because with audio off the box is hidden and cannot be reached with the
    // mouse.
    f.find<QCheckBox>("CheckAudio")->setChecked(audioOnly);
    QVERIFY(f.optionsLayout());
    QCOMPARE(f.find("CheckAudio")->isHidden(), !audioOn);

    f.click("SPStart");
    // The test layout from the click on, before the first question.
    for (const char *name :
         {"OptionBox971", "allkana", "CheckTimer", "RxSlider1", "RxSLider2", "Panel1"})
        QVERIFY2(!f.find(name)->isEnabled(), name);
    QVERIFY(f.find("CheckAudio")->isHidden());
    QVERIFY(f.find("LabelAudio")->isHidden());
    QVERIFY(f.find("SPStart")->isHidden());
    QVERIFY(!f.find("SPStop")->isHidden());
    // isHidden() tells whether the control itself was hidden, whatever the state of its parents,
    // and is therefore used for these checks in place of isVisible().
    QCOMPARE(!f.find("NextKana2")->isHidden(), romajiShown);
    QCOMPARE(!f.find("SBSound2")->isHidden(), largeSpeaker);
    QCOMPARE(!f.find("SBSound")->isHidden(), smallSpeaker);
    // The placeholder stays until the first question replaces it.
    QCOMPARE(f.prompt(), QStringLiteral("<<>>"));

    // The pause between Start and the first question, run to its exact end; the grid is enabled
    // only then.
    f.scheduler.runFor(849.7);
    QVERIFY(f.form().isAsking());
    QVERIFY(f.find("Panel1")->isEnabled());
    QCOMPARE(!f.find("NextKana2")->isHidden(), romajiShown);
    // With audio on, the question is spoken once in either mode; with audio off nothing is played.
    QCOMPARE(f.sound.entries().size(), audioOn ? 1 : 0);

    f.click("SPStop");
    QVERIFY(f.optionsLayout());
    QCOMPARE(f.find("CheckAudio")->isHidden(), !audioOn);
    // The layouts hide and show the box but never change its tick.
    QCOMPARE(f.find<QCheckBox>("CheckAudio")->isChecked(), audioOnly);
}

void TestrOptionsTest::closingWithNoTestKeepsTheOptionsLayout()
{
    RecognitionFixture f;
    TFormRecognize &form = f.open();
    QSignalSpy closed(&form, &ModalForm::closed);
    form.close();
    // Closing runs the same steps as Stop even if no test is under way, and still reports itself
    // just once.
    QCOMPARE(closed.size(), 1);
    QVERIFY(f.optionsLayout());
    QCOMPARE(form.questionNo(), 0);
}

// Tests, "Recognition" hides the study window and opens the test; closing
// it shows the study window again on column 1 of its row.
void TestrOptionsTest::openedFromTheStudyWindow()
{
    StudyFixture study;
    TForm1 &main = study.start();
    // The test window shares the study window's services, so its sounds, tones and steps can be
    // seen through the study fixture.
    TFormRecognize test(study.services, main);
    // A constant seed makes the draws the same on every run.
    test.setSeedSource([] { return 1u; });
    StudyWindows windows;
    windows.recognition = &test;
    // The study window has to know the test window before the menu item is used.
    main.setWindows(windows);
    // Neither number is 1, so that the return to column 1 shows up as a change.
    study.select(GridCell{4, 3});

    main.findChild<QAction *>(QStringLiteral("Recognition1"))->trigger();
    QVERIFY(!main.isVisible());
    QVERIFY(test.isVisible());
    QVERIFY(test.isShowingModal());
    QTest::mouseClick(test.findChild<QWidget *>(QStringLiteral("SPStart")), Qt::LeftButton);
    QVERIFY(study.scheduler.runUntil([&] { return test.isAsking(); }, 1000));
    QCOMPARE(study.sound.lines().last(), "voice.pack:" + test.currentRomaji());

    // Escape is pressed while a question is open, so closing has to end a running test as well.
    QTest::keyClick(&test, Qt::Key_Escape);
    QVERIFY(!test.isVisible());
    QVERIFY(!test.isTestRunning());
    QVERIFY(main.isVisible());
    QCOMPARE(study.shown(), (PictureId{1, 16, 0}));
    // Nothing of the test follows once the study window is back.
    const qsizetype tones = study.tones.entries().size();
    study.scheduler.runFor(60000);
    QCOMPARE(study.tones.entries().size(), tones);
}

// Wherever it was moved to, each opening puts it back in the middle of the screen.
void TestrOptionsTest::centredAtEachOpening()
{
    RecognitionFixture f;
    TFormRecognize &form = f.open();
    // The screen is used through a pointer below, so a missing one ends the test here.
    QVERIFY(form.screen());
    // The window's frame in the middle of the screen, to the pixel.
    const QRect available = form.screen()->availableGeometry();
    // pos() and frameGeometry() both include the window frame, so the title bar counts towards the
    // middle. availableGeometry() leaves out areas such as a taskbar.
    const QPoint centred = form.pos();
    const QPoint middle = form.frameGeometry().center();
    QVERIFY2(middle == available.center(),
             qPrintable(QStringLiteral("window middle %1,%2, screen middle %3,%4")
                            .arg(middle.x())
                            .arg(middle.y())
                            .arg(available.center().x())
                            .arg(available.center().y())));
    // Two moves in different directions, so that an opening which merely shifted the window by a
    // fixed amount would be noticed.
    for (const QPoint away : {QPoint(-40, 25), QPoint(120, -60)}) {
        form.move(centred + away);
        // Makes sure the window really moved; otherwise finding it centred after the reopening
        // would prove nothing.
        QCOMPARE(form.pos(), centred + away);
        form.close();
        QVERIFY(form.isHidden());
        f.open();
        QCOMPARE(form.pos(), centred);
    }
}

// Supplies main() with the application object that widgets need before they can be created.
QTEST_MAIN(TestrOptionsTest)
#include "testr_options_test.moc"

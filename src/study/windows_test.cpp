#include "platform/widgets/modal_form.h"
#include "study/testing/study_fixture.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QTest>

// How the study window opens the other windows and what it does when they close.
namespace {
// A stand-in for a window of the program that counts its openings.
class StandIn : public ModalForm
{
public:
    // Counting on the opened signal catches an opening whichever command caused it.
    StandIn()
    {
        connect(this, &ModalForm::opened, this, [this] { ++openings; });
    }
    int openings = 0;
};

// Finds a command by its object name; the result is null when no action has that name, and the
// callers use it unchecked.
QAction *action(TForm1 &form, const char *name)
{
    return form.findChild<QAction *>(QString::fromLatin1(name));
}
} // namespace

class WindowsTest : public QObject
{
    Q_OBJECT
private slots:
    void commandsFollowTheWindows();
    void testWindowHidesTheStudyWindow_data();
    void testWindowHidesTheStudyWindow();
    void kanaTablePick_data();
    void kanaTablePick();
    void aboutOpensBesideTheStudyWindow();
    void progressOpensModelessByF8();
};

void WindowsTest::commandsFollowTheWindows()
{
    StudyFixture f;
    TForm1 &form = f.start();
    // Before it is given windows, the study window keeps the commands that would open them
    // disabled.
    for (const char *name :
         {"YooOnTable1", "Recognition1", "DrawingTest1", "AboutthisProgram1", "Progress1"})
        QVERIFY2(!action(form, name)->isEnabled(), name);
    QVERIFY(!form.findChild<QWidget *>(QStringLiteral("ImageTableLookup"))->isEnabled());
    StandIn window;
    form.setWindows({&window, &window, &window, &window, &window});
    // The Progress window is reached through a callback instead of a window pointer, so it is set
    // separately.
    form.setProgressWindow([](const QRect &, const QRect &) {});
    for (const char *name :
         {"YooOnTable1", "Recognition1", "DrawingTest1", "AboutthisProgram1", "Progress1"})
        QVERIFY2(action(form, name)->isEnabled(), name);
    QVERIFY(form.findChild<QWidget *>(QStringLiteral("ImageTableLookup"))->isEnabled());
}

void WindowsTest::testWindowHidesTheStudyWindow_data()
{
    QTest::addColumn<QString>("item");
    QTest::newRow("recognition") << "Recognition1";
    QTest::newRow("drawing") << "DrawingTest1";
}

void WindowsTest::testWindowHidesTheStudyWindow()
{
    QFETCH(QString, item);
    StudyFixture f;
    TForm1 &form = f.start();
    StandIn test;
    StudyWindows windows;
    windows.recognition = &test;
    windows.drawing = &test;
    form.setWindows(windows);
    // Column 3 is chosen so that the return to column 1 can be seen. The display must show cell (4
    // - 1) * 5 + 3 = 18 of pack 1, hiragana Font 1.
    f.select({4, 3});
    QCOMPARE(f.shown(), (PictureId{1, 18, 0}));

    form.findChild<QAction *>(item)->trigger();
    QVERIFY(!form.isVisible());
    QVERIFY(test.isVisible());
    QCOMPARE(test.openings, 1);
    QVERIFY(test.isShowingModal());

    test.close();
    QVERIFY(!test.isVisible());
    QVERIFY(form.isVisible());
    // Back from the test: column 1 of the same row.
    QCOMPARE(form.state().row, 4);
    QCOMPARE(form.state().column, 1);
    // Cell 16 is (4 - 1) * 5 + 1, so the display has followed the selection back.
    QCOMPARE(f.shown(), (PictureId{1, 16, 0}));
}

void WindowsTest::kanaTablePick_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column"); // 0: closed without a pick
    QTest::addColumn<bool>("full");
    // GA stands in a voiced row, so picking it must switch from the base to the full alphabet; NE
    // in row 9 must not.
    QTest::newRow("GA from the base alphabet") << 3 << 1 << true;
    QTest::newRow("NE") << 9 << 4 << false;
    QTest::newRow("no pick") << 0 << 0 << false;
}

void WindowsTest::kanaTablePick()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, full);
    StudyFixture f;
    TForm1 &form = f.start();
    StandIn table;
    StudyWindows windows;
    windows.kanaTable = &table;
    form.setWindows(windows);
    f.select({2, 3});

    QTest::mouseClick(form.findChild<QWidget *>(QStringLiteral("ImageTableLookup")),
                      Qt::LeftButton);
    QVERIFY(table.isVisible());
    QCOMPARE(form.state().tableChoice, StudyState::kNoTableChoice);
    if (column)
        form.pickKana({row, column});
    table.close();

    QVERIFY(form.isVisible());
    // Without a pick the row stays at 2, while the column goes from the selected 3 back to 1.
    const int shownRow = column ? row : 2;
    const int shownColumn = column ? column : 1;
    QCOMPARE(form.state().row, shownRow);
    QCOMPARE(form.state().column, shownColumn);
    QCOMPARE(form.state().fullAlphabet, full);
    QCOMPARE(action(form, "AllAlphabet1")->isChecked(), full);
    QCOMPARE(action(form, "BaseAlphabet1")->isChecked(), !full);
    QCOMPARE(f.shown(), (PictureId{1, KanaCatalogue::cellIndex(shownRow, shownColumn), 0}));
}

void WindowsTest::aboutOpensBesideTheStudyWindow()
{
    StudyFixture f;
    TForm1 &form = f.start();
    StandIn about;
    StudyWindows windows;
    windows.about = &about;
    form.setWindows(windows);
    action(form, "AboutthisProgram1")->trigger();
    QVERIFY(about.isVisible());
    QVERIFY(form.isVisible()); // the about window opens above it
    QCOMPARE(about.pos(), form.windowPosition() + QPoint(20, 70));
    about.close();
    QCOMPARE(form.state().column, 1);
}

// F8 asks for the Progress window beside the study window's frame, clear
// of its menus; the
// study window stays in view and runs no return steps.
void WindowsTest::progressOpensModelessByF8()
{
    StudyFixture f;
    TForm1 &form = f.start();
    QList<QRect> frames;
    // Records both rectangles in one list, the frame first and the band second, so a single
    // comparison covers their values and the number of calls.
    form.setProgressWindow(
        [&frames](const QRect &frame, const QRect &band) { frames << frame << band; });
    // A selection away from column 1 would reveal any return step, since those steps go back to
    // column 1.
    f.select({4, 3});
    QTest::keyClick(&form, Qt::Key_F8);
    // The band to keep clear: the title bar and the menu bar, the whole width.
    const QRect frame = form.frameGeometry();
    // The mapped point is the first pixel row below the menu bar. A QRect built from two corners
    // includes both, hence the 1 taken off for the band's bottom.
    const int menuBottom = form.menuBar()->mapToGlobal(QPoint(0, form.menuBar()->height())).y();
    QCOMPARE(frames,
             (QList<QRect>{frame, QRect(frame.topLeft(), QPoint(frame.right(), menuBottom - 1))}));
    QVERIFY(form.isVisible());
    QCOMPARE(form.state().cell(), (GridCell{4, 3}));
}

QTEST_MAIN(WindowsTest)
#include "windows_test.moc"

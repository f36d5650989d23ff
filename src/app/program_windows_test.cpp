/*
 * Builds a ProgramWindows over a StudyFixture's services and checks when each window comes into
 * being, both by madeCount() and by Qt's list of top-level widgets. Windows are opened through the
 * study window's own actions and book tool, after which the fixture's scheduler runs for 0 ms so
 * that work due at once is done before anything is checked. In each test the fixture is declared
 * before the ProgramWindows, so the services outlive the windows that use them.
 */
#include "app/program_windows.h"
#include "platform/widgets/modal_form.h"
#include "progress/progress_window.h"
#include "study/testing/study_fixture.h"
#include "tables/table.h"
#include "tables/table2.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QTest>
#include <QToolButton>

// The program's windows: the study window at once, each other window at its
// first opening, then the same one at every later opening.
namespace {
// Hidden windows are counted too, so a window that was closed but kept still gives 1, and a second
// copy would give 2.
int topLevelsNamed(const QString &name)
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        count += widget->objectName() == name;
    return count;
}

void showStudyWindow(StudyFixture &f, TForm1 &study)
{
    study.show();
    QApplication::setActiveWindow(&study);
    f.scheduler.runFor(0);
}

// Opens a window from the study window as a learner does: the book tool is
// clicked, a menu item is chosen.
void open(TForm1 &study, const QString &opener)
{
    // Menu items are looked up first. The book tool's name, ImageTableLookup, belongs to a widget
    // and not to an action, so it falls through to the mouse click.
    if (QAction *item = study.findChild<QAction *>(opener)) {
        QVERIFY(item->isEnabled());
        item->trigger();
        return;
    }
    auto *tool = study.findChild<QWidget *>(opener);
    QVERIFY2(tool && tool->isEnabled(), qPrintable(opener));
    QTest::mouseClick(tool, Qt::LeftButton);
}

// The progress record beside the fixture's settings.
QString progressDirectory(const StudyFixture &f)
{
    // Settings at /t/kana.ini give /t/progress, so each fixture's record stays with its own
    // settings.
    return QFileInfo(f.settingsPath()).absolutePath() + QStringLiteral("/progress");
}

// Unlike topLevelsNamed, this passes over hidden windows, so a window that has been closed gives
// null. So does a visible match that is not a ModalForm.
ModalForm *shownWindowNamed(const QString &name)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name && widget->isVisible())
            return qobject_cast<ModalForm *>(widget);
    }
    return nullptr;
}
} // namespace

class ProgramWindowsTest : public QObject
{
    Q_OBJECT
private slots:
    void onlyTheStudyWindowIsMadeAtTheStart();
    void eachWindowIsMadeAtItsFirstOpeningAndKept_data();
    void eachWindowIsMadeAtItsFirstOpeningAndKept();
    void theKanaTableHandsOverToTheSameYooOnTable();
    void theProgressWindowIsMadeAtItsFirstOpeningBesideTheStudyWindow();
};

void ProgramWindowsTest::onlyTheStudyWindowIsMadeAtTheStart()
{
    StudyFixture f;
    ProgramWindows windows(f.services, f.settingsPath(), progressDirectory(f));
    showStudyWindow(f, windows.study());
    // Checked after the study window has been shown and its due work has run, so neither building
    // nor showing it may make another window.
    QCOMPARE(windows.madeCount(), 0);
    // Looks past madeCount() for windows of these names, whoever might have made them.
    for (const char *name :
         {"FORMabout", "FormHiraganaTable", "FormRecognize", "FormDraw", "FormHiraganaTable2"})
        QCOMPARE(topLevelsNamed(QString::fromLatin1(name)), 0);
    // Every opener is offered all the same.
    for (const char *name : {"YooOnTable1", "Recognition1", "DrawingTest1", "AboutthisProgram1"})
        QVERIFY2(windows.study().findChild<QAction *>(QString::fromLatin1(name))->isEnabled(),
                 name);
    QVERIFY(windows.study().findChild<QWidget *>(QStringLiteral("ImageTableLookup"))->isEnabled());
}

// Qt Test finds this function by its _data ending and runs the test once for each row, each time
// with a fresh fixture. A row pairs the object name of the opener with that of the window it must
// bring up.
void ProgramWindowsTest::eachWindowIsMadeAtItsFirstOpeningAndKept_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("window");
    QTest::newRow("kana table") << "ImageTableLookup"
                                << "FormHiraganaTable";
    QTest::newRow("yoo-on table") << "YooOnTable1"
                                  << "FormHiraganaTable2";
    QTest::newRow("recognition") << "Recognition1"
                                 << "FormRecognize";
    QTest::newRow("drawing") << "DrawingTest1"
                             << "FormDraw";
    QTest::newRow("about") << "AboutthisProgram1"
                           << "FORMabout";
}

void ProgramWindowsTest::eachWindowIsMadeAtItsFirstOpeningAndKept()
{
    QFETCH(QString, opener);
    QFETCH(QString, window);
    StudyFixture f;
    ProgramWindows windows(f.services, f.settingsPath(), progressDirectory(f));
    TForm1 &study = windows.study();
    showStudyWindow(f, study);

    open(study, opener);
    f.scheduler.runFor(0);
    ModalForm *first = shownWindowNamed(window);
    QVERIFY2(first, qPrintable(window));
    QVERIFY(first->isShowingModal());
    QCOMPARE(windows.madeCount(), 1);

    // Closing must only hide the window: the pointer is used again below, which is valid only
    // because ProgramWindows keeps the object.
    first->close();
    f.scheduler.runFor(0);
    QVERIFY(!first->isVisible());
    QVERIFY(study.isVisible());

    open(study, opener);
    f.scheduler.runFor(0);
    // The same address shows that the kept window came back, and the two counts show that no
    // second one was made beside it.
    QCOMPARE(shownWindowNamed(window), first);
    QCOMPARE(windows.madeCount(), 1);
    QCOMPARE(topLevelsNamed(window), 1);
    first->close();
    f.scheduler.runFor(0);
}

void ProgramWindowsTest::theKanaTableHandsOverToTheSameYooOnTable()
{
    StudyFixture f;
    ProgramWindows windows(f.services, f.settingsPath(), progressDirectory(f));
    TForm1 &study = windows.study();
    showStudyWindow(f, study);

    open(study, QStringLiteral("ImageTableLookup"));
    f.scheduler.runFor(0);
    // The getter would make a missing table itself, but hidden, so it is the visibility check that
    // proves the click opened it.
    TFormHiraganaTable &table = windows.kanaTable();
    QVERIFY(table.isVisible());
    QCOMPARE(windows.madeCount(), 1);
    auto *more = table.findChild<QToolButton *>(QStringLiteral("SpeedButton48"));
    QVERIFY(more);
    QTest::mouseClick(more, Qt::LeftButton);
    f.scheduler.runFor(0);
    // This count has to come before the call to yooOnTable() below, which would make the window if
    // the click had not. The same count after that call shows that the getter found the window
    // already there.
    QCOMPARE(windows.madeCount(), 2);
    QCOMPARE(shownWindowNamed(QStringLiteral("FormHiraganaTable2")),
             static_cast<ModalForm *>(&windows.yooOnTable()));
    QCOMPARE(windows.madeCount(), 2);
    // Closing the yoo-on table must lead straight back to the study window, with the kana table
    // not showing in between.
    windows.yooOnTable().close();
    f.scheduler.runFor(0);
    QVERIFY(!table.isVisible());
    QVERIFY(study.isVisible());
}

void ProgramWindowsTest::theProgressWindowIsMadeAtItsFirstOpeningBesideTheStudyWindow()
{
    StudyFixture f;
    ProgramWindows windows(f.services, f.settingsPath(), progressDirectory(f));
    TForm1 &study = windows.study();
    showStudyWindow(f, study);
    QCOMPARE(topLevelsNamed(QStringLiteral("FormProgress")), 0);

    open(study, QStringLiteral("Progress1"));
    f.scheduler.runFor(0);
    // As the getter makes the window when needed, the count of 1 alone would prove little; being
    // visible is what shows that the menu item worked.
    ProgressWindow &progress = windows.progressWindow();
    QCOMPARE(windows.madeCount(), 1);
    QVERIFY(progress.isVisible());
    QVERIFY(study.isVisible()); // modeless: the study window stays
    progress.close();
    open(study, QStringLiteral("Progress1"));
    f.scheduler.runFor(0);
    // Still one after the second opening, so the closed window was shown again and not replaced.
    QCOMPARE(topLevelsNamed(QStringLiteral("FormProgress")), 1);
    QCOMPARE(windows.madeCount(), 1);
    progress.close();
}

QTEST_MAIN(ProgramWindowsTest)
#include "program_windows_test.moc"

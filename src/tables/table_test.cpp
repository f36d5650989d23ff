/*
 * Tests the table against a chart worked out by hand, then against the windows around it.
 * expectedButtons gives the name, grid cell and place of each kana button, and the layout, picture
 * and click tests all run over that list. Tests on Tables compare the recorded host calls and a
 * log of opened and closed signals, so the order of events counts. Tests on StudyWithTables open
 * the table with a click and read the study window's state and shown picture afterwards. Opening a
 * table does not block the test, so the state can be checked while the table is still up.
 */
#include "builtin/builtin_pictures.h"
#include "catalogue/resource_names.h"
#include "study/testing/study_fixture.h"
#include "study_host/testing/recording_study_host.h"
#include "tables/table.h"
#include "tables/table2.h"

#include <QAction>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QWindow>

using namespace KanaCatalogue;

// The kana table on its own (with a recording study window) and through the
// real study window.
namespace {

// Where each kana button should be, from the chart's rules: the base rows
// line by line on the left (YA YU YO at places 1, 3, 5; WA, WO and N sharing
// the last line at places 1, 3, 5), the voiced rows on the right.
struct ExpectedButton
{
    QString name;
    int row;
    int column;
    QPoint topLeft;
};

// Row and column are grid cells as the study window counts them, while the button number counts
// just the cells that hold a kana. The base rows take SpeedButton1 to SpeedButton46 and the voiced
// rows SpeedButton49 to SpeedButton73, 71 in all.
QList<ExpectedButton> expectedButtons()
{
    QList<ExpectedButton> buttons;
    int number = 1;
    // Grid rows in the order of the chart's lines; the rows missing here are the voiced ones
    // listed further down.
    const int baseRows[] = {1, 2, 4, 6, 8, 9, 12, 13, 14, 15, 16};
    for (int line = 0; line < 11; ++line) {
        const int row = baseRows[line];
        for (int column = 1; column <= 5; ++column) {
            // An empty cell uses up no number. The seven full rows before row 13 end at 35, so YA,
            // YU and YO are 36, 37 and 38.
            if (isEmpty(cellIndex(row, column)))
                continue;
            // The place on the line differs from the grid column in the last two rows: the second
            // kana of row 15 goes to place 3 whatever its column, and N, in column 1 of row 16,
            // goes to place 5.
            const int place = row == 15 ? (column == 1 ? 1 : 3) : row == 16 ? 5 : column;
            buttons.append({QStringLiteral("SpeedButton%1").arg(number++), row, column,
                            QPoint(32 + 40 * (place - 1), 4 + 40 * qMin(line, 9))});
        }
    }
    // The base rows leave the count at 47, but 47 and 48 belong to Return and More, so the voiced
    // rows start two further on.
    number = 49;
    const int voicedRows[] = {3, 5, 7, 10, 11};
    // The first three tops are level with rows 2, 4 and 6 on the left; the last two are off that
    // 40-pixel grid, so the tops are listed rather than computed.
    const int voicedTops[] = {44, 84, 124, 188, 228};
    for (int k = 0; k < 5; ++k)
        for (int column = 1; column <= 5; ++column)
            buttons.append({QStringLiteral("SpeedButton%1").arg(number++), voicedRows[k], column,
                            QPoint(260 + 40 * (column - 1), voicedTops[k])});
    return buttons;
}

// Brings both sides of a comparison to one format without alpha, since images in different formats
// can compare unequal even when they look the same.
QImage rgb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// The kana table with a real yoo-on table and a recording study window.
struct Tables
{
    Tables()
    {
        // Without this link the More button would have no yoo-on table to open. The three handlers
        // below write to one log, so a test can check the order across both windows.
        table.setYooOnTable(&yooOn);
        QObject::connect(&table, &ModalForm::closed, [this] { log << "table closed"; });
        QObject::connect(&yooOn, &ModalForm::opened, [this] { log << "yoo-on opened"; });
        QObject::connect(&yooOn, &ModalForm::closed, [this] { log << "yoo-on closed"; });
    }
    QToolButton *button(const QString &name) { return table.findChild<QToolButton *>(name); }

    StudyFixture fixture; // its services; no study window is started
    RecordingStudyHost host;
    // Declared before the table, and so destroyed after it, because the table is given its
    // address.
    TFormHiraganaTable2 yooOn{fixture.services, host};
    TFormHiraganaTable table{host};
    QStringList log;
};

// A started study window with a kana table and its yoo-on table, both
// known to the study window, for the tests that go through it.
struct StudyWithTables
{
    StudyWithTables()
    {
        table.setYooOnTable(&yooOn);
        StudyWindows windows;
        windows.kanaTable = &table;
        windows.yooOnTable = &yooOn;
        form.setWindows(windows);
    }

    // Member order matters: start() needs the fixture, and both tables need the form it returns.
    // The tests also unpack these four members by position with a structured binding, so adding or
    // moving one means changing each of those lines.
    StudyFixture f;
    TForm1 &form = f.start();
    TFormHiraganaTable2 yooOn{f.services, form};
    TFormHiraganaTable table{form};
};

// Searches all descendants by object name and gives null when none matches.
QWidget *tool(TForm1 &form, const char *name)
{
    return form.findChild<QWidget *>(QString::fromLatin1(name));
}
} // namespace

class KanaTableTest : public QObject
{
    Q_OBJECT

private slots:
    void layout();
    void picturesAreHiraganaInEitherSyllabary_data();
    void picturesAreHiraganaInEitherSyllabary();
    void everyControlByClick_data();
    void everyControlByClick();
    void moreEndsTheTableAfterTheYooOnTable();

    void pickThroughTheStudyWindow_data();
    void pickThroughTheStudyWindow();
    void voicedThenPlainKeepsTheFullAlphabet();
    void katakanaPickShowsTheKatakana();
    void moreThroughTheStudyWindow();
    void laterActivationKeepsThePick();
    void fontFailureOnReturnLeavesTheWindowClosed();
};

void KanaTableTest::layout()
{
    Tables t;
    QCOMPARE(t.table.windowTitle(), "Hiragana Table");
    QCOMPARE(t.table.size(), QSize(462, 443));
    QCOMPARE(t.table.centralWidget()->geometry(), QRect(0, 0, 462, 443));
    QCOMPARE(t.table.centralWidget()->palette().color(QPalette::Window), QColor(0, 0, 128));
    // The available geometry leaves out space taken by task bars and the like, so the centre can
    // differ from that of the full screen.
    const QRect screen = t.table.screen()->availableGeometry();
    // Centred within the width of the window frame.
    QVERIFY((t.table.frameGeometry().center() - screen.center()).manhattanLength() <= 4);
    QVERIFY(t.table.windowFlags().testFlag(Qt::WindowCloseButtonHint));

    QCOMPARE(t.button("SpeedButton48")->text(), "&More ...");
    QCOMPARE(t.button("SpeedButton48")->geometry(), QRect(80, 412, 65, 25));
    QCOMPARE(t.button("SpeedButton47")->text(), "&Return");
    QCOMPARE(t.button("SpeedButton47")->geometry(), QRect(160, 412, 65, 25));

    const QList<ExpectedButton> expected = expectedButtons();
    QCOMPARE(expected.size(), 71);
    // 71 kana buttons, 2 caption buttons and nothing else.
    QCOMPARE(t.table.findChildren<QToolButton *>().size(), 73);
    // Names, places and tooltips are checked together, so two buttons that swapped kana would fail
    // even with all 71 present.
    for (const ExpectedButton &e : expected) {
        QToolButton *button = t.button(e.name);
        QVERIFY2(button, qPrintable(e.name));
        // Buttons 34 wide at steps of 40 leave gaps of 6. The rightmost voiced button ends at 260
        // + 160 + 34 = 454, inside the width of 462.
        QCOMPARE(button->geometry(), QRect(e.topLeft, QSize(34, 34)));
        QVERIFY(button->text().isEmpty());
        QCOMPARE(button->toolTip(), ResourceNames::text(romaji(cellIndex(e.row, e.column))));
    }
}

void KanaTableTest::picturesAreHiraganaInEitherSyllabary_data()
{
    QTest::addColumn<Syllabary>("syllabary");
    QTest::newRow("hiragana") << Syllabary::Hiragana;
    QTest::newRow("katakana") << Syllabary::Katakana;
}

void KanaTableTest::picturesAreHiraganaInEitherSyllabary()
{
    QFETCH(Syllabary, syllabary);
    RecordingStudyHost host;
    // Set before the table is built, so that a table choosing its pictures in the constructor
    // would already see the katakana setting.
    host.mutableState().syllabary = syllabary;
    TFormHiraganaTable table(host);
    for (const ExpectedButton &e : expectedButtons()) {
        // The expected picture does not depend on the syllabary: both data rows look up the same
        // name, an X followed by the romaji.
        const QString name =
            QLatin1Char('X') + ResourceNames::text(romaji(cellIndex(e.row, e.column)));
        const QImage picture = builtInPicture(name);
        QCOMPARE(picture.size(), QSize(24, 24));
        QToolButton *button = table.findChild<QToolButton *>(e.name);
        QCOMPARE(button->iconSize(), QSize(24, 24));
        QCOMPARE(rgb(button->icon().pixmap(24, 24).toImage()), rgb(picture));
    }
}

void KanaTableTest::everyControlByClick_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("effect"); // the recording study window's calls, or what happens
    QTest::addColumn<bool>("fullAlphabet");
    for (const ExpectedButton &e : expectedButtons()) {
        const QString romajiName = ResourceNames::text(romaji(cellIndex(e.row, e.column)));
        // The effect text does two jobs: it is compared whole with the recorded call, and its
        // numbers are split out again as the expected row and column. GA gives pickKana 3 1.
        QTest::newRow(qPrintable(e.name + u' ' + romajiName))
            << e.name << QStringLiteral("pickKana %1 %2").arg(e.row).arg(e.column)
            << isVoicedRow(e.row);
    }
    // These two rows carry effects of their own, which the test branches on. Their fullAlphabet
    // value is not checked, because both branches return early.
    QTest::newRow("SpeedButton47 Return") << "SpeedButton47"
                                          << "no pick" << false;
    QTest::newRow("SpeedButton48 More") << "SpeedButton48"
                                        << "yoo-on table" << false;
}

void KanaTableTest::everyControlByClick()
{
    QFETCH(QString, control);
    QFETCH(QString, effect);
    QFETCH(bool, fullAlphabet);
    Tables t;
    // Starts from no choice, so that a Return which wrote a choice would show up.
    t.host.mutableState().tableChoice = StudyState::kNoTableChoice;
    // A copy, not a reference, so it keeps the row and column from before the click.
    const StudyState before = t.host.state();
    t.table.showModal();
    QVERIFY(t.table.isVisible());

    QTest::mouseClick(t.button(control), Qt::LeftButton);

    QVERIFY(!t.table.isVisible());
    if (effect == "yoo-on table") {
        // The log has no closing entry for the kana table yet: it is hidden, but its showing has
        // not ended.
        QCOMPARE(t.log, QStringList{"yoo-on opened"});
        QVERIFY(t.yooOn.isVisible());
        QVERIFY(t.host.calls().isEmpty());
        return;
    }
    QCOMPARE(t.log, QStringList{"table closed"});
    QVERIFY(!t.table.isShowingModal());
    QVERIFY(!t.yooOn.isVisible());
    if (effect == "no pick") {
        QVERIFY(t.host.calls().isEmpty());
        QCOMPARE(t.host.state().tableChoice, StudyState::kNoTableChoice);
        QCOMPARE(t.host.state().row, before.row);
        QCOMPARE(t.host.state().column, before.column);
        return;
    }
    QCOMPARE(t.host.calls(), QStringList{effect});
    // For pickKana 3 1 the parts are the call name, 3 and 1. The column is checked twice, since
    // the table choice takes the same number.
    const QStringList parts = effect.split(u' ');
    QCOMPARE(t.host.state().row, parts[1].toInt());
    QCOMPARE(t.host.state().column, parts[2].toInt());
    QCOMPARE(t.host.state().tableChoice, parts[2].toInt());
    QCOMPARE(t.host.state().fullAlphabet, fullAlphabet);
}

void KanaTableTest::moreEndsTheTableAfterTheYooOnTable()
{
    Tables t;
    t.table.showModal();
    QTest::mouseClick(t.button("SpeedButton48"), Qt::LeftButton);
    // The table is hidden but its showing goes on while the yoo-on table is open.
    QVERIFY(!t.table.isVisible());
    QVERIFY(t.table.isShowingModal());
    QVERIFY(t.yooOn.isVisible());
    QVERIFY(t.yooOn.isShowingModal());
    QCOMPARE(t.log, QStringList{"yoo-on opened"});

    // Closes the yoo-on table without picking a kana. The kana table's closed signal must come
    // after the yoo-on table's own.
    QTest::mouseClick(t.yooOn.findChild<QToolButton *>("SpeedButton34"), Qt::LeftButton);
    QCOMPARE(t.log, QStringList({"yoo-on opened", "yoo-on closed", "table closed"}));
    QVERIFY(!t.table.isVisible());
    QVERIFY(!t.table.isShowingModal());
    QVERIFY(!t.yooOn.isVisible());
    QVERIFY(t.host.calls().isEmpty());

    // A later opening of the yoo-on table alone does not close the kana table again.
    t.yooOn.showModal();
    t.yooOn.close();
    // A handler still connected from the More click would raise this count to 2.
    QCOMPARE(t.log.count("table closed"), 1);
}

void KanaTableTest::pickThroughTheStudyWindow_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("row");    // the row afterwards
    QTest::addColumn<int>("column"); // the column afterwards
    QTest::addColumn<int>("tableChoice");
    QTest::addColumn<bool>("fullAlphabet");
    // The study window starts on KO (row 2, column 5) in the base alphabet.
    QTest::newRow("GA") << "SpeedButton49" << 3 << 1 << 1 << true;
    QTest::newRow("YU") << "SpeedButton37" << 13 << 3 << 3 << false;
    // N stands at the fifth place of its line, but its column is 1, and it is the column that
    // becomes the table choice.
    QTest::newRow("N") << "SpeedButton46" << 16 << 1 << 1 << false;
    QTest::newRow("PO") << "SpeedButton73" << 11 << 5 << 5 << true;
    // Leaving without a pick keeps the row but moves the selection to column 1, so KO at 2, 5
    // becomes 2, 1. The close box must act just as Return does.
    QTest::newRow("Return") << "SpeedButton47" << 2 << 1 << 100 << false;
    QTest::newRow("close box") << "" << 2 << 1 << 100 << false;
}

void KanaTableTest::pickThroughTheStudyWindow()
{
    QFETCH(QString, control);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, tableChoice);
    QFETCH(bool, fullAlphabet);
    StudyWithTables tables;
    auto &[f, form, yooOn, table] = tables;
    f.select(GridCell{2, 5});

    QTest::mouseClick(tool(form, "ImageTableLookup"), Qt::LeftButton);
    QVERIFY(table.isVisible());
    QVERIFY(form.isVisible()); // the table opens above the study window
    // Opening the table clears the choice, so a number found there later comes from this showing.
    QCOMPARE(form.state().tableChoice, StudyState::kNoTableChoice);
    if (control.isEmpty())
        table.windowHandle()->close(); // the close box
    else
        QTest::mouseClick(table.findChild<QToolButton *>(control), Qt::LeftButton);

    QVERIFY(!table.isVisible());
    QVERIFY(form.isVisible());
    QCOMPARE(form.state().row, row);
    QCOMPARE(form.state().column, column);
    QCOMPARE(form.state().tableChoice, tableChoice);
    QCOMPARE(form.state().fullAlphabet, fullAlphabet);
    // The menu's check mark has to follow the state when a voiced pick turns the full alphabet on.
    QCOMPARE(form.findChild<QAction *>("AllAlphabet1")->isChecked(), fullAlphabet);
    // The picture must match the new selection, so the display was refreshed on return. GA at 3, 1
    // is cell (3 - 1) * 5 + 1 = 11.
    QCOMPARE(f.shown(), (PictureId{1, cellIndex(row, column), 0}));
    QVERIFY(f.dialogs.shown().isEmpty());
}

void KanaTableTest::voicedThenPlainKeepsTheFullAlphabet()
{
    StudyWithTables tables;
    auto &[f, form, yooOn, table] = tables;
    // GA turns the full alphabet on; A is in a base row and must not turn it off again. The second
    // round also shows that the table can be reopened after a pick.
    for (const char *kana : {"SpeedButton49", "SpeedButton1"}) { // GA, then A
        QTest::mouseClick(tool(form, "ImageTableLookup"), Qt::LeftButton);
        QTest::mouseClick(table.findChild<QToolButton *>(kana), Qt::LeftButton);
    }
    QCOMPARE(form.state().row, 1);
    QCOMPARE(form.state().column, 1);
    QVERIFY(form.state().fullAlphabet);
    QCOMPARE(f.shown(), (PictureId{1, 1, 0}));
    // With the full alphabet on, the next row is KA and then GA.
    QTest::mouseClick(tool(form, "ImageDown"), Qt::LeftButton);
    // Two steps go from row 1 to 2 to 3. The base rows alone would go from 2 to 4, so stopping at
    // 3 proves the setting is in force and not just flagged.
    QTest::mouseClick(tool(form, "ImageDown"), Qt::LeftButton);
    QCOMPARE(form.state().row, 3);
}

void KanaTableTest::katakanaPickShowsTheKatakana()
{
    StudyWithTables tables;
    auto &[f, form, yooOn, table] = tables;
    form.findChild<QAction *>("Font12")->trigger(); // Katakana, Font 1
    QTest::mouseClick(tool(form, "ImageTableLookup"), Qt::LeftButton);
    QTest::mouseClick(table.findChild<QToolButton *>("SpeedButton12"), Qt::LeftButton); // SHI
    // SpeedButton12 follows the ten buttons of rows 1 and 2, so it is row 4, column 2: cell 3 * 5
    // + 2 = 17. The first number is 3 here where the hiragana tests expect 1.
    QCOMPARE(f.shown(), (PictureId{3, 17, 0}));
}

void KanaTableTest::moreThroughTheStudyWindow()
{
    StudyWithTables tables;
    auto &[f, form, yooOn, table] = tables;
    // A column other than 1, so that the move to column 1 on return can be seen.
    f.select(GridCell{4, 3});

    QTest::mouseClick(tool(form, "ImageTableLookup"), Qt::LeftButton);
    QTest::mouseClick(table.findChild<QToolButton *>("SpeedButton48"), Qt::LeftButton);
    QVERIFY(yooOn.isVisible());
    QVERIFY(!table.isVisible());
    QVERIFY(form.isVisible());
    // The study window has not returned yet: the selection is as it was.
    QCOMPARE(form.state().column, 3);
    QCOMPARE(f.shown(), (PictureId{1, 18, 0}));

    QTest::mouseClick(yooOn.findChild<QToolButton *>("SpeedButton34"), Qt::LeftButton);
    QVERIFY(!yooOn.isVisible());
    QVERIFY(!table.isVisible());
    QVERIFY(!table.isShowingModal());
    QVERIFY(form.isVisible());
    // Activation comes from the window system some time after the click, so the test runs the
    // event loop until it arrives. The lambda goes through tables because a structured binding
    // cannot be captured before C++20.
    QVERIFY(QTest::qWaitFor([&tables] { return tables.form.isActiveWindow(); }));
    QCOMPARE(form.state().row, 4);
    QCOMPARE(form.state().column, 1);
    QCOMPARE(form.state().tableChoice, StudyState::kNoTableChoice);
    // The row is kept and the column is back at 1: cell 18 at 4, 3 becomes cell 16 at 4, 1.
    QCOMPARE(f.shown(), (PictureId{1, 16, 0}));
}

void KanaTableTest::laterActivationKeepsThePick()
{
    StudyWithTables tables;
    auto &[f, form, yooOn, table] = tables;

    QTest::mouseClick(tool(form, "ImageTableLookup"), Qt::LeftButton);
    QTest::mouseClick(table.findChild<QToolButton *>("SpeedButton24"), Qt::LeftButton); // NE
    QCOMPARE(f.shown(), (PictureId{1, 39, 0}));
    // The window manager's activation comes later, and a message box's return too.
    QVERIFY(QTest::qWaitFor([&tables] { return tables.form.isActiveWindow(); }));
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&form, &activate);
    // Leaving the table without a pick resets the column to 1. If any later activation did the
    // same, NE in column 4 would be lost here.
    QCOMPARE(form.state().column, 4);
    QCOMPARE(f.shown(), (PictureId{1, 39, 0}));
}

void KanaTableTest::fontFailureOnReturnLeavesTheWindowClosed()
{
    StudyWithTables tables;
    auto &[f, form, yooOn, table] = tables;
    QTest::mouseClick(tool(form, "ImageTableLookup"), Qt::LeftButton);
    QTemporaryDir noPacks;
    // The folder is swapped for an empty one after the study window has started and while the
    // table is open, so the failure comes on the return from the pick and not at start-up.
    f.services.packsDir = noPacks.path();
    QTest::mouseClick(table.findChild<QToolButton *>("SpeedButton49"), Qt::LeftButton);
    // The whole list is compared, so the message must appear exactly once, with its trailing
    // space.
    QCOMPARE(f.dialogs.texts(), QStringList{"Failed to load Hiragana support DLL "});
    QVERIFY(!form.isVisible());
    QVERIFY(f.ended);
}

// Supplies main with an application object and runs the private slots. The moc include after it is
// needed because a Q_OBJECT class is declared in a source file.
QTEST_MAIN(KanaTableTest)
#include "table_test.moc"

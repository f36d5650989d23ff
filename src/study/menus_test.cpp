/*
 * Checks the study window's menus: their captions, shortcuts and ticks, and what triggering an
 * item does to the window's state. Each test starts a window of its own through StudyFixture,
 * finds the items by object name and triggers them as a user's choice would. The results are read
 * from form.state(), from the widgets and from the picture the fixture reports as shown. Settings
 * that must last are checked in kana.ini and, for the weak kana tick, by starting a second window
 * in the same directory.
 */
#include "builtin/builtin_pictures.h"
#include "study/testing/study_fixture.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// Has to stand outside the unnamed namespace, since the macro specializes a Qt template.
Q_DECLARE_METATYPE(PictureId)

namespace {
// Gives null when no action has the name; itemsAndShortcuts() checks for that before it reads the
// item.
QAction *action(TForm1 &form, const QString &name)
{
    return form.findChild<QAction *>(name);
}

// The ticks of the syllabary menu, as "Hiragana/Font 1" style names of the ticked items.
QStringList fontTicks(TForm1 &form)
{
    // Hiragana comes before Katakana, and a menu's own tick before those of its items. Items are
    // listed even where their menu is not ticked, so a tick left behind in the other syllabary
    // makes a comparison fail.
    QStringList ticked;
    for (const char *menu : {"Hiragana2", "KataKana2"}) {
        auto *m = form.findChild<QMenu *>(QString::fromLatin1(menu));
        if (m->menuAction()->isChecked())
            ticked << m->title();
        for (QAction *a : m->actions())
            if (a->isChecked())
                ticked << m->title() + "/" + a->text();
    }
    return ticked;
}
} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// its namesake, which then runs once per row.
class MenusTest : public QObject
{
    Q_OBJECT
private slots:
    void menuBar();
    void itemsAndShortcuts_data();
    void itemsAndShortcuts();
    void fontSwitching_data();
    void fontSwitching();
    void romaji();
    void practiseWeakKana();
    void practiseWeakKanaSaysWhatIsDue();
    void helpTopics();
    void exitSavesAndEnds();
};

void MenusTest::menuBar()
{
    StudyFixture f;
    TForm1 &form = f.start();
    QStringList titles;
    for (QAction *a : form.menuBar()->actions())
        titles << a->text();
    // The ampersands are part of the text: they mark the keyboard mnemonics, which only File and
    // Help have.
    QCOMPARE(titles, (QStringList{"&File", "Syllabary", "Voice", "Options", "Tests", "&Help"}));
    QCOMPARE(fontTicks(form), (QStringList{"Hiragana", "Hiragana/Font 1"}));
}

void MenusTest::itemsAndShortcuts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    // An empty key sequence demands that the item has no shortcut. In the next column false also
    // fits items that cannot be ticked at all.
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<bool>("ticked");
    QTest::newRow("Exit1") << "Exit1"
                           << "E&xit" << QKeySequence() << false;
    QTest::newRow("Font11") << "Font11"
                            << "Font 1" << QKeySequence() << true;
    // Captions are compared to the letter: this one has no space, while its Katakana counterpart
    // Font22 has one.
    QTest::newRow("Font21") << "Font21"
                            << "Font2" << QKeySequence() << false;
    QTest::newRow("Font12") << "Font12"
                            << "Font 1" << QKeySequence() << false;
    QTest::newRow("Font22") << "Font22"
                            << "Font 2" << QKeySequence() << false;
    QTest::newRow("Male1") << "Male1"
                           << "Male" << QKeySequence() << false;
    QTest::newRow("Female1") << "Female1"
                             << "Female" << QKeySequence() << false;
    QTest::newRow("BaseAlphabet1") << "BaseAlphabet1"
                                   << "Base Alphabet" << QKeySequence(Qt::Key_F5) << true;
    QTest::newRow("AllAlphabet1") << "AllAlphabet1"
                                  << "Full Alphabet" << QKeySequence(Qt::Key_F6) << false;
    QTest::newRow("YooOnTable1") << "YooOnTable1"
                                 << "Yoo-On Table" << QKeySequence(Qt::Key_F7) << false;
    // The caption names what a click will do, so it reads Hide while the romaji is shown; romaji()
    // tests the change.
    QTest::newRow("ShowRomaji1") << "ShowRomaji1"
                                 << "Hide Romaji" << QKeySequence() << false;
    QTest::newRow("AudioOff1") << "AudioOff1"
                               << "Audio Off" << QKeySequence() << false;
    QTest::newRow("Recognition1") << "Recognition1"
                                  << "Recognition" << QKeySequence() << false;
    QTest::newRow("DrawingTest1") << "DrawingTest1"
                                  << "Drawing Test" << QKeySequence() << false;
    QTest::newRow("Progress1") << "Progress1"
                               << "Progress" << QKeySequence(Qt::Key_F8) << false;
    QTest::newRow("PractiseWeakKana1") << "PractiseWeakKana1"
                                       << "Practise Weak Kana" << QKeySequence() << false;
    QTest::newRow("HelpTopics1") << "HelpTopics1"
                                 << "Help Topics" << QKeySequence(Qt::Key_F1) << false;
    QTest::newRow("AboutthisProgram1") << "AboutthisProgram1"
                                       << "About this Program" << QKeySequence() << false;
}

void MenusTest::itemsAndShortcuts()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    QFETCH(bool, ticked);
    // A new window for each row, so the ticks are those of a fresh start.
    StudyFixture f;
    TForm1 &form = f.start();
    QAction *a = action(form, name);
    // Ends the test on a missing item before the null pointer is used.
    QVERIFY(a);
    QCOMPARE(a->text(), caption);
    QCOMPARE(a->shortcut(), shortcut);
    QCOMPARE(a->isChecked(), ticked);
}

void MenusTest::fontSwitching_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("ticks");
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("prefix");
    // The pack is the first number of the picture expected on display; the prefix starts the names
    // of the button pictures and also tells the syllabary.
    QTest::addColumn<int>("pack");
    QTest::newRow("Font11") << "Font11" << QStringList{"Hiragana", "Hiragana/Font 1"} << "hiralib1"
                            << "G" << 1;
    QTest::newRow("Font21") << "Font21" << QStringList{"Hiragana", "Hiragana/Font2"} << "hiralib2"
                            << "G" << 2;
    QTest::newRow("Font12") << "Font12" << QStringList{"Katakana", "Katakana/Font 1"} << "katalib1"
                            << "K" << 3;
    QTest::newRow("Font22 keeps its capital")
        << "Font22" << QStringList{"Katakana", "Katakana/Font 2"} << "Katalib2"
        << "K" << 4;
}

void MenusTest::fontSwitching()
{
    QFETCH(QString, item);
    QFETCH(QStringList, ticks);
    QFETCH(QString, library);
    QFETCH(QString, prefix);
    QFETCH(int, pack);
    StudyFixture f;
    TForm1 &form = f.start();
    // Row 4 (SA), column 2 (SHI), full alphabet: none of it changes.
    form.AllAlphabet1Click();
    // Three steps down lead from row 1 to row 4, away from the starting cell, so a font change
    // that reset the selection would be noticed.
    form.ImageDownClick();
    form.ImageDownClick();
    form.ImageDownClick();
    form.SpeedButton2Click();
    QCOMPARE(form.state().row, 4);
    action(form, item)->trigger();
    QCOMPARE(fontTicks(form), ticks);
    QCOMPARE(form.state().fontLibrary, library);
    QCOMPARE(form.state().syllabary, prefix == "G" ? Syllabary::Hiragana : Syllabary::Katakana);
    QCOMPARE(form.state().row, 4);
    QCOMPARE(form.state().column, 2);
    QVERIFY(form.state().fullAlphabet);
    // Counted five to a row, row 4, column 2 is cell (4 - 1) * 5 + 2 = 17. Only the pack differs
    // between the fonts.
    QCOMPARE(f.shown(), (PictureId{pack, 17, 0}));
    for (int k = 1; k <= 5; ++k) {
        auto *button = form.findChild<QToolButton *>(QStringLiteral("SpeedButton%1").arg(k));
        // The icon's picture may come back in another pixel format, and images of different
        // formats do not compare equal, so both are converted first. For Katakana, column 3, the
        // expected picture is K43.
        QCOMPARE(button->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_RGB32),
                 builtInPicture(prefix + "4" + QString::number(k))
                     .convertToFormat(QImage::Format_RGB32));
    }
    // Choosing the ticked item again just shows the cell again.
    action(form, item)->trigger();
    // Triggering a checkable action flips its tick unless something holds it, so the ticks are
    // read again.
    QCOMPARE(fontTicks(form), ticks);
    QCOMPARE(f.shown(), (PictureId{pack, 17, 0}));
}

// The tick is the state the tests read, and it is kept for the next run.
void MenusTest::practiseWeakKana()
{
    QTemporaryDir dir;
    {
        // The inner block ends the first run, fixture and window included, before the file is read
        // and the second run starts on the same directory.
        StudyFixture f(dir.path());
        TForm1 &form = f.start();
        QAction *weak = action(form, "PractiseWeakKana1");
        QVERIFY(weak->isCheckable());
        QVERIFY(!form.state().weakKana);
        weak->trigger();
        QVERIFY(weak->isChecked());
        QVERIFY(form.state().weakKana);
        form.close();
    }
    QFile ini(dir.path() + "/kana.ini");
    QVERIFY(ini.open(QIODevice::ReadOnly));
    // Pins the order of the last two settings and the final line break as well as the values. The
    // file is opened without text translation, so the bytes are compared as written.
    QVERIFY(ini.readAll().endsWith("checkstrokes=true\nweakkana=true\n"));
    StudyFixture f(dir.path());
    TForm1 &form = f.start();
    QAction *weak = action(form, "PractiseWeakKana1");
    QVERIFY(weak->isChecked());
    QVERIFY(form.state().weakKana);
    // Triggered from a tick that was loaded rather than clicked, the item must still switch off.
    weak->trigger();
    QVERIFY(!weak->isChecked());
    QVERIFY(!form.state().weakKana);
}

// "Practise Weak Kana" tells the kana due in the syllabary in use, counted
// anew each time the Tests menu opens; nothing when none is due.
void MenusTest::practiseWeakKanaSaysWhatIsDue()
{
    StudyFixture f;
    TForm1 &form = f.start();
    QAction *weak = action(form, "PractiseWeakKana1");
    QMenu *tests = nullptr;
    for (QMenu *menu : form.menuBar()->findChildren<QMenu *>()) {
        if (menu->title() == QLatin1String("Tests"))
            tests = menu;
    }
    QVERIFY(tests);
    QCOMPARE(weak->text(), "Practise Weak Kana");

    int hiraganaDue = 7;
    QList<Syllabary> asked;
    // The counter captures by reference, so the test changes later answers through hiraganaDue and
    // sees in asked which syllabary was counted.
    form.setDueCounter([&](Syllabary syllabary) {
        asked << syllabary;
        return syllabary == Syllabary::Hiragana ? hiraganaDue : 0;
    });
    // The count appears without the menu being opened, since setDueCounter() refreshes the item
    // itself.
    QCOMPARE(weak->text(), "Practise Weak Kana (7 due)");
    hiraganaDue = 1;
    // Emitting the signal stands in for opening the menu, with no popup on the screen.
    emit tests->aboutToShow();
    QCOMPARE(weak->text(), "Practise Weak Kana (1 due)");
    hiraganaDue = 0;
    emit tests->aboutToShow();
    QCOMPARE(weak->text(), "Practise Weak Kana");

    // Katakana still answers 0, so a count made for the wrong syllabary would show as 5 due.
    hiraganaDue = 5;
    action(form, "Font12")->trigger(); // katakana
    // Drops anything asked during the font change: the list must then hold exactly the one
    // question from the opening menu.
    asked.clear();
    emit tests->aboutToShow();
    QCOMPARE(asked, QList<Syllabary>{Syllabary::Katakana});
    QCOMPARE(weak->text(), "Practise Weak Kana");
    // The tick is unchanged by the count.
    QVERIFY(!weak->isChecked());
}

void MenusTest::romaji()
{
    StudyFixture f;
    TForm1 &form = f.start();
    QAction *romaji = action(form, "ShowRomaji1");
    auto *label = form.findChild<QLabel *>(QStringLiteral("Label1"));
    romaji->trigger();
    QCOMPARE(romaji->text(), "Show Romaji");
    // The label counts as visible only while its window is shown too, so this test needs the
    // started form.
    QVERIFY(!label->isVisible());
    QVERIFY(!form.state().romajiShown);
    form.SpeedButton3Click();
    QCOMPARE(label->text(), "  U"); // kept current while hidden
    romaji->trigger();
    QCOMPARE(romaji->text(), "Hide Romaji");
    QVERIFY(label->isVisible());
}

void MenusTest::helpTopics()
{
    StudyFixture f;
    TForm1 &form = f.start();
    // Moves the fixture's clock on before the key is pressed; the same 250 is expected in the
    // recorded request.
    f.scheduler.runFor(250);
    QTest::keyClick(&form, Qt::Key_F1);
    QCOMPARE(f.help.requests(), (QList<HelpRequest>{{"Miravel.HLP", 0, 250}}));
}

void MenusTest::exitSavesAndEnds()
{
    StudyFixture f;
    TForm1 &form = f.start();
    action(form, "Exit1")->trigger();
    // All three effects are expected as soon as trigger() returns: the window hidden, the program
    // ended and the settings on disk.
    QVERIFY(!form.isVisible());
    QVERIFY(f.ended);
    QVERIFY(QFile::exists(f.workingDir() + "/kana.ini"));
}

// Makes a main() with the application object that widgets and pixmaps need. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(MenusTest)
#include "menus_test.moc"

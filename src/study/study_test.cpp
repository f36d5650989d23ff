/*
 * Drives the real study window, TForm1, against recorded service doubles and generated picture
 * packs, and checks what the user would see. A test builds a StudyFixture, sets up settings or
 * packs where it needs them, calls start(), then acts through handlers, menu actions or a mouse
 * click. What the display holds is read back from its painted pixels as a PictureId, so a check
 * covers both the choice of picture and its drawing. Settings and pack directories must be in
 * place before start(), because the form is created there.
 */
#include "builtin/builtin_pictures.h"
#include "study/testing/study_fixture.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QWindow>

using namespace KanaCatalogue;

// This declares PictureId to Qt's meta-type system, which carries the picture column from
// addColumn to QFETCH.
Q_DECLARE_METATYPE(PictureId)

namespace {
// Controls are found by object name anywhere below the form. The result is null when no child has
// that name and type.
QToolButton *rowButton(TForm1 &form, int k)
{
    return form.findChild<QToolButton *>(QStringLiteral("SpeedButton%1").arg(k));
}
QAction *action(TForm1 &form, const char *name)
{
    return form.findChild<QAction *>(QString::fromLatin1(name));
}
QLabel *label(TForm1 &form)
{
    return form.findChild<QLabel *>(QStringLiteral("Label1"));
}
QWidget *widget(TForm1 &form, const char *name)
{
    return form.findChild<QWidget *>(QString::fromLatin1(name));
}
} // namespace

// QTest finds the private slots by name and runs each test once for every row of the slot with the
// same name plus _data, so a pair must be renamed together. Fixtures are local to a test function,
// so no window state passes from one row to the next.
class StudyWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void startShowsRowOne();
    void layout_data();
    void layout();
    void rowNavigation_data();
    void rowNavigation();
    void cellsShowTheirPicture_data();
    void cellsShowTheirPicture();
    void katakanaRowButtons();
    void fontLibraryFailure_data();
    void fontLibraryFailure();
    void fontLibraryFailureShowsTheWindowFirst();
};

void StudyWindowTest::startShowsRowOne()
{
    StudyFixture f;
    TForm1 &form = f.start();
    QCOMPARE(form.windowTitle(), "Miravel 3.0");
    // The icon: the program's icon as the desktop shows it, at each size it is drawn in.
    const QImage desktopIcon(QStringLiteral(MIRAVEL_PROGRAM_ICON_64));
    // Two null images would compare equal, so a missing icon file has to fail here, before the
    // comparison.
    QVERIFY(!desktopIcon.isNull());
    // Both sides are brought to one pixel format so that the comparison rests on the pixels and
    // not on how they are stored.
    QCOMPARE(form.windowIcon().pixmap(64, 64).toImage().convertToFormat(QImage::Format_ARGB32),
             desktopIcon.convertToFormat(QImage::Format_ARGB32));
    for (int size : {16, 32, 64})
        QVERIFY(form.windowIcon().availableSizes().contains(QSize(size, size)));
    QCOMPARE(label(form)->text(), "  A");
    QVERIFY(label(form)->isVisible());
    // Pack 1 is Hiragana with Font1, cell 1 is row 1 column 1, and frame 0 is the still picture.
    QCOMPARE(f.shown(), (PictureId{1, 1, 0}));
    for (int k = 1; k <= 5; ++k) {
        const QImage expected = builtInPicture(QStringLiteral("G1%1").arg(k));
        QVERIFY(!expected.isNull());
        QCOMPARE(rowButton(form, k)->icon().pixmap(16, 16).toImage().convertToFormat(
                     QImage::Format_RGB32),
                 expected.convertToFormat(QImage::Format_RGB32));
    }
    QVERIFY(f.dialogs.shown().isEmpty());
}

void StudyWindowTest::layout_data()
{
    QTest::addColumn<QString>("name");
    // Widget geometry counts from the parent widget, so the (4, 3) of PaintBoxHiragana is an
    // offset inside its container and not a place in the window.
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("ClientArea") << "ClientArea" << QRect(0, 0, 408, 277);
    QTest::newRow("SpeedButton1") << "SpeedButton1" << QRect(127, 19, 25, 25);
    QTest::newRow("SpeedButton5") << "SpeedButton5" << QRect(127, 115, 25, 25);
    QTest::newRow("Panel3") << "Panel3" << QRect(16, 24, 107, 107);
    QTest::newRow("PaintBoxHiragana") << "PaintBoxHiragana" << QRect(4, 3, 100, 100);
    QTest::newRow("Panel1") << "Panel1" << QRect(224, 75, 159, 19);
    QTest::newRow("Led1") << "Led1" << QRect(98, 2, 15, 15);
    QTest::newRow("ImageDown") << "ImageDown" << QRect(120, 1, 17, 17);
    QTest::newRow("ImageUp") << "ImageUp" << QRect(136, 1, 17, 17);
    QTest::newRow("Panel2") << "Panel2" << QRect(216, 96, 182, 152);
    QTest::newRow("PaintBoxdrawpad") << "PaintBoxdrawpad" << QRect(1, 1, 180, 150);
    QTest::newRow("SlideBar1") << "SlideBar1" << QRect(248, 259, 129, 15);
}

void StudyWindowTest::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    StudyFixture f;
    TForm1 &form = f.start();
    QWidget *w = widget(form, name.toLatin1().constData());
    QVERIFY(w);
    if (name == "ClientArea")
        QCOMPARE(w->size(), geometry.size()); // below the menu bar
    else
        QCOMPARE(w->geometry(), geometry);
    QVERIFY(w->isVisible());
}

// Each step is one of: d (next row), u (previous row), b (base alphabet), f (full alphabet), l
// (LED).
void StudyWindowTest::rowNavigation_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QList<int>>("rows");
    // Eleven steps close the cycle: sixteen rows less the voiced rows 3, 5, 7, 10 and 11. The last
    // step wraps from 16 to 1.
    QTest::newRow("base down cycle")
        << "ddddddddddd" << QList<int>{2, 4, 6, 8, 9, 12, 13, 14, 15, 16, 1};
    QTest::newRow("base up cycle")
        << "uuuuuuuuuuu" << QList<int>{16, 15, 14, 13, 12, 9, 8, 6, 4, 2, 1};
    QTest::newRow("full down") << "fdddddddddddddddd"
                               << QList<int>{1,  2,  3,  4,  5,  6,  7,  8, 9,
                                             10, 11, 12, 13, 14, 15, 16, 1};
    QTest::newRow("full up wraps") << "fuu" << QList<int>{1, 16, 15};
    QTest::newRow("LED switches to full") << "ldd" << QList<int>{1, 2, 3};
    QTest::newRow("LED twice is base again") << "llddd" << QList<int>{1, 1, 2, 4, 6};
    // Mode steps add an entry too, which is why rows repeat. Here f records 1, two downs give 2
    // and 3, b records 3 again, and the last down goes to 4.
    QTest::newRow("base from voiced row 3 down") << "fddbd" << QList<int>{1, 2, 3, 3, 4};
    QTest::newRow("base from voiced row 3 up") << "fddbu" << QList<int>{1, 2, 3, 3, 2};
    // With the full alphabet on, six ups from row 1 lead to 11. After b, the next up must pass
    // over row 10, voiced as well, and land on 9.
    QTest::newRow("base from voiced row 11 up")
        << "fuuuuuubu" << QList<int>{1, 16, 15, 14, 13, 12, 11, 11, 9};
    // The mirror case: down from row 10 in base mode passes over 11 and lands on 12.
    QTest::newRow("base from voiced row 10 down")
        << "fuuuuuuubd" << QList<int>{1, 16, 15, 14, 13, 12, 11, 10, 10, 12};
    // Leaving the full alphabet on a voiced row keeps that row; it is skipped only when a later
    // move would enter it.
    QTest::newRow("full to base on row 5 stays") << "fddddb" << QList<int>{1, 2, 3, 4, 5, 5};
}

void StudyWindowTest::rowNavigation()
{
    QFETCH(QString, steps);
    QFETCH(QList<int>, rows);
    StudyFixture f;
    TForm1 &form = f.start();
    QList<int> visited;
    for (QChar step : steps) {
        // Column and picture are taken before the step, so that a mode change can be shown to
        // leave them alone.
        const int column = form.state().column;
        const PictureId before = f.shown();
        switch (step.toLatin1()) {
        case 'd':
            form.ImageDownClick();
            QCOMPARE(form.state().column, 1);
            break;
        case 'u':
            form.ImageUpClick();
            QCOMPARE(form.state().column, 1);
            break;
        case 'b':
            action(form, "BaseAlphabet1")->trigger();
            break;
        case 'f':
            action(form, "AllAlphabet1")->trigger();
            break;
        case 'l':
            QTest::mouseClick(widget(form, "Led1"), Qt::LeftButton);
            break;
        }
        if (QStringLiteral("bfl").contains(step)) {
            // The mode changes nothing shown until the next row change.
            QCOMPARE(form.state().column, column);
            QCOMPARE(f.shown(), before);
        }
        // The two menu actions must mirror the flag whichever way it was changed, by menu or by
        // LED.
        const bool full = form.state().fullAlphabet;
        QCOMPARE(action(form, "AllAlphabet1")->isChecked(), full);
        QCOMPARE(action(form, "BaseAlphabet1")->isChecked(), !full);
        visited << form.state().row;
        // The display and the label follow the row's first cell after each move.
        const int cell = cellIndex(form.state().row, form.state().column);
        QCOMPARE(label(form)->text(), ResourceNames::text(pronunciationLabel(cell)));
        QCOMPARE(f.shown(), (PictureId{1, cell, 0}));
    }
    QCOMPARE(visited, rows);
}

void StudyWindowTest::cellsShowTheirPicture_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("labelText");
    QTest::addColumn<PictureId>("picture");
    // The expected cell number is five for each row before this one, plus the column: row 2 column
    // 1 is 6, and SHI at row 4 column 2 is 3 * 5 + 2 = 17.
    QTest::newRow("KA") << 2 << 1 << " KA" << PictureId{1, 6, 0};
    QTest::newRow("SHI") << 4 << 2 << "SHI" << PictureId{1, 17, 0};
    QTest::newRow("I keeps its trailing blank") << 1 << 2 << "  I " << PictureId{1, 2, 0};
    QTest::newRow("YA") << 13 << 1 << " YA" << PictureId{1, 61, 0};
    // An empty cell still accepts the selection. Its label is a single blank, and the default
    // PictureId is what decode() returns for a null or white display.
    QTest::newRow("row 13 empty 2") << 13 << 2 << " " << PictureId{};
    QTest::newRow("YU") << 13 << 3 << " YU" << PictureId{1, 63, 0};
    QTest::newRow("row 13 empty 4") << 13 << 4 << " " << PictureId{};
    QTest::newRow("row 15 empty 3") << 15 << 3 << " " << PictureId{};
    QTest::newRow("WO") << 15 << 5 << " WO" << PictureId{1, 75, 0};
    QTest::newRow("row 16 empty 5") << 16 << 5 << " " << PictureId{};
}

void StudyWindowTest::cellsShowTheirPicture()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, labelText);
    QFETCH(PictureId, picture);
    StudyFixture f;
    TForm1 &form = f.start();
    f.select({row, column});
    QCOMPARE(form.state().column, column);
    QCOMPARE(label(form)->text(), labelText);
    QCOMPARE(f.shown(), picture);
    // A negative pack in the expected id marks a cell without a picture, for which the form must
    // hold a null image and not the previous cell's picture.
    QCOMPARE(form.displayImage().isNull(), picture.pack < 0);
}

void StudyWindowTest::katakanaRowButtons()
{
    StudyFixture f;
    TForm1 &form = f.start();
    action(form, "Font12")->trigger();
    form.ImageDownClick();
    QCOMPARE(form.state().row, 2);
    // Button pictures are named by syllabary letter, row and column: K23 belongs to button 3 of
    // row 2, where the Hiragana start uses G11 to G15.
    for (int k = 1; k <= 5; ++k)
        QCOMPARE(
            rowButton(form, k)->icon().pixmap(16, 16).toImage().convertToFormat(
                QImage::Format_RGB32),
            builtInPicture(QStringLiteral("K2%1").arg(k)).convertToFormat(QImage::Format_RGB32));
    // Pack 3 is packOf() for Katakana with Font1, and cell 6 is the first of row 2, so both the
    // font change and the row change reached the display.
    QCOMPARE(f.shown(), (PictureId{3, 6, 0}));
}

void StudyWindowTest::fontLibraryFailure_data()
{
    QTest::addColumn<QString>("font");
    // A leading = marks text that the box must show unchanged, as for names that are not turned
    // into a pack path. Without it the expected detail is an absolute path in the packs directory.
    QTest::addColumn<QString>("detail"); // relative to the packs directory, or as given
    QTest::addColumn<QString>("written");
    QTest::newRow("missing") << "nolib"
                             << "nolib.pack"
                             << "hiralib1";
    QTest::newRow("random bytes") << "random"
                                  << "random.pack"
                                  << "hiralib1";
    QTest::newRow("garbled page") << "garbled"
                                  << "garbled.pack"
                                  << "hiralib1";
    QTest::newRow("wrong schema") << "schema.dll"
                                  << "schema.pack"
                                  << "hiralib1";
    QTest::newRow("path-like") << "../../x"
                               << "=../../x"
                               << "hiralib1";
    QTest::newRow("absolute path") << "/tmp/hiralib1"
                                   << "=/tmp/hiralib1"
                                   << "hiralib1";
    QTest::newRow("empty") << ""
                           << "="
                           << "hiralib1";
    // The fallback follows the syllabary of the failed library: a Katakana one is replaced by
    // katalib1, not by hiralib1.
    QTest::newRow("a katakana pack deleted") << "katalib2"
                                             << "katalib2.pack"
                                             << "katalib1";
}

void StudyWindowTest::fontLibraryFailure()
{
    QFETCH(QString, font);
    QFETCH(QString, detail);
    QFETCH(QString, written);
    // Declared before the fixtures so that it is destroyed after them; its destructor deletes the
    // directory their forms were given.
    QTemporaryDir packs; // the fixture packs but the one named, when it is one
    StudyFixture f;
    if (!detail.startsWith('='))
        f.services.packsDir =
            StudyFixture::packsDirWith(packs, {QFileInfo(detail).completeBaseName()});
    QFile ini(f.workingDir() + "/kana.ini");
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[parameters]\nfont=" + font.toUtf8() + "\n");
    ini.close();
    // The box is shown and answered inside start(), so the window has already closed when it
    // returns. The reference stays valid because the fixture owns the form until its own
    // destruction.
    TForm1 &form = f.start();
    QCOMPARE(f.dialogs.shown().size(), 1);
    QCOMPARE(f.dialogs.shown().first().text, "Failed to load Hiragana support DLL ");
    QCOMPARE(f.dialogs.shown().first().detail,
             detail.startsWith('=') ? detail.mid(1) : QDir(packs.path()).absoluteFilePath(detail));
    QVERIFY(!form.isVisible());
    QVERIFY(f.ended);
    // Activation after the box selects nothing again.
    form.FormActivate();
    QCOMPARE(f.dialogs.shown().size(), 1);

    // The close wrote the default font of the syllabary, so the next start opens.
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QVERIFY(ini.readAll().contains("font=" + written.toUtf8() + "\n"));
    ini.close();
    // The second fixture shares the first one's working directory and packs, so it starts from the
    // settings just written, with the same library still unavailable.
    StudyFixture next(f.workingDir());
    next.services.packsDir = f.services.packsDir;
    next.start();
    QVERIFY(next.dialogs.shown().isEmpty());
    QVERIFY(!next.ended);
    QCOMPARE(next.form().state().fontLibrary, written);
}

// The box is not shown from inside the window's showing: the window is on
// the screen, behind the box, and closes once the box is answered.
void StudyWindowTest::fontLibraryFailureShowsTheWindowFirst()
{
    StudyFixture f;
    QFile ini(f.workingDir() + "/kana.ini");
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[parameters]\nfont=random\n");
    ini.close();
    // Both flags start at the value that fails the test, so a box that never appears cannot pass.
    bool mappedAtBox = false;
    bool endedAtBox = true;
    f.dialogs.setOnShown([&](const ShownBox &box) {
        QCOMPARE(box.parentName, QStringLiteral("Form1"));
        // The form is reached through the fixture because start() has not returned yet when the
        // box appears. A widget has no window handle until its native window exists, hence the
        // null check.
        const QWindow *window = f.form().windowHandle();
        mappedAtBox = f.form().isVisible() && window && window->isVisible();
        endedAtBox = f.ended;
    });
    TForm1 &form = f.start();
    QCOMPARE(f.dialogs.texts(), QStringList{"Failed to load Hiragana support DLL "});
    QVERIFY(mappedAtBox);
    // The program end must follow the answer to the box; at the time of the box it has not been
    // signalled.
    QVERIFY(!endedAtBox);
    QVERIFY(!form.isVisible());
    QVERIFY(f.ended);
    // Closing must leave no activation step or other task waiting in the scheduler.
    QCOMPARE(f.scheduler.pendingCount(), 0);
}

QTEST_MAIN(StudyWindowTest)
#include "study_test.moc"

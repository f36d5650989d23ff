/*
 * Runs the about window on a virtual clock and checks its layout, animation, clicks and position.
 * Most tests build an About, which joins a TFORMabout to the study fixture's scheduler and
 * recording services and logs a Frame at each pictureChanged signal. A test usually fixes the
 * cells with drawCells(), opens the window, moves the clock with runFor() and compares what was
 * logged. Since time passes only in runFor(), frames, boxes, sounds and web requests can be
 * checked against computed times.
 */
#include "about/about.h"
#include "about/about_cells.h"
#include "about/about_texts.h"
#include "builtin/builtin_sounds.h"
#include "platform/resources/pack_format.h"
#include "platform/sound/sound_file.h"
#include "platform/widgets/rx_label.h"
#include "platform/widgets/sr_gradient.h"
#include "platform/widgets/uhw_label.h"
#include "study/testing/study_fixture.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QTest>

using namespace KanaCatalogue;

// The about window in virtual time, on the study fixture's packs: every
// picture there names its pack, cell and frame, so what the box shows is
// known exactly.
namespace {

// One logged drawing: the virtual time of the signal, and the cell and frame read back from the
// picture itself.
struct Frame
{
    double timeMs;
    int cell;
    int frame;
    bool operator==(const Frame &other) const
    {
        // Times add up frame delay by frame delay: equal within rounding.
        return qAbs(timeMs - other.timeMs) < 1e-6 && cell == other.cell && frame == other.frame;
    }
};

// QCOMPARE finds this overload through the argument's type and uses it to print both sides when a
// comparison fails; it also frees the returned text.
char *toString(const Frame &f)
{
    return QTest::toString(QStringLiteral("%1 ms: cell %2 frame %3")
                               .arg(f.timeMs, 0, 'f', 1)
                               .arg(f.cell)
                               .arg(f.frame));
}

// The about window with recording services, its frames logged as drawn.
struct About
{
    About()
    {
        QObject::connect(&window, &TFORMabout::pictureChanged, [this] {
            // The picture's colour tells which pack, cell and frame it came from, so the log
            // records what was really drawn and not what the window meant to draw.
            const PictureId id = StudyFixture::decode(window.aboutPicture());
            frames.append({fixture.scheduler.nowMs(), id.cell, id.frame});
            QCOMPARE(id.pack, 2); // always hiralib2
        });
    }
    // The cells the animation draws, in order; then KU again and again.
    void drawCells(QList<int> cells)
    {
        // The lambda is mutable because it uses up its own copy of the list. drawCells({11}) thus
        // gives 11, then 8, 8 and so on.
        window.setCellSource([this, cells]() mutable {
            // Every cell asked for is noted, even an empty one that draws nothing, so the size of
            // drawn is the number of cycles begun.
            drawn << (cells.isEmpty() ? 8 : cells.takeFirst());
            return drawn.last();
        });
    }
    // Finds a control by its object name; the result is null when there is no such child of type
    // T.
    template <typename T> T *control(const char *name)
    {
        return window.findChild<T *>(QString::fromLatin1(name));
    }
    PictureId boxShows()
    {
        // Grabs the widget as painted, so this checks what is on view, whereas aboutPicture() only
        // gives the image the window keeps.
        return StudyFixture::decode(control<QWidget>("PaintBox1")->grab().toImage());
    }
    VirtualScheduler &time() { return fixture.scheduler; }

    StudyFixture fixture; // its services; no study window is started
    // Declared after the fixture because it keeps a reference to its services: built later,
    // destroyed earlier. Through that reference a test can still change packsDir once the window
    // exists.
    TFORMabout window{fixture.services};
    QList<Frame> frames;
    QList<int> drawn;
};

double jingleMs()
{
    // Measured from the built-in sound, so the expected times follow the sound's real length.
    return durationMs(builtInSound(QStringLiteral("KRUSTY")));
}
} // namespace

// There are no data members: each test makes its own window and clock, so none depends on what
// another left behind.
class AboutTest : public QObject
{
    Q_OBJECT

private slots:
    void linkName_data();
    void linkName();
    void layout();
    void controls_data();
    void controls();
    void voiceCreditNamesItsLicences();
    void cellsAreDrawnFromTheFirst66();
    void cyclesDrawEachFrameInTime();
    void cyclesOfRandomCellsStayInRange();
    void closingMidCycleDrawsNothingMore();
    void secondOpeningShowsTheLastFrameAtOnce();
    void missingFrameDrawsNothing();
    void missingLibraryClosesTheWindowOnce();
    void everyControlByClick_data();
    void everyControlByClick();
    void jingleTwiceInARowHoldsTheWindow();
    void linkFailureShowsTheErrorBox();
    void linkColoursFollowTheMouse();
    void positionFirstCentredThenBesideTheStudyWindow();
};

void AboutTest::layout()
{
    About a;
    TFORMabout &w = a.window;
    QCOMPARE(w.windowTitle(), " ");
    QCOMPARE(w.size(), QSize(345, 321));
    // Without these two hints the title bar offers no way to close the window.
    QVERIFY(!w.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!w.windowFlags().testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(w.windowFlags().testFlag(Qt::CustomizeWindowHint));

    auto *gradient = a.control<TSRGradient>("SRGradient1");
    QCOMPARE(gradient->geometry(), QRect(0, 0, 345, 321));
    QCOMPARE(gradient->beginColor(), QColor(0, 0, 255));
    QCOMPARE(gradient->endColor(), QColor(0, 0, 0));
    QCOMPARE(gradient->bandCount(), 256);

    auto *panel = a.control<QFrame>("Panel1");
    QCOMPARE(panel->geometry(), QRect(5, 5, 104, 104));
    QVERIFY(!panel->isEnabled());
    QCOMPARE(panel->frameShadow(), QFrame::Sunken);
    QCOMPARE(panel->palette().color(QPalette::Window), QColor(0, 0, 128));
    QCOMPARE(a.control<QWidget>("PaintBox1")->geometry(), QRect(1, 2, 100, 100));

    auto *link = a.control<TUhwLabel>("UhwLabel1");
    QCOMPARE(link->geometry(), QRect(125, 72, 179, 14));
    QCOMPARE(link->spacing(), 1);
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(link->toolTip(), AboutTexts::webAddress().toString());
    QVERIFY(link->text().startsWith("  ") && link->text().endsWith("  "));
    QCOMPARE(link->text().trimmed(), AboutTexts::linkName(AboutTexts::webAddress()));
    // The name and its two margins, measured with the label's spacing of 1, must fit the label's
    // 179 pixels.
    QVERIFY(link->uhwFont().textWidth(link->text(), 1) <= 179);
    QCOMPARE(link->colours(), TUhwFont::Colours::Plain);

    auto *ok = a.control<QPushButton>("SpeedButton1");
    QCOMPARE(ok->text(), "&OK");
    QCOMPARE(ok->geometry(), QRect(64, 288, 232, 25));
    // Every label stays inside the window.
    for (QWidget *child : gradient->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        QVERIFY2(QRect(0, 0, 345, 321).contains(child->geometry()),
                 qPrintable(child->objectName()));
}

void AboutTest::linkName_data()
{
    QTest::addColumn<QUrl>("address");
    QTest::addColumn<QString>("name");
    // A local page is named by its title and a web page by its host alone, without scheme or path.
    QTest::newRow("the help page that comes with the program")
        << QUrl::fromLocalFile(QStringLiteral("/usr/share/miravel/help/Miravel.html"))
        << "Miravel Help";
    QTest::newRow("a web page") << QUrl(QStringLiteral("https://www.miravel.org/kana/start.html"))
                                << "www.miravel.org";
}

// The link reads as a name, never as a cut file address; the tooltip keeps the address.
void AboutTest::linkName()
{
    QFETCH(QUrl, address);
    QFETCH(QString, name);
    QCOMPARE(AboutTexts::linkName(address), name);
}

void AboutTest::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("colour");
    // This colour also selects the kind of label: an invalid one makes controls() look for a plain
    // QLabel, a valid one for a TRxLabel.
    QTest::addColumn<QColor>("shadow");  // invalid for a plain label
    QTest::addColumn<int>("shadowSide"); // +1 lower right, -1 lower left
    const QColor lime(0, 255, 0);
    const QColor yellow(255, 255, 0);
    const QColor red(255, 0, 0);
    QTest::newRow("RxLabel5") << "RxLabel5" << QPoint(120, 8) << "Miravel" << 16 << true << lime
                              << QColor(Qt::black) << 1;
    QTest::newRow("Label2") << "Label2" << QPoint(124, 26) << "Version 3.0" << 13 << false << lime
                            << QColor() << 0;
    QTest::newRow("Label4") << "Label4" << QPoint(124, 48) << "© 2026 The Miravel authors" << 13
                            << false << lime << QColor() << 0;
    QTest::newRow("Label1") << "Label1" << QPoint(125, 95) << "email: " + AboutTexts::email() << 12
                            << true << QColor(Qt::white) << QColor() << 0;
    QTest::newRow("RxLabel3") << "RxLabel3" << QPoint(24, 117) << "Programmed by" << 15 << false
                              << yellow << red << -1;
    QTest::newRow("RxLabel4") << "RxLabel4" << QPoint(72, 136) << "The Miravel authors" << 16
                              << true << yellow << red << -1;
    QTest::newRow("RxLabel1") << "RxLabel1" << QPoint(24, 157) << "Voices Supplied by" << 15
                              << false << yellow << red << -1;
    QTest::newRow("RxLabel2") << "RxLabel2" << QPoint(80, 178) << "Nagoya Inst. of Tech., CC-BY 3.0"
                              << 16 << true << yellow << red << -1;
    QTest::newRow("RxLabel6") << "RxLabel6" << QPoint(24, 199) << "Kana Pictures from" << 15
                              << false << yellow << red << -1;
    QTest::newRow("RxLabel7") << "RxLabel7" << QPoint(40, 220) << "Klee One and Noto Sans CJK fonts"
                              << 16 << true << yellow << red << -1;
}

void AboutTest::controls()
{
    QFETCH(QString, name);
    QFETCH(QPoint, at);
    QFETCH(QString, text);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(QColor, colour);
    QFETCH(QColor, shadow);
    QFETCH(int, shadowSide);
    // The window is not shown: the constructor alone has to put every control in place.
    About a;
    QWidget *widget = a.window.findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->pos(), at);
    QCOMPARE(widget->font().family(), "Arial");
    QCOMPARE(widget->font().pixelSize(), pixelSize);
    QCOMPARE(widget->font().bold(), bold);
    QVERIFY(!widget->autoFillBackground()); // drawn over the gradient
    // Plain labels have no shadow to check, so their rows end here.
    if (!shadow.isValid()) {
        auto *label = qobject_cast<QLabel *>(widget);
        QCOMPARE(label->text(), text);
        QCOMPARE(label->palette().color(QPalette::WindowText), colour);
        return;
    }
    auto *label = qobject_cast<TRxLabel *>(widget);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->textColor(), colour);
    QCOMPARE(label->shadowColor(), shadow);
    // The shadow lies one pixel below the text and one to the side: (1, 1) is lower right, (-1, 1)
    // lower left.
    const QPoint shift = label->shadowOrigin() - label->textOrigin();
    QCOMPARE(shift.x(), shadowSide);
    QCOMPARE(shift.y(), 1);
}

// The voice is CC-BY: its maker and licence must be named. The line has room
// for the short form; its tooltip gives the whole credit.
void AboutTest::voiceCreditNamesItsLicences()
{
    About a;
    auto *credit = a.control<TRxLabel>("RxLabel2");
    for (const char *part :
         {"Nagoya Institute of Technology", "CC-BY 3.0", "creativecommons.org/licenses/by/3.0",
          "nitech_jp_atr503_m001", "Open JTalk", "Modified BSD"}) {
        // Both the tooltip and the accessible description have to carry each part, so that the
        // full credit reaches screen readers as well.
        QVERIFY2(credit->toolTip().contains(QLatin1String(part)), part);
        QVERIFY2(credit->accessibleDescription().contains(QLatin1String(part)), part);
    }
}

void AboutTest::cellsAreDrawnFromTheFirst66()
{
    // A fixed seed, so that the run can be repeated exactly.
    RandomNumbers random([] { return 20261216u; });
    random.reseed();
    QSet<int> seen;
    // About 300 draws for each cell, so a cell never seen points to a wrong range and not to bad
    // luck.
    for (int k = 0; k < 20000; ++k) {
        const int cell = drawAboutCell(random);
        QVERIFY(cell >= 1 && cell <= 66);
        seen.insert(cell);
    }
    QCOMPARE(seen.size(), 66); // RA (66) included, RI (67) never
}

void AboutTest::cyclesDrawEachFrameInTime()
{
    About a;
    a.drawCells({11, 62, 64, 8}); // GA (frames 2 … 5), two empty cells, KU (frame 2)
    a.window.showModal();
    // Ends between KU's frame at 7264 ms and the next cycle at 8764 ms, so exactly four cells have
    // been asked for.
    a.time().runFor(8000);
    const double f = TFORMabout::kFrameDelayMs;
    // First tick 15 ms after opening; each later one 1500 ms after the cycle before has ended.
    const double ku = 15 + 4 * f + 1500 + 1500 + 1500;
    QCOMPARE(a.frames, QList<Frame>({{15 + f, 11, 2},
                                     {15 + 2 * f, 11, 3},
                                     {15 + 3 * f, 11, 4},
                                     {15 + 4 * f, 11, 5},
                                     {ku + f, 8, 2}}));
    // 15 + 4 * 549.8, written out so that a change to the constants, which would move both sides
    // of the comparison above, is noticed.
    QCOMPARE(a.frames[3].timeMs, 2214.2);
    QCOMPARE(a.drawn, QList<int>({11, 62, 64, 8}));
    // The box shows the last frame drawn, and covering the window changes nothing.
    QCOMPARE(a.boxShows(), (PictureId{2, 8, 2}));
    // A repaint must show the kept picture again without adding a frame.
    a.window.repaint();
    QCOMPARE(a.boxShows(), (PictureId{2, 8, 2}));
    // The next cycle begins 1500 ms after KU's only frame.
    QCOMPARE(a.time().nextDueMs(), ku + f + 1500);
}

void AboutTest::cyclesOfRandomCellsStayInRange()
{
    About a;
    a.window.showModal();
    a.time().runFor(200 * 1500.0);
    // Even if each cycle had a single frame it would take 1500 + 549.8 ms, so 300,000 ms hold
    // about 146 of them. The bound of 100 leaves room for empty cells.
    QVERIFY(a.frames.size() > 100);
    for (const Frame &frame : a.frames) {
        QVERIFY2(frame.cell >= 1 && frame.cell <= 66, qPrintable(QString::number(frame.cell)));
        QVERIFY(!isEmpty(frame.cell));
        // Frame 1 is never drawn: a cycle begins with frame 2.
        QVERIFY(frame.frame >= 2 && frame.frame <= lastFrame(frame.cell, Syllabary::Hiragana));
    }
}

void AboutTest::closingMidCycleDrawsNothingMore()
{
    About a;
    a.drawCells({11});
    a.window.showModal();
    // Frame 3 would follow at 1114.6 ms, so the close falls in the middle of GA's cycle.
    a.time().runFor(700); // frame 2 drawn at 564.8
    QCOMPARE(a.frames.size(), 1);
    QTest::mouseClick(a.control<QPushButton>("SpeedButton1"), Qt::LeftButton);
    QVERIFY(!a.window.isVisible());
    // Neither the timer nor the next frame may remain scheduled. Running on for a minute then
    // confirms that nothing is drawn and no new cell is asked for.
    QCOMPARE(a.time().pendingCount(), 0);
    a.time().runFor(60000);
    QCOMPARE(a.frames.size(), 1);
    QCOMPARE(a.drawn.size(), 1);
}

void AboutTest::secondOpeningShowsTheLastFrameAtOnce()
{
    About a;
    a.drawCells({8, 11});
    a.window.showModal();
    // KU has one frame, so its cycle is over by now and the close falls in the pause before the
    // next one.
    a.time().runFor(1000); // KU's frame at 564.8
    a.window.close();
    a.time().runFor(4000);
    a.window.showModal(); // at 5000
    // Checked before the clock moves: the picture comes from the last opening, not from a new
    // frame.
    QCOMPARE(a.boxShows(), (PictureId{2, 8, 2}));
    // The timer keeps its longer interval, so the first frame of this opening comes at 5000 + 1500
    // + 549.8 = 7049.8 ms. The extra millisecond makes sure that it has been reached.
    a.time().runFor(1500 + TFORMabout::kFrameDelayMs + 1);
    QCOMPARE(a.frames.last(), (Frame{5000 + 1500 + TFORMabout::kFrameDelayMs, 11, 2}));
}

void AboutTest::missingFrameDrawsNothing()
{
    // A pack with GA's frames 3 and 5 missing: the box keeps the frame before.
    QTemporaryDir gaps;
    PackWriter writer;
    // The pack needs this name because the window looks for the print-style hiragana in hiralib2.
    QVERIFY(writer.create(gaps.path() + "/hiralib2.pack", "font", "gaps", "test"));
    for (int frame : {2, 4}) {
        QImage picture(100, 100, QImage::Format_RGB32);
        // Filled with the colour that stands for this pack, cell and frame, so decode() can name
        // the picture again.
        picture.fill(StudyFixture::pictureColour({2, 11, frame}));
        QVERIFY(
            writer.add(QStringLiteral("GA%1").arg(frame), 1, PackFormat::encodePicture(picture)));
    }
    QVERIFY(writer.commit());
    About a;
    // Takes effect although the window already exists, since it reads packsDir anew for each
    // frame.
    a.fixture.services.packsDir = gaps.path();
    a.drawCells({11});
    a.window.showModal();
    const double f = TFORMabout::kFrameDelayMs;
    // One millisecond past the time of the missing frame 3, at 1114.6 ms: the box must still show
    // frame 2.
    a.time().runFor(15 + 2 * f + 1);
    QCOMPARE(a.boxShows(), (PictureId{2, 11, 2}));
    // Stops at 4115.6 ms, after the second cycle has begun at 3714.2 and before its first frame at
    // 4264. That is why two cells but only two frames are expected.
    a.time().runFor(3000);
    QCOMPARE(a.frames, QList<Frame>({{15 + f, 11, 2}, {15 + 3 * f, 11, 4}}));
    QCOMPARE(a.boxShows(), (PictureId{2, 11, 4}));
    // A missing frame is passed over quietly; only a library that fails to load brings up a box.
    QVERIFY(a.fixture.dialogs.shown().isEmpty());
    QCOMPARE(a.drawn.size(), 2); // the cycle ran to its end and the next began
}

void AboutTest::missingLibraryClosesTheWindowOnce()
{
    About a;
    // One cell for the failing opening and one for the next.
    a.drawCells({11, 11});
    QTemporaryDir noPacks;
    a.fixture.services.packsDir = noPacks.path();
    a.window.showModal();
    // Long enough for many more cycles, so a window that went on after the error would show
    // further boxes.
    a.time().runFor(20000);
    QCOMPARE(a.fixture.dialogs.shown().size(), 1);
    const ShownBox box = a.fixture.dialogs.shown().first();
    QCOMPARE(box.text, "Failed to load Hiragana support DLL ");
    QCOMPARE(box.parentName, "FORMabout");
    // The library is opened when a frame is drawn, not when the window opens, so the error comes
    // with the first frame at 564.8 ms.
    QCOMPARE(box.timeMs, 15 + TFORMabout::kFrameDelayMs);
    QVERIFY(!a.window.isVisible());
    QVERIFY(!a.window.isShowingModal());
    QVERIFY(a.frames.isEmpty());

    // The next opening tries again.
    a.fixture.services.packsDir = StudyFixture::packsDir();
    a.window.showModal();
    // The failed cycle had already set the longer interval, so this opening waits 1500 ms and not
    // 15 before its cycle.
    a.time().runFor(1500 + TFORMabout::kFrameDelayMs + 1);
    QCOMPARE(a.frames.size(), 1);
    // Still the one box of the first opening.
    QCOMPARE(a.fixture.dialogs.shown().size(), 1);
}

void AboutTest::everyControlByClick_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("effect");
    QTest::newRow("SpeedButton1 OK") << "SpeedButton1"
                                     << "closed";
    QTest::newRow("UhwLabel1 link") << "UhwLabel1"
                                    << "web";
    QTest::newRow("RxLabel4 programmer") << "RxLabel4"
                                         << "jingle";
    // These controls have no click action, and a click on them must leave no trace in any of the
    // recorders.
    for (const char *name : {"RxLabel5", "Label2", "Label4", "Label1", "RxLabel3", "RxLabel1",
                             "RxLabel2", "RxLabel6", "RxLabel7", "Panel1", "SRGradient1"})
        QTest::newRow(name) << name << "nothing";
}

void AboutTest::everyControlByClick()
{
    QFETCH(QString, control);
    QFETCH(QString, effect);
    About a;
    a.window.showModal();
    // Before the first frame at 564.8 ms; it is also the time expected for the web request below.
    a.time().runFor(100);
    QWidget *widget = a.window.findChild<QWidget *>(control);
    QVERIFY(widget);
    // A point inside even the smallest control. On the gradient it lies left of and above the
    // panel, which starts at (5, 5), so the click lands on bare gradient.
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(3, 3));

    QCOMPARE(a.window.isVisible(), effect != "closed");
    QCOMPARE(a.fixture.web.requests().size(), effect == "web" ? 1 : 0);
    // The sound recorder writes raw data as "data:" and its size in bytes; the bytes themselves
    // are compared at the end.
    const QString jingle = QStringLiteral("data:%1").arg(builtInSound("KRUSTY").size());
    QCOMPARE(a.fixture.sound.lines(), effect == "jingle" ? QStringList{jingle} : QStringList());
    QVERIFY(a.fixture.dialogs.shown().isEmpty());
    if (effect == "web")
        QCOMPARE(a.fixture.web.requests().first(), (WebRequest{AboutTexts::webAddress(), 100}));
    if (effect == "jingle")
        QCOMPARE(a.fixture.sound.entries().first().data, builtInSound("KRUSTY"));
}

void AboutTest::jingleTwiceInARowHoldsTheWindow()
{
    About a;
    a.drawCells({8});
    a.window.showModal();
    QVERIFY(qAbs(jingleMs() - 3374.1) < 0.1); // 37,200 samples at 11025 Hz
    QWidget *credit = a.control<QWidget>("RxLabel4");
    a.time().runFor(300);
    // Holds the window until 300 + 3374.1 = 3674.1 ms. The later clicks wait in the order they
    // were made.
    QTest::mouseClick(credit, Qt::LeftButton); // at 300
    a.time().runFor(100);
    QTest::mouseClick(credit, Qt::LeftButton); // at 400: waits for the first
    a.time().runFor(100);
    QTest::mouseClick(a.control<QWidget>("SpeedButton1"), Qt::LeftButton); // at 500: waits too
    // The OK click has been taken but not yet carried out.
    QVERIFY(a.window.isVisible());

    a.time().runFor(20000);
    const auto &sounds = a.fixture.sound.entries();
    QCOMPARE(sounds.size(), 2);
    QCOMPARE(sounds[0].timeMs, 300.0);
    // The second jingle starts when the first ends, not at its click at 400 ms.
    QCOMPARE(sounds[1].timeMs, 300 + jingleMs());
    // KU's frame was due at 564.8, during the jingles: the window was busy
    // and closed on OK as soon as they had played.
    QVERIFY(a.frames.isEmpty());
    QVERIFY(!a.window.isVisible());
    // The frame waiting behind the OK click went with the close, and no timer is left running.
    QCOMPARE(a.time().pendingCount(), 0);
}

void AboutTest::linkFailureShowsTheErrorBox()
{
    About a;
    a.window.showModal();
    // The launcher still records the request but reports failure.
    a.fixture.web.setSucceeds(false);
    a.time().runFor(250);
    QTest::mouseClick(a.control<QWidget>("UhwLabel1"), Qt::LeftButton);
    QCOMPARE(a.fixture.web.requests().size(), 1);
    // The fields are the kind of box, its text, the window it belongs to, the virtual time and the
    // caption.
    QCOMPARE(a.fixture.dialogs.shown(),
             QList<ShownBox>(
                 {{ShownBox::Error, "Error Starting Web Browser", "FORMabout", 250, "Error"}}));
    QVERIFY(a.window.isVisible()); // the window stays open
}

void AboutTest::linkColoursFollowTheMouse()
{
    About a;
    a.window.showModal();
    auto *link = a.control<TUhwLabel>("UhwLabel1");
    // Enter and leave events are sent straight to the label, so the test does not depend on where
    // the real pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), link->mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(link, &enter);
    QCOMPARE(link->colours(), TUhwFont::Colours::Own);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(link, &leave);
    QCOMPARE(link->colours(), TUhwFont::Colours::Plain);
}

void AboutTest::positionFirstCentredThenBesideTheStudyWindow()
{
    StudyFixture f;
    // Uses a started study window instead of an About, because the place of later openings is set
    // by the menu item that opens the window.
    TForm1 &form = f.start();
    TFORMabout about(f.services);
    StudyWindows windows;
    windows.about = &about;
    form.setWindows(windows);
    QAction *item = form.findChild<QAction *>("AboutthisProgram1");

    // Moved towards a corner, so that centring on the screen can be told from a place beside the
    // study window.
    form.move(40, 30);
    item->trigger();
    QVERIFY(about.isVisible());
    QVERIFY(form.isVisible());
    const QRect screen = about.screen()->availableGeometry();
    // Centred within the width of the window frame.
    QVERIFY((about.frameGeometry().center() - screen.center()).manhattanLength() <= 4);
    // Ends the first showing; every opening from here on must take its place from the study
    // window.
    about.close();

    // Two places, so that a fixed position cannot pass. A study window at (40, 30) puts the about
    // window at (60, 100).
    for (const QPoint corner : {QPoint(40, 30), QPoint(300, 200)}) {
        form.move(corner);
        item->trigger();
        QCOMPARE(about.pos(), form.windowPosition() + QPoint(20, 70));
        // Closed each time so that the next trigger is a new opening.
        QTest::mouseClick(about.findChild<QWidget *>("SpeedButton1"), Qt::LeftButton);
        QVERIFY(!about.isVisible());
    }
}

QTEST_MAIN(AboutTest)
#include "about_test.moc"

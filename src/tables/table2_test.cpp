/*
 * Tests the table of compound syllables: its layout, the caption shown for one second after a
 * click, the sound played with it, and the voice library slot it shares with its host. Most tests
 * run the table against a recording host, which shows that the table never picks or selects a
 * kana; the last one uses the real study window. Time is virtual, so a caption ends only when a
 * test advances the scheduler, and sounds carry exact time stamps.
 */
#include "builtin/builtin_pictures.h"
#include "catalogue/resource_names.h"
#include "study/testing/study_fixture.h"
#include "study_host/testing/recording_study_host.h"
#include "tables/table2.h"

#include <QAction>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QToolButton>

using namespace KanaCatalogue;

// The yoo-on table on its own (with a recording study window) and through
// the real study window, in virtual time.
namespace {

// Where each syllable button and its caption panel should be: the left block
// in three columns of seven lines (the RY line's panel above its button), the
// right block's GY and J lines at the top and its BY and PY lines lower down.
struct ExpectedButton
{
    QString name; // the object name
    int position;
    QPoint topLeft;
    QPoint panel;
};

QList<ExpectedButton> expectedButtons()
{
    QList<ExpectedButton> buttons;
    // The panel's left edge depends only on the block and the column; it does not line up with the
    // button's.
    const int leftPanels[] = {4, 60, 132};
    const int rightPanels[] = {212, 284, 340};
    for (int position = 1; position <= 33; ++position) {
        const int line = (position - 1) / 3;
        const int column = (position - 1) % 3;
        QPoint at;
        QPoint panel;
        if (line < 7) {
            at = QPoint(8 + 72 * column, 8 + 40 * line);
            panel = QPoint(leftPanels[column], line == 6 ? 188 : at.y() + 36);
        } else {
            const int tops[] = {8, 48, 144, 184};
            at = QPoint(232 + 72 * column, tops[line - 7]);
            panel = QPoint(rightPanels[column], at.y() + 36);
        }
        buttons.append({QStringLiteral("SpeedButton%1").arg(position), position, at, panel});
    }
    return buttons;
}

QString nameOf(int position)
{
    return ResourceNames::text(yooOnName(position));
}

// The yoo-on table with a recording study window, in virtual time.
struct YooOn
{
    YooOn()
    {
        // The members are already built when this body runs, so each test begins with the table
        // open.
        table.showModal();
        QObject::connect(&table, &ModalForm::closed, [this] { ++closings; });
    }
    QToolButton *button(const QString &name) { return table.findChild<QToolButton *>(name); }
    QLabel *panel() { return table.findChild<QLabel *>("Panel"); }
    // Asks whether the panel would show within the table, so the answer does not depend on the
    // table itself being open.
    bool panelShown() { return panel()->isVisibleTo(&table); }

    // The table keeps references to the services and the host, so both must be declared before it:
    // they are then built first and destroyed last.
    StudyFixture fixture; // its services; no study window is started
    RecordingStudyHost host;
    TFormHiraganaTable2 table{fixture.services, host};
    int closings = 0;
};
} // namespace

class YooOnTableTest : public QObject
{
    Q_OBJECT

private slots:
    void layout();
    void everyControlByClick_data();
    void everyControlByClick();
    void clicksWhileANameIsShownDoNothing();
    void audioOffShowsTheNameOnly();
    void missingVoiceLibraryIsSilent();
    void closingLeavesTheCaptionTimerRunning();
    void throughTheStudyWindow();
};

void YooOnTableTest::layout()
{
    YooOn y;
    QCOMPARE(y.table.windowTitle(), "YOO-ON Kana");
    QCOMPARE(y.table.size(), QSize(449, 288));
    QCOMPARE(y.table.centralWidget()->geometry(), QRect(0, 0, 449, 288));
    QCOMPARE(y.table.centralWidget()->palette().color(QPalette::Window), QColor(0, 0, 128));
    const QRect screen = y.table.screen()->availableGeometry();
    // Centred within the width of the window frame.
    QVERIFY((y.table.frameGeometry().center() - screen.center()).manhattanLength() <= 4);
    QVERIFY(y.table.windowFlags().testFlag(Qt::WindowCloseButtonHint));

    QCOMPARE(y.button("SpeedButton34")->text(), "&Close");
    QCOMPARE(y.button("SpeedButton34")->geometry(), QRect(376, 256, 65, 25));
    // The 33 syllable buttons and "&Close".
    QCOMPARE(y.table.findChildren<QToolButton *>().size(), 34);
    for (const ExpectedButton &e : expectedButtons()) {
        QToolButton *button = y.button(e.name);
        QVERIFY2(button, qPrintable(e.name));
        QCOMPARE(button->geometry(), QRect(e.topLeft, QSize(68, 34)));
        QVERIFY(button->text().isEmpty());
        QCOMPARE(button->iconSize(), QSize(48, 24));
        const QImage picture = builtInPicture(ResourceNames::text(yooOnPictureName(e.position)));
        QCOMPARE(picture.size(), QSize(48, 24));
        // Both images are brought to one pixel format, so that the comparison is about the pixels
        // and not about how they are stored.
        QCOMPARE(button->icon().pixmap(48, 24).toImage().convertToFormat(QImage::Format_RGB32),
                 picture.convertToFormat(QImage::Format_RGB32));
    }
    // The pictures of JA, JU and JO are named XJYA, XJYU and XJYO.
    QCOMPARE(ResourceNames::text(yooOnPictureName(25)), "XJYA");

    QLabel *panel = y.panel();
    QVERIFY(!y.panelShown());
    QCOMPARE(panel->size(), QSize(105, 57));
    QCOMPARE(panel->frameShape(), QFrame::Panel);
    QCOMPARE(panel->frameShadow(), QFrame::Raised);
    QCOMPARE(panel->font().pixelSize(), 32);
    QCOMPARE(panel->font().family(), "MS Sans Serif");
    QCOMPARE(panel->palette().color(QPalette::WindowText), QColor(Qt::black));
}

void YooOnTableTest::everyControlByClick_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name"); // shown and sounded; empty for "&Close"
    QTest::addColumn<QPoint>("panel");
    for (const ExpectedButton &e : expectedButtons())
        QTest::newRow(qPrintable(e.name + u' ' + nameOf(e.position)))
            << e.name << nameOf(e.position) << e.panel;
    // The empty name marks this row as the one that closes the table and plays nothing.
    QTest::newRow("SpeedButton34 Close") << "SpeedButton34" << QString() << QPoint();
}

void YooOnTableTest::everyControlByClick()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QPoint, panel);
    YooOn y;
    VirtualScheduler &time = y.fixture.scheduler;
    // Moves the clock off zero, so that the sound's stamp of 250 proves it was played at the click
    // itself, with no delay.
    time.runFor(250);
    QTest::mouseClick(y.button(control), Qt::LeftButton);

    if (name.isEmpty()) {
        QVERIFY(!y.table.isVisible());
        QCOMPARE(y.closings, 1);
        QVERIFY(y.fixture.sound.entries().isEmpty());
        return;
    }
    QVERIFY(y.table.isVisible());
    QVERIFY(y.panelShown());
    QCOMPARE(y.panel()->pos(), panel);
    QCOMPARE(y.panel()->text(), name);
    // The pack is voice.pack because the host's state starts with the mixed voice.
    QCOMPARE(y.fixture.sound.lines(), QStringList{"voice.pack:" + name});
    QCOMPARE(y.fixture.sound.entries().first().timeMs, 250.0);
    QCOMPARE(y.host.voiceSlot().current()->fileName(), "voice.pack");
    QCOMPARE(y.host.state().tableChoice, StudyState::kNoTableChoice); // nothing else changes
    QVERIFY(y.host.calls().isEmpty());
    // On show for exactly one second.
    time.runFor(999.9);
    QVERIFY(y.panelShown());
    time.runFor(0.1);
    QVERIFY(!y.panelShown());
    QVERIFY(!y.table.isCaptionShown());
    // The timer repeats by nature, so its tick has to switch it off; a task still pending here
    // would mean that it goes on ticking.
    QCOMPARE(time.pendingCount(), 0);
    QVERIFY(y.fixture.dialogs.shown().isEmpty());
}

void YooOnTableTest::clicksWhileANameIsShownDoNothing()
{
    YooOn y;
    VirtualScheduler &time = y.fixture.scheduler;
    QTest::mouseClick(y.button("SpeedButton1"), Qt::LeftButton); // KYA
    // One millisecond before the caption ends, the latest whole step at which a click must still
    // be ignored.
    time.runFor(999);
    QTest::mouseClick(y.button("SpeedButton25"), Qt::LeftButton); // JA, too early
    QCOMPARE(y.panel()->text(), "KYA");
    QCOMPARE(y.panel()->pos(), QPoint(4, 44));
    QCOMPARE(y.fixture.sound.lines(), QStringList{"voice.pack:KYA"});
    // The panel goes at 1000 ms after the first click, so the ignored click did not start the
    // second anew.
    time.runFor(1);
    QVERIFY(!y.panelShown());
    time.runFor(200);
    QTest::mouseClick(y.button("SpeedButton25"), Qt::LeftButton); // JA
    QVERIFY(y.panelShown());
    QCOMPARE(y.panel()->text(), "JA");
    QCOMPARE(y.panel()->pos(), QPoint(212, 84));
    QCOMPARE(y.fixture.sound.lines(), QStringList({"voice.pack:KYA", "voice.pack:JA"}));
    // 999 + 1 + 200 = 1200: the ignored click left no sound behind, and the later one played at
    // once.
    QCOMPARE(y.fixture.sound.entries().last().timeMs, 1200.0);
}

void YooOnTableTest::audioOffShowsTheNameOnly()
{
    YooOn y;
    // The table reads the host's state at each click, so options changed while it is open still
    // take effect.
    y.host.mutableState().audioOn = false;
    y.host.mutableState().voice = ResourceNames::Voice::Female;
    QTest::mouseClick(y.button("SpeedButton21"), Qt::LeftButton); // RYO
    QVERIFY(y.panelShown());
    QCOMPARE(y.panel()->text(), "RYO");
    QCOMPARE(y.panel()->pos(), QPoint(132, 188)); // above its button
    QVERIFY(y.fixture.sound.entries().isEmpty());
    // The voice is loaded all the same.
    QVERIFY(y.host.voiceSlot().current());
    QCOMPARE(y.host.voiceSlot().current()->fileName(), "female.pack");
}

void YooOnTableTest::missingVoiceLibraryIsSilent()
{
    YooOn y;
    QTemporaryDir packs;
    // The table refers to the fixture's services, so the new directory reaches it although it is
    // already open.
    y.fixture.services.packsDir = StudyFixture::packsDirWith(packs, {QStringLiteral("voice")});
    QTest::mouseClick(y.button("SpeedButton4"), Qt::LeftButton); // SHA
    QVERIFY(y.panelShown());
    QCOMPARE(y.panel()->text(), "SHA");
    QVERIFY(y.fixture.sound.entries().isEmpty());
    QVERIFY(y.fixture.dialogs.shown().isEmpty());
    // After a failed load the shared slot holds no library.
    QVERIFY(!y.host.voiceSlot().current());
    QVERIFY(y.table.isVisible());
}

void YooOnTableTest::closingLeavesTheCaptionTimerRunning()
{
    YooOn y;
    VirtualScheduler &time = y.fixture.scheduler;
    QTest::mouseClick(y.button("SpeedButton30"), Qt::LeftButton); // BYO
    time.runFor(300);
    QTest::mouseClick(y.button("SpeedButton34"), Qt::LeftButton);
    QVERIFY(!y.table.isVisible());
    // This asks the timer and not the panel, so it is true even while the window is closed.
    QVERIFY(y.table.isCaptionShown());
    time.runFor(200);
    // Opened again before the tick: the syllables do nothing until then.
    y.table.showModal();
    QVERIFY(y.panelShown());
    QTest::mouseClick(y.button("SpeedButton2"), Qt::LeftButton);
    QCOMPARE(y.panel()->text(), "BYO");
    // 300 + 200 + 500 = 1000: the second runs on from the first click, through closing and opening
    // again.
    time.runFor(500);
    QVERIFY(!y.panelShown());
    // The same button that was ignored before the tick now works.
    QTest::mouseClick(y.button("SpeedButton2"), Qt::LeftButton);
    QCOMPARE(y.panel()->text(), "KYU");
    QCOMPARE(y.fixture.sound.lines(), QStringList({"voice.pack:BYO", "voice.pack:KYU"}));
}

void YooOnTableTest::throughTheStudyWindow()
{
    StudyFixture f;
    TForm1 &form = f.start();
    // The real study window is the host here. Declared after the fixture, the table is destroyed
    // before the window it refers to.
    TFormHiraganaTable2 yooOn(f.services, form);
    StudyWindows windows;
    windows.yooOnTable = &yooOn;
    form.setWindows(windows);
    f.select(GridCell{5, 2});

    QAction *item = form.findChild<QAction *>("YooOnTable1");
    QCOMPARE(item->shortcut(), QKeySequence(Qt::Key_F7));
    item->trigger();
    QVERIFY(yooOn.isVisible());
    // Unlike the recognition and drawing tests, this table leaves the study window in view.
    QVERIFY(form.isVisible());
    QTest::mouseClick(yooOn.findChild<QToolButton *>("SpeedButton25"), Qt::LeftButton);
    // The study window's voice, through the slot it shares.
    QCOMPARE(form.voiceSlot().current()->fileName(), "voice.pack");
    // Lets the first caption end; otherwise the next syllable click would be ignored.
    f.scheduler.runFor(1000);
    // The library name is taken from the study window's state at each click, so the next syllable
    // comes from male.pack without opening the table again.
    form.findChild<QAction *>("Male1")->trigger();
    QTest::mouseClick(yooOn.findChild<QToolButton *>("SpeedButton26"), Qt::LeftButton);
    QCOMPARE(f.sound.lines(), QStringList({"voice.pack:JA", "male.pack:JU"}));

    yooOn.close();
    QVERIFY(form.isVisible());
    QCOMPARE(form.state().row, 5);
    // Closing runs the study window's return step: the row stays 5, the column goes from 2 to 1,
    // and the display shows cell (5 - 1) * 5 + 1 = 21.
    QCOMPARE(form.state().column, 1);
    QCOMPARE(f.shown(), (PictureId{1, 21, 0}));
}

QTEST_MAIN(YooOnTableTest)
#include "table2_test.moc"

// The drawing test opened from the study window, as the program wires it.
#include "quiz/drawing/draw.h"
#include "study/testing/study_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QTest>

class DrawStudyTest : public QObject
{
    Q_OBJECT
private slots:
    void opensFromTheTestsMenu();
    void voiceFailureLeavesTheStudyWindowOpen();
};

// Tests, Drawing Test hides the study window and opens the test; the answers
// come through the font slot the two windows share; closing the test shows
// the study window again on column 1, with its own font.
void DrawStudyTest::opensFromTheTestsMenu()
{
    StudyFixture f;
    TForm1 &study = f.start();
    TFormDraw draw(f.services, study);
    StudyWindows windows;
    windows.drawing = &draw;
    study.setWindows(windows);
    f.select(GridCell{2, 3});
    QCOMPARE(f.shown(), (PictureId{1, 8, 0}));

    QAction *item = study.findChild<QAction *>(QStringLiteral("DrawingTest1"));
    QVERIFY(item->isEnabled());
    item->trigger();
    QVERIFY(!study.isVisible());
    QVERIFY(draw.isVisible());
    QVERIFY(draw.isShowingModal());

    draw.findChild<QCheckBox *>(QStringLiteral("allkana"))->setChecked(true);
    QTest::mouseClick(draw.findChild<QWidget *>(QStringLiteral("SPStart")), Qt::LeftButton);
    f.scheduler.runFor(10200);
    QCOMPARE(study.fontSlot().current()->fileName(), "hiralib2.pack");
    QVERIFY(f.dialogs.shown().isEmpty());

    draw.close();
    QVERIFY(!draw.isTestRunning());
    QVERIFY(study.isVisible());
    QCOMPARE(study.state().row, 2);
    QCOMPARE(study.state().column, 1);
    QCOMPARE(f.shown(), (PictureId{1, 6, 0}));
    QCOMPARE(study.fontSlot().current()->fileName(), "hiralib1.pack");
    QCOMPARE(f.scheduler.pendingCount(), 0);
}

void DrawStudyTest::voiceFailureLeavesTheStudyWindowOpen()
{
    StudyFixture f;
    TForm1 &study = f.start();
    QVERIFY(study.state().audioOn);
    TFormDraw draw(f.services, study);
    StudyWindows windows;
    windows.drawing = &draw;
    study.setWindows(windows);
    // The packs directory loses its voices while the program runs.
    const QString packs = f.services.packsDir;
    f.services.packsDir = packs + "/none";
    study.findChild<QAction *>(QStringLiteral("DrawingTest1"))->trigger();
    QTest::mouseClick(draw.findChild<QWidget *>(QStringLiteral("SPStart")), Qt::LeftButton);
    f.scheduler.runFor(60000);
    QVERIFY(f.dialogs.shown().isEmpty());
    QVERIFY(f.sound.entries().isEmpty());
    QVERIFY(!f.ended);
    QVERIFY(draw.isTestRunning());
    QCOMPARE(draw.currentSlot(), 5);
    f.services.packsDir = packs;
    draw.close();
    QVERIFY(study.isVisible());
}

QTEST_MAIN(DrawStudyTest)
#include "draw_study_test.moc"

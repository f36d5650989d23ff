// The 2× pictures: on a screen of device pixel ratio 2, each window that
// draws kana pictures takes the pack's 200 × 200 picture and draws it at
// ratio 2 in its 100 × 100 box (the study window's display, the drawing
// test's answer, the about window's animation). The packs as built hold both sizes.
#include "about/about.h"
#include "quiz/drawing/answer_box.h"
#include "quiz/drawing/testing/draw_fixture.h"
#include "study/testing/study_fixture.h"

#include <QApplication>
#include <QTest>

namespace {
const QString kBuiltPacks = QStringLiteral(MIRAVEL_TEST_PACKS_DIR);

void verifyDoubleSize(const QImage &picture)
{
    QCOMPARE(picture.size(), QSize(200, 200));
    QCOMPARE(picture.devicePixelRatio(), 2.0);
    QCOMPARE(picture.deviceIndependentSize(), QSizeF(100, 100));
}
} // namespace

class PictureScaleTest : public QObject
{
    Q_OBJECT
private slots:
    void studyDisplay();
    void drawingAnswer();
    void aboutAnimation();
};

void PictureScaleTest::studyDisplay()
{
    StudyFixture f;
    f.services.packsDir = kBuiltPacks;
    TForm1 &form = f.start();
    QCOMPARE(form.devicePixelRatioF(), 2.0);
    verifyDoubleSize(form.displayImage());
}

void PictureScaleTest::drawingAnswer()
{
    DrawFixture f;
    f.services.packsDir = kBuiltPacks;
    TFormDraw &form = f.open();
    QCOMPARE(form.devicePixelRatioF(), 2.0);
    f.tick("CheckTimer", false);
    f.click("SPStart");
    f.click("SBShow");
    verifyDoubleSize(f.widget<AnswerBox>("PaintBox")->picture());
}

void PictureScaleTest::aboutAnimation()
{
    StudyFixture f; // its services; no study window is started
    f.services.packsDir = kBuiltPacks;
    TFORMabout about(f.services);
    about.showModal();
    QCOMPARE(about.devicePixelRatioF(), 2.0);
    QVERIFY(f.scheduler.runUntil([&about] { return !about.aboutPicture().isNull(); }, 10000));
    verifyDoubleSize(about.aboutPicture());
    about.close();
}

int main(int argc, char *argv[])
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    PictureScaleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "picture_scale_test.moc"

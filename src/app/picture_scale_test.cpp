// The 2× pictures: on a screen of device pixel ratio 2, each window that
// draws kana pictures takes the pack's 200 × 200 picture and draws it at
// ratio 2 in its 100 × 100 box (the study window's display, the drawing
// test's answer, the about window's animation). The packs as built hold both sizes.
#include "about/about.h"
#include "platform/time/virtual_scheduler.h"
#include "platform/widgets/uhw_label.h"
#include "quiz/drawing/answer_box.h"
#include "quiz/drawing/testing/draw_fixture.h"
#include "study/testing/study_fixture.h"
#include "tables/table.h"
#include "widgets/practice_pad.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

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
    void padInkAtDeviceResolution();
    void smallPictures();
    void aboutLinkFace();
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

// The practice pad's ink is drawn at the screen's resolution and smooth:
// a slanted stroke has grey edge pixels and is four device pixels wide for a
// pen of 2, not a doubled jagged line.
void PictureScaleTest::padInkAtDeviceResolution()
{
    VirtualScheduler clock;
    PracticePad pad(clock, QSize(150, 150));
    pad.setPenWidth(2);
    pad.moveTo(QPoint(10, 20));
    pad.lineTo(QPoint(140, 90));
    const QImage &surface = pad.surface();
    QCOMPARE(surface.size(), QSize(300, 300));
    QCOMPARE(surface.devicePixelRatio(), 2.0);
    QCOMPARE(pad.sizeHint(), QSize(150, 150));
    int grey = 0;
    int black = 0;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x) {
            const int level = qGray(surface.pixel(x, y));
            black += level < 64;
            grey += level >= 64 && level < 224;
        }
    QVERIFY2(grey > 100, qPrintable(QString::number(grey)));
    // About 2 × 148 device pixels long and 4 wide.
    QVERIFY2(black > 800 && black < 1600, qPrintable(QString::number(black)));
}

// The row buttons' and the kana table's small pictures are the 2× ones,
// never the plain ones scaled up.
void PictureScaleTest::smallPictures()
{
    StudyFixture f;
    f.services.packsDir = kBuiltPacks;
    TForm1 &form = f.start();
    auto *row = form.findChild<QToolButton *>(QStringLiteral("SpeedButton1"));
    QVERIFY(row);
    QCOMPARE(row->icon().pixmap(QSize(16, 16), 2.0).size(), QSize(32, 32));

    TFormHiraganaTable table(form);
    table.showModal();
    auto *cell = table.findChild<QToolButton *>(QStringLiteral("SpeedButton1"));
    QVERIFY(cell);
    QCOMPARE(cell->icon().pixmap(QSize(24, 24), 2.0).size(), QSize(48, 48));
    table.close();
}

// The about window's link line is drawn with the font's double-size face,
// not its plain pixels doubled.
void PictureScaleTest::aboutLinkFace()
{
    StudyFixture f;
    TFORMabout about(f.services);
    about.showModal();
    auto *link = about.findChild<TUhwLabel *>(QStringLiteral("UhwLabel1"));
    QVERIFY(link);
    const QImage shown = link->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown.devicePixelRatio(), 2.0);
    const QImage fine = link->uhwFont()
                            .render(link->text(), link->spacing(), link->colours(), 2)
                            .convertToFormat(QImage::Format_ARGB32);
    const int top = 2 * ((link->height() - link->uhwFont().height()) / 2);
    QCOMPARE(shown.copy(QRect(QPoint(0, top), fine.size())), fine.copy(fine.rect()));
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

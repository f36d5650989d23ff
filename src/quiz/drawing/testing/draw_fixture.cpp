/*
 * Builds a drawing test window on recording services and works it through its controls, found by
 * object name. Clicks, ticks, slider moves and mouse strokes go in; the answer picture, the romaji
 * and the pad's pixels are read back out.
 */
#include "quiz/drawing/testing/draw_fixture.h"

#include "platform/widgets/slide_bar.h"
#include "quiz/drawing/answer_box.h"
#include "widgets/practice_pad.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

DrawFixture::DrawFixture(const QStringList &missingPacks, const QStringList &damagedPacks)
    : services{scheduler, dialogs, sound, tones, help, web, QString()}
{
    // The initialiser leaves this path empty because m_packsDir is declared after services and
    // does not exist yet at that point.
    services.packsDir = StudyFixture::packsDirWith(m_packsDir, missingPacks, damagedPacks);
    m_form = std::make_unique<TFormDraw>(services, host);
    m_form->setSeedSource([] { return 1u; });
    m_form->setProgress(&progress);
}

DrawFixture::~DrawFixture()
{
    // The window must go before the services, host and progress record it was given. Being
    // declared last, m_form would also be destroyed first without this line.
    m_form.reset();
}

TFormDraw &DrawFixture::open()
{
    m_form->showModal();
    return *m_form;
}

void DrawFixture::click(const char *name)
{
    QTest::mouseClick(widget(name), Qt::LeftButton);
}

void DrawFixture::tick(const char *name, bool ticked)
{
    widget<QCheckBox>(name)->setChecked(ticked);
}

void DrawFixture::setSlider(const char *name, int position)
{
    widget<TSlideBar>(name)->setPosition(position);
}

PictureId DrawFixture::answer() const
{
    return StudyFixture::decode(widget<AnswerBox>("PaintBox")->picture());
}

QString DrawFixture::romaji() const
{
    return widget<QLabel>("Label1")->text();
}

PracticePad *DrawFixture::pad() const
{
    return widget<PracticePad>("PaintBoxdrawpad");
}

bool DrawFixture::padIsBlank() const
{
    // RGB32 pixels read back with full alpha, as qRgb's do, so the comparison depends on colour
    // alone.
    const QImage image = pad()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

void DrawFixture::drawStroke(Qt::MouseButton button, QPoint from, QPoint to)
{
    PracticePad *p = pad();
    QTest::mousePress(p, button, {}, from);
    // The drag passes through the midpoint: from (10, 10) to (30, 20) it moves by way of (20, 15).
    QTest::mouseMove(p, (from + to) / 2);
    QTest::mouseMove(p, to);
    QTest::mouseRelease(p, button, {}, to);
}

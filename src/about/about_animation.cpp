// The about window's animation: one random hiragana after another, stroke by
// stroke, from the print-style font.
#include "about/about.h"

#include "about/picture_box.h"
#include "catalogue/resource_names.h"
#include "platform/dialogs/dialogs.h"
#include "platform/time/repeating_timer.h"
#include "platform/widgets/picture_scale.h"

using namespace KanaCatalogue;

// A cycle: the timer stops, a cell is drawn, and its frames 2 … N follow one
// frame delay apart; the timer starts again after the last, so the next
// cycle begins one interval after this one has ended. An empty cell draws
// nothing. Closing the window ends the cycle at once.
void TFORMabout::Timer1Timer()
{
    AnimateAboutKana();
}

void TFORMabout::AnimateAboutKana()
{
    Timer1->setEnabled(false);
    Timer1->setInterval(kCycleIntervalMs);
    const int cell = m_cellSource();
    if (cell < 1 || cell > kCells || isEmpty(cell)) {
        Timer1->setEnabled(true);
        return;
    }
    m_cycle = {cell, 2, lastFrame(cell, Syllabary::Hiragana)};
    scheduleFrame();
}

void TFORMabout::scheduleFrame()
{
    m_frameStep.schedule(kFrameDelayMs, [this] { whenFree([this] { drawFrame(); }); });
}

void TFORMabout::drawFrame()
{
    if (m_cycle.cell == 0)
        return;
    // Each frame opens the library afresh, releasing the one of the frame before.
    ResourceLibrary *library = m_library.load(
        m_services.packsDir,
        ResourceNames::fontLibrary(Syllabary::Hiragana, ResourceNames::KanaFont::Font2));
    if (!library) {
        endCycle();
        m_services.dialogs.error(this, tr("Failed to load Hiragana support DLL "));
        close();
        return;
    }
    QImage picture = library->picture(
        ResourceNames::framePicture(romaji(m_cycle.cell), m_cycle.frame), pictureScale(*this));
    // A frame missing from the library draws nothing; the cycle goes on.
    if (!picture.isNull()) {
        picture.setDevicePixelRatio(picture.width() / 100.0);
        m_aboutPicture = picture;
        PaintBox1->setPicture(m_aboutPicture);
        PaintBox1->repaint();
        emit pictureChanged();
    }
    if (m_cycle.frame < m_cycle.lastFrame) {
        ++m_cycle.frame;
        scheduleFrame();
        return;
    }
    m_cycle = {};
    Timer1->setEnabled(true);
}

void TFORMabout::endCycle()
{
    m_frameStep.reset();
    m_cycle = {};
}

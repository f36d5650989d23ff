// Stroke animation and pronunciation.
#include "study/main_form.h"

#include "platform/dialogs/dialogs.h"
#include "platform/sound/sound_player.h"
#include "platform/widgets/picture_scale.h"

#include <QAction>

using namespace KanaCatalogue;

namespace {
// A frame step that runs at most this much after its time (the timer's
// granularity, a busy moment) is on time: the frame after it keeps to the
// frame delay counted from when this one was due.
constexpr double kOnTimeMs = 50;
} // namespace

// The animation shows frames 2 … N of the selected kana, one every frame
// delay, each taken from the kana selected at that moment. A second click
// while one runs starts a whole second animation; the first waits and then
// goes on with its remaining frames, at once if its frame is already due.
void TForm1::ImageAnimateClick()
{
    const GridCell cell = m_state.cell();
    if (isEmpty(cell) || m_fontFailed)
        return;
    const int last = lastFrame(cell, m_state.syllabary);
    if (last < 2)
        return;
    // The running animation's pending frame is replaced by the new one's.
    m_animations.push_back({2, last, m_services.scheduler.nowMs() + kFrameDelayMs});
    scheduleAnimationStep();
}

void TForm1::scheduleAnimationStep()
{
    Animation &current = m_animations.back();
    const double delay = std::max(0.0, current.dueMs - m_services.scheduler.nowMs());
    m_animationStep.schedule(delay, [this] { animationStep(); });
}

void TForm1::animationStep()
{
    Animation &current = m_animations.back();
    const int frame = current.frame;
    // Frames keep to the frame delay between them, however long a frame takes
    // to show; a step that ran long after its time (it waited for a second
    // animation) counts the delay afresh from now.
    const double now = m_services.scheduler.nowMs();
    const double nextDueMs =
        (now - current.dueMs <= kOnTimeMs ? current.dueMs : now) + kFrameDelayMs;
    const QString name = ResourceNames::framePicture(romaji(m_state.cell()), frame);
    ResourceLibrary *library = loadFontLibrary();
    if (!library) {
        // The window is closing: no frame is left to show.
        m_animations.clear();
        finishIfIdle();
        return;
    }
    setDisplayImage(library->picture(name, pictureScale(*this)));

    if (frame < m_animations.back().lastFrame) {
        m_animations.back().frame = frame + 1;
        m_animations.back().dueMs = nextDueMs;
        scheduleAnimationStep();
        return;
    }
    m_animations.pop_back();
    if (!m_animations.empty())
        scheduleAnimationStep();
    else
        finishIfIdle();
}

void TForm1::ImageAudioClick()
{
    ResourceLibrary *voices = m_voiceSlot.load(m_services.packsDir, m_state.voiceLibrary());
    if (!voices) {
        m_services.dialogs.error(this, QStringLiteral("Failed to load Audio support DLL "));
        close();
        return;
    }
    if (!m_state.audioOn)
        return;
    m_services.sound.play(*voices, m_state.soundName);
}

void TForm1::Male1Click()
{
    m_state.voice = ResourceNames::Voice::Male;
    updateVoiceViews();
}

void TForm1::Female1Click()
{
    m_state.voice = ResourceNames::Voice::Female;
    updateVoiceViews();
}

void TForm1::updateVoiceViews()
{
    // The mixed voice, chosen at every start, has no item of its own.
    Male1->setChecked(m_state.voice == ResourceNames::Voice::Male);
    Female1->setChecked(m_state.voice == ResourceNames::Voice::Female);
}

void TForm1::AudioOff1Click()
{
    m_state.audioOn = !m_state.audioOn;
    updateAudioViews();
}

void TForm1::updateAudioViews()
{
    AudioOff1->setText(m_state.audioOn ? QStringLiteral("Audio Off") : QStringLiteral("Audio On"));
}

// The recognition test's opening steps, options, control layouts, Stop and closing.
#include "quiz/recognition/testr.h"

#include "platform/services.h"
#include "platform/sound/sound_player.h"
#include "platform/time/repeating_timer.h"
#include "platform/tones/tones.h"
#include "platform/widgets/click_label.h"
#include "platform/widgets/form_parts.h"
#include "platform/widgets/read_only_box.h"
#include "platform/widgets/rx_speed_button.h"
#include "platform/widgets/slide_bar.h"
#include "quiz/recognition/recognition_colours.h"
#include "study_host/study_host.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

void TFormRecognize::FormActivate()
{
    offerOption(CheckAudio, LabelAudio, m_host.state().audioOn);
    m_random.reseed();
    noincorrect->setText(QStringLiteral("0"));
    nocorrect->setText(QStringLiteral("0"));
    Panel1->setEnabled(false);
    m_questionNo = 0;
    // What the first question would make on its way (the sound output, the
    // voice library), made now: no Start waits for it.
    m_services.sound.prepare();
    m_services.tones.prepare();
    if (m_host.state().audioOn)
        m_voiceSlot.load(m_services.packsDir, m_host.state().voiceLibrary());
}

void TFormRecognize::Exit1Click()
{
    close();
}

void TFormRecognize::formClose()
{
    SPStopClick();
}

void TFormRecognize::SPStopClick()
{
    // Whatever step is under way is abandoned; a cell that was to flash ends red.
    m_step.reset();
    m_session.end(false);
    if (m_flashCell)
        m_cells[m_flashCell]->setMark(Mark::Wrong);
    m_flashCell = 0;
    m_running = false;
    m_asking = false;
    showOptionsLayout();
    Timer1->setEnabled(false);
    setPromptColour(RecognitionColours::kSilver);
    m_questionNo = 0;
}

void TFormRecognize::showTestLayout()
{
    OptionBox971->setEnabled(false);
    allkana->setEnabled(false);
    CheckAudio->hide();
    LabelAudio->hide();
    CheckTimer->setEnabled(false);
    const bool audioOn = m_host.state().audioOn;
    // Audio-only mode: the sound alone names the kana.
    if (CheckAudio->isChecked() && audioOn) {
        NextKana2->hide();
        SBSound2->show();
    }
    // The focus stays on Start/Stop: Space or Return stops the test.
    const bool focused = focusWidget() == SPStart;
    SPStop->show();
    if (focused)
        SPStop->setFocus();
    SPStart->hide();
    if (!CheckAudio->isChecked() && audioOn)
        SBSound->show();
    RxSlider1->setEnabled(false);
    RxSLider2->setEnabled(false);
}

void TFormRecognize::showOptionsLayout()
{
    TestTimer->setEnabled(false);
    Panel1->setEnabled(false);
    NextKana2->setText(QStringLiteral("<<>>"));
    NextKana2->adjustSize();
    NextKana2->show();
    // The speed slider is enabled even while the time limit is off.
    RxSLider2->setEnabled(true);
    RxSlider1->setEnabled(true);
    const bool focused = focusWidget() == SPStop;
    SPStart->show();
    if (focused)
        SPStart->setFocus();
    SBSound->hide();
    SBSound2->hide();
    SPStop->hide();
    OptionBox971->setEnabled(true);
    allkana->setEnabled(true);
    const bool audioOn = m_host.state().audioOn;
    CheckAudio->setVisible(audioOn);
    LabelAudio->setVisible(audioOn);
    CheckTimer->setEnabled(true);
}

void TFormRecognize::setPromptColour(const QColor &colour)
{
    QPalette palette = PanelKana->palette();
    palette.setColor(QPalette::Window, colour);
    PanelKana->setPalette(palette);
}

void TFormRecognize::RxSlider1Change(int position)
{
    Edit1->setText(QString::number(position));
}

void TFormRecognize::RxSLider2Change(int position)
{
    Edit2->setText(QString::number(position));
}

void TFormRecognize::CheckTimerClick()
{
    if (CheckTimer->isChecked()) {
        LabelTimer->setText(tr("Timer Speed"));
        RxSlider1->setEnabled(true);
        Edit1->setText(QString::number(RxSlider1->position()));
    } else {
        LabelTimer->setText(tr("Timer OFF"));
        RxSlider1->setEnabled(false);
        Edit1->clear();
    }
    LabelTimer->adjustSize();
}

// A caption click acts as a click on its box, and only while the box takes
// clicks: click() does nothing on a disabled box.
void TFormRecognize::LabelTimerClick()
{
    CheckTimer->click();
}

void TFormRecognize::Label1Click()
{
    allkana->click();
}

void TFormRecognize::LabelAudioClick()
{
    CheckAudio->click();
}

void TFormRecognize::allkanaClick()
{
    // Edit1 gives the focus up at once, so no control keeps it.
    Edit1->setFocus();
}

void TFormRecognize::Hiragana1Click()
{
    OptionBox971->setText(tr("Hiragana"));
}

void TFormRecognize::Katakana1Click()
{
    OptionBox971->setText(tr("Katakana"));
}

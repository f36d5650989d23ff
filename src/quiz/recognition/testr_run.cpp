// The recognition test's run: Start, the questions, the time limit, judging,
// the flash of a wrong answer, the score and the end. Every wait is one
// scheduled step, which Stop and closing cancel.
#include "quiz/recognition/testr.h"

#include "builtin/builtin_pictures.h"
#include "catalogue/resource_names.h"
#include "platform/services.h"
#include "platform/sound/sound_player.h"
#include "platform/time/repeating_timer.h"
#include "platform/tones/tones.h"
#include "platform/widgets/picture_scale.h"
#include "platform/widgets/read_only_box.h"
#include "platform/widgets/rx_speed_button.h"
#include "platform/widgets/slide_bar.h"
#include "quiz/core/time_limit.h"
#include "quiz/recognition/recognition_colours.h"
#include "study_host/study_host.h"

#include <QCheckBox>
#include <QLabel>

void TFormRecognize::SPStartClick()
{
    if (m_running)
        return;
    for (int k = 1; k <= AnswerGrid::kCells; ++k)
        m_cells[k]->setMark(Mark::Unmarked);
    showTestLayout();
    nocorrect->setText(QStringLiteral("0"));
    noincorrect->setText(QStringLiteral("0"));
    TestTimer->setEnabled(false);
    m_running = true;
    m_flashCell = 0;
    m_session.begin(testOptions());
    const int poolSize = allkana->isChecked() ? AnswerGrid::kFullPool : AnswerGrid::kBasePool;
    if (m_session.weakKana())
        fillWeakAnswerGrid(poolSize);
    else
        FillAnswerGrid(poolSize);
    // The filled grid is painted before the first question.
    m_step.schedule(kStartPauseMs, [this] { startAfterPause(); });
}

void TFormRecognize::startAfterPause()
{
    if (m_session.weakKana())
        drawWeakQuestionOrder();
    else
        m_grid.drawQuestionOrder(m_random);
    m_questionNo = 1;
    m_kanaInTest = RxSLider2->position();
    if (CheckTimer->isChecked())
        TestTimer->setInterval(timeLimitMs(RxSlider1->position()));
    PresentQuestion();
}

void TFormRecognize::FillAnswerGrid(int poolSize)
{
    m_grid.fill(poolSize, m_random,
                [this](int cell, std::string_view romaji) { LoadCellImage(cell, romaji); });
}

bool TFormRecognize::hiraganaChosen() const
{
    return OptionBox971->text() == tr("Hiragana");
}

void TFormRecognize::LoadCellImage(int cell, std::string_view romaji)
{
    const Syllabary syllabary = hiraganaChosen() ? Syllabary::Hiragana : Syllabary::Katakana;
    // A picture that is missing leaves the cell blank; it still takes part.
    m_cells[cell]->setPicture(
        builtInPicture(ResourceNames::kanaPicture(syllabary, romaji), pictureScale(*this)));
}

void TFormRecognize::PresentQuestion()
{
    m_questionRomaji = m_grid.question(m_questionNo);
    NextKana2->setText(promptText(m_questionRomaji));
    NextKana2->adjustSize();
    Panel1->setEnabled(true);
    m_asking = true;
    m_session.questionPut();
    // The sound first: whatever it takes on its way is not the learner's time.
    pronounce();
    if (CheckTimer->isChecked()) {
        // Each question has the full interval.
        TestTimer->setEnabled(false);
        TestTimer->setEnabled(true);
    }
}

void TFormRecognize::pronounce()
{
    const StudyState &state = m_host.state();
    if (!state.audioOn || m_questionRomaji.empty())
        return;
    // A voice library that does not open leaves the question silent; the
    // test goes on without a message while its time runs.
    if (ResourceLibrary *voices = m_voiceSlot.load(m_services.packsDir, state.voiceLibrary()))
        m_services.sound.play(*voices, ResourceNames::soundName(m_questionRomaji));
}

void TFormRecognize::SBSound2Click()
{
    if (m_running)
        pronounce();
}

void TFormRecognize::TestTimerTimer()
{
    if (!m_asking)
        return;
    Panel1->setEnabled(false);
    setPromptColour(RecognitionColours::kRed);
    JudgeAnswer(0);
}

void TFormRecognize::JudgeAnswer(int cell)
{
    // Answers count only while a question waits for one.
    if (!m_asking)
        return;
    m_asking = false;
    const int right = m_grid.cellOf(m_questionRomaji);
    Panel1->setEnabled(false);
    TestTimer->setEnabled(false);
    const bool isRight =
        cell >= 1 && cell <= AnswerGrid::kCells && m_grid.cellKana(cell) == m_questionRomaji;
    recordAnswer(cell, isRight);
    if (isRight) {
        m_cells[right]->setMark(Mark::Right);
        addOne(nocorrect);
        m_services.tones.play(Tones::RightAnswer);
        m_step.schedule(Tones::durationMs(Tones::RightAnswer),
                        [this] { startNextQuestionPause(); });
        return;
    }
    addOne(noincorrect);
    m_services.tones.play(Tones::WrongAnswer);
    m_flashCell = right;
    m_step.schedule(Tones::durationMs(Tones::WrongAnswer), [this] { beginFlash(); });
}

void TFormRecognize::addOne(ReadOnlyBox *counter)
{
    counter->setText(QString::number(counter->text().toInt() + 1));
}

void TFormRecognize::beginFlash()
{
    if (!m_flashCell) {
        startNextQuestionPause();
        return;
    }
    m_flashStartMs = m_services.scheduler.nowMs();
    m_flashSwitches = 0;
    m_cells[m_flashCell]->beginFlash();
    scheduleFlashStep();
}

// The face switches at whole multiples of the step from the flash's start,
// so the steps do not drift; the flash ends exactly kFlashMs after it began.
void TFormRecognize::scheduleFlashStep()
{
    const double now = m_services.scheduler.nowMs();
    const double nextSwitch = m_flashStartMs + (m_flashSwitches + 1) * kFlashStepMs;
    const double end = m_flashStartMs + kFlashMs;
    if (nextSwitch < end) {
        m_step.schedule(nextSwitch - now, [this] {
            m_cells[m_flashCell]->toggleFace();
            ++m_flashSwitches;
            scheduleFlashStep();
        });
        return;
    }
    m_step.schedule(end - now, [this] {
        m_cells[m_flashCell]->setMark(Mark::Wrong);
        m_flashCell = 0;
        startNextQuestionPause();
    });
}

void TFormRecognize::startNextQuestionPause()
{
    Timer1->setEnabled(true);
}

void TFormRecognize::Timer1Timer()
{
    Timer1->setEnabled(false);
    setPromptColour(RecognitionColours::kSilver);
    if (!m_running)
        return;
    ++m_questionNo;
    if (m_questionNo <= m_kanaInTest) {
        PresentQuestion();
        return;
    }
    // The end: the score stays in view, Start is offered again.
    m_running = false;
    m_session.end(true);
    showOptionsLayout();
}

QString TFormRecognize::currentRomaji() const
{
    return ResourceNames::text(m_questionRomaji);
}

QString TFormRecognize::cellKana(int cell) const
{
    return ResourceNames::text(m_grid.cellKana(cell));
}

TFormRecognize::Mark TFormRecognize::cellMark(int cell) const
{
    return cell >= 1 && cell <= AnswerGrid::kCells ? m_cells[cell]->mark() : Mark::Unmarked;
}

bool TFormRecognize::cellFaceShown(int cell) const
{
    return cell >= 1 && cell <= AnswerGrid::kCells && m_cells[cell]->faceShown();
}

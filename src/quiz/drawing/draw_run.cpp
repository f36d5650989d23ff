// The run of a drawing test: Start, the presentation of each kana, the reveal
// (by Timer1 after the reveal delay, or by Show Answer), the advance, the end
// with "ALL DONE", Stop and closing.
#include "quiz/drawing/draw.h"

#include "catalogue/resource_names.h"
#include "platform/services.h"
#include "platform/sound/sound_player.h"
#include "platform/time/repeating_timer.h"
#include "platform/widgets/click_label.h"
#include "platform/widgets/picture_scale.h"
#include "platform/widgets/rx_speed_button.h"
#include "platform/widgets/slide_bar.h"
#include "quiz/core/time_limit.h"
#include "quiz/drawing/answer_box.h"
#include "quiz/drawing/drawing_test_kana.h"
#include "strokecheck/stroke_checker.h"
#include "study_host/study_host.h"
#include "widgets/practice_pad.h"
#include "widgets/stroke_marks.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

int TFormDraw::kanaInTest() const
{
    return Edit2->text().toInt();
}

void TFormDraw::ChooseTestKana(int count)
{
    m_poolSize = DrawingTestKana::poolSize(allkana->isChecked());
    const Syllabary syllabary = testSyllabary();
    const std::vector<int> chosen = m_session.weakKana()
                                        ? chooseWeakKana(count)
                                        : DrawingTestKana::choose(count, m_poolSize, [this](int n) {
                                              return m_random.below(n) + 1;
                                          });
    // Slots past the count keep what a longer test left in them.
    for (int slot = 1; slot <= int(chosen.size()); ++slot) {
        const int k = chosen[slot - 1];
        m_testKana[slot] = ResourceNames::text(KanaCatalogue::testRomaji(k));
        m_answerFrame[slot] = DrawingTestKana::answerFrame(k, syllabary);
    }
}

void TFormDraw::SPStartClick()
{
    if (m_running)
        return;
    OptionBox971->setEnabled(false);
    allkana->setEnabled(false);
    CheckTimer->setEnabled(false);
    Panel3->hide();
    // The focus stays on Start/Stop: Space or Return stops the test.
    showStartStop(SPStop, SPStart);
    SliderSpeed->setEnabled(false);
    SliderKana->setEnabled(false);

    m_running = true;
    m_timerMode = CheckTimer->isChecked();
    // The study window cannot change the tick while this window is open.
    m_checking = m_host.state().checkStrokes;
    m_writtenRight = 0;
    m_lastCheck.reset();
    m_session.begin(testOptions());
    ChooseTestKana(kanaInTest());
    m_currentSlot = 1;
    // The answers' library, opened before the first reveal's clock starts.
    m_host.fontSlot().load(m_services.packsDir, m_testLibrary);
    Timer1->setInterval(timeLimitMs(SliderSpeed->position()));
    if (m_timerMode) {
        Timer1->setEnabled(true);
    } else {
        SBShow->setEnabled(true);
        SBShow->show();
    }
    // Neither the pad nor the answer box is cleared here; the label stays
    // hidden only while a test runs in audio-only mode.
    Label1->setText(m_testKana[1]);
    Label1->adjustSize();
    Label1->setVisible(!(CheckAudio->isChecked() && m_host.state().audioOn));
    m_session.questionPut();
    SBSoundClick();
    SBSound->setVisible(m_host.state().audioOn);
}

void TFormDraw::PresentKana()
{
    Label1->setText(m_testKana[m_currentSlot]);
    Label1->adjustSize();
    PaintBox->clear();
    m_session.questionPut();
    SBSoundClick();
}

void TFormDraw::SBSoundClick()
{
    // The pronunciation of the kana on show, while audio is on. A voice
    // library that does not open leaves the test silent and running.
    const StudyState &state = m_host.state();
    if (!state.audioOn || m_currentSlot < 1 || m_currentSlot > kMaxKana)
        return;
    if (ResourceLibrary *voices = m_voiceSlot.load(m_services.packsDir, state.voiceLibrary()))
        m_services.sound.play(*voices,
                              ResourceNames::soundName(m_testKana[m_currentSlot].toStdString()));
}

void TFormDraw::DrawAnswer()
{
    if (m_currentSlot < 1 || m_currentSlot > kMaxKana)
        return;
    // Through the font slot shared with the study window; a library or a
    // picture that is missing draws nothing, and the test goes on.
    ResourceLibrary *library = m_host.fontSlot().load(m_services.packsDir, m_testLibrary);
    if (!library)
        return;
    const QString name = ResourceNames::framePicture(m_testKana[m_currentSlot].toStdString(),
                                                     m_answerFrame[m_currentSlot]);
    QImage picture = library->picture(name, pictureScale(*this));
    if (picture.isNull())
        return;
    picture.setDevicePixelRatio(picture.width() / 100.0);
    PaintBox->draw(picture);
}

const StrokeChecker &TFormDraw::strokeChecker()
{
    if (!m_strokeChecker)
        m_strokeChecker = std::make_unique<StrokeChecker>();
    return *m_strokeChecker;
}

void TFormDraw::GradeDrawing()
{
    // The drawing on the pad as a whole, against the kana just revealed. It
    // is graded with the check off too; only the marks wait for the tick.
    m_lastCheck.reset();
    if (m_currentSlot < 1 || m_currentSlot > kMaxKana)
        return;
    QList<Polyline> strokes;
    for (const DrawnStroke &stroke : PaintBoxdrawpad->strokes())
        strokes << stroke.points;
    DrawingCheck check = strokeChecker().checkDrawing(strokes, QRectF(PaintBoxdrawpad->rect()),
                                                      testSyllabary(), m_testKana[m_currentSlot]);
    if (!check.known)
        return;
    if (check.verdict != Verdict::Fail)
        ++m_writtenRight;
    if (m_checking)
        PaintBoxdrawpad->showMarks(StrokeMarks::forDrawing(check));
    m_lastCheck = std::make_unique<DrawingCheck>(std::move(check));
}

void TFormDraw::Timer1Timer()
{
    DrawAnswer();
    // The answer's time in view starts with the reveal; grading and
    // recording take theirs from it, not from the next kana's.
    Timer2->setEnabled(true);
    Timer1->setEnabled(false);
    GradeDrawing();
    recordDrawing();
}

void TFormDraw::Timer2Timer()
{
    Timer2->setEnabled(false);
    AdvanceSlot();
}

void TFormDraw::SBShowClick()
{
    // One reveal at a time: a press during the pause of an earlier one is ignored.
    if (!m_running || m_timerMode || m_revealPause.isPending())
        return;
    DrawAnswer();
    GradeDrawing();
    recordDrawing();
    SBShow->setEnabled(false);
    m_revealPause.schedule(kRevealPauseMs, [this] {
        SBShow->setEnabled(true);
        AdvanceSlot();
    });
}

void TFormDraw::AdvanceSlot()
{
    ++m_currentSlot;
    clearPad();
    if (m_currentSlot <= kanaInTest()) {
        if (m_timerMode)
            Timer1->setEnabled(true);
        PresentKana();
    } else {
        FinishTest();
    }
}

void TFormDraw::FinishTest()
{
    PaintBox->clear();
    SBShow->hide();
    showStartStop(SPStart, SPStop);
    SBSound->hide();
    showBanner();
    SliderSpeed->setEnabled(CheckTimer->isChecked());
    CheckTimer->setEnabled(true);
    SliderKana->setEnabled(true);
    OptionBox971->setEnabled(true);
    allkana->setEnabled(true);
    m_running = false;
    m_session.end(true);
}

void TFormDraw::showBanner()
{
    // With the stroke check, "ALL DONE" moves up for the count under it.
    if (m_checking)
        Panel3Count->setText(
            QStringLiteral("%1 of %2 written right").arg(m_writtenRight).arg(kanaInTest()));
    Panel3Count->setVisible(m_checking);
    Panel3->setAlignment(m_checking ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignCenter);
    Panel3->setMargin(m_checking ? 12 : 0);
    Panel3->show();
}

void TFormDraw::SPStopClick()
{
    m_session.end(false);
    OptionBox971->setEnabled(true);
    allkana->setEnabled(true);
    SliderSpeed->setEnabled(CheckTimer->isChecked());
    SliderKana->setEnabled(true);
    CheckTimer->setEnabled(true);
    Timer1->setEnabled(false);
    Timer2->setEnabled(false);
    // A reveal pause under way is abandoned: nothing follows it.
    m_revealPause.reset();
    SBShow->setEnabled(true);
    PaintBox->clear();
    SBSound->hide();
    Panel3->hide();
    SBShow->hide();
    showStartStop(SPStart, SPStop);
    m_running = false;
}

void TFormDraw::showStartStop(QPushButton *shown, QPushButton *hidden)
{
    const bool focused = focusWidget() == hidden;
    shown->show();
    if (focused)
        shown->setFocus();
    hidden->hide();
}

void TFormDraw::formClose()
{
    // Every way of closing stops the test, whether one runs or not.
    SPStopClick();
    m_lastPosition = pos();
}

#pragma once

#include "catalogue/kana_catalogue.h"
#include "platform/random/random_numbers.h"
#include "platform/resources/resource_library.h"
#include "platform/time/pending_step.h"
#include "platform/widgets/modal_form.h"
#include "quiz/core/test_session.h"

#include <QPoint>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct Services;
class StudyHost;
class ProgressRecorder;
class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class AnswerBox;
class ClickLabel;
class PracticePad;
class StrokeChecker;
struct DrawingCheck;
class RepeatingTimer;
class TRxSpeedButton;
class TSlideBar;

// The drawing test (module draw): the window names a kana by its romaji (or
// by its sound alone), the learner draws it on the pad, and the complete
// character appears in the answer box after the reveal delay or on Show
// Answer; then pad and box clear and the next kana is named, until the
// banner "ALL DONE". Created once; the options stay from one opening to the
// next.
class TFormDraw : public ModalForm
{
    Q_OBJECT
public:
    static constexpr int kMaxKana = 25;
    static constexpr double kAnswerTimeMs = 2300;    // an answer in view in timer mode
    static constexpr double kRevealPauseMs = 3998.6; // an answer in view in manual mode

    TFormDraw(Services &services, StudyHost &host, QWidget *parent = nullptr);
    ~TFormDraw() override;

    // What the test holds, for its tests: slots are 1-based.
    QString testLibrary() const { return m_testLibrary; }
    QString testKana(int slot) const;
    int answerFrame(int slot) const;
    int currentSlot() const { return m_currentSlot; }
    int poolSize() const { return m_poolSize; }
    bool isTestRunning() const { return m_running; }
    bool isRevealPauseRunning() const { return m_revealPause.isPending(); }
    bool penDown() const { return m_penDown; }
    // The drawings of the test under way (or the last one) graded right so
    // far. Every drawing is graded at its reveal; the marks and the count
    // are shown only with the stroke check on.
    int writtenRight() const { return m_writtenRight; }
    // The grade of the drawing revealed last in this test; nullptr before the
    // first reveal or when the kana has no stroke model.
    const DrawingCheck *lastDrawingCheck() const { return m_lastCheck.get(); }
    // The progress record told of each test and each kana revealed with its
    // grade, and read by "Practise Weak Kana"; none unless set.
    void setProgress(ProgressRecorder *progress) { m_session.setRecorder(progress); }
    // The seed taken at each opening; the clock unless a test sets its own.
    void setSeedSource(RandomNumbers::SeedSource seeds)
    {
        m_random.setSeedSource(std::move(seeds));
    }

public slots:
    // Opening, options and pad.
    void FormActivate();
    void Hiragana1Click();
    void Katakana1Click();
    void SliderKanaChange(int position);
    void SliderSpeedChange(int position);
    void CheckTimerClick();
    void Label2Click();
    void Label4Click();
    void LabelAudioClick();
    void Edit2Enter();
    void Edit2Exit();
    void PaintBoxdrawpadMouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, QPoint pos);
    void PaintBoxdrawpadMouseMove(QPoint pos);
    void PaintBoxdrawpadMouseUp();
    void PaintBoxdrawpadDblClick();
    void SpeedButton2Click();

    // The run of a test.
    void SPStartClick();
    void SPStopClick();
    void SBShowClick();
    void SBSoundClick();
    void Timer1Timer();
    void Timer2Timer();
    void Exit1Click();

protected:
    void formClose() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void createOptions(QWidget *client);
    void createMenus();

    // Operations of the run.
    void ChooseTestKana(int count);
    // "Practise Weak Kana": count different list numbers weighted towards weak kana.
    std::vector<int> chooseWeakKana(int count);
    void DrawAnswer();
    void PresentKana();
    void AdvanceSlot();
    void FinishTest();
    void GradeDrawing();
    void showBanner();
    // Start or Stop in place of the other, with the focus if the other had it.
    void showStartStop(QPushButton *shown, QPushButton *hidden);
    void clearPad();
    Syllabary testSyllabary() const;
    int kanaInTest() const;
    // The answers' library opened and checked now, off any timed path.
    void readyAnswerLibrary();

    // The options of a test, as the controls show them at its Start.
    TestOptions testOptions() const;
    void recordDrawing();

    Services &m_services;
    StudyHost &m_host;
    LibrarySlot m_voiceSlot; // the voice library the pronunciations come from
    RandomNumbers m_random;
    std::optional<QPoint> m_lastPosition; // where the window was when it last closed

    // Window state.
    QString m_testLibrary;
    int m_poolSize = 0;
    std::array<QString, kMaxKana + 1> m_testKana{}; // slots 1 … 25
    std::array<int, kMaxKana + 1> m_answerFrame{};
    int m_currentSlot = 0;
    bool m_penDown = false;

    // The test under way: its modes are fixed at Start. Stop and closing
    // cancel a reveal pause under way.
    bool m_running = false;
    bool m_timerMode = false;
    PendingStep m_revealPause;
    // The stroke check, on for a test when "Check My Strokes" was ticked at its Start.
    // Made at its first use: the stroke data is read then, not at start-up.
    std::unique_ptr<StrokeChecker> m_strokeChecker;
    std::unique_ptr<DrawingCheck> m_lastCheck;
    const StrokeChecker &strokeChecker();
    bool m_checking = false;
    int m_writtenRight = 0;

    TestSession m_session; // the test as the progress record sees it

    // Controls, named as the window's layout names them.
    QFrame *Bevel3 = nullptr;
    QFrame *Panel1 = nullptr;
    PracticePad *PaintBoxdrawpad = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    QToolButton *SBShow = nullptr;
    QToolButton *SBSound = nullptr;
    QFrame *Panel2 = nullptr;
    QLabel *Label1 = nullptr;
    AnswerBox *PaintBox = nullptr;
    QLabel *Panel3 = nullptr;
    QLabel *Panel3Count = nullptr; // under "ALL DONE": the drawings written right
    TRxSpeedButton *OptionBox971 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Hiragana1 = nullptr;
    QAction *Katakana1 = nullptr;
    QCheckBox *allkana = nullptr;
    ClickLabel *Label4 = nullptr;
    QPushButton *SPStart = nullptr;
    QPushButton *SPStop = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *Edit2 = nullptr;
    TSlideBar *SliderKana = nullptr;
    QCheckBox *CheckTimer = nullptr;
    ClickLabel *Label2 = nullptr;
    QLabel *LabelTimer = nullptr;
    TSlideBar *SliderSpeed = nullptr;
    QCheckBox *CheckAudio = nullptr;
    ClickLabel *LabelAudio = nullptr;
    RepeatingTimer *Timer1 = nullptr;
    RepeatingTimer *Timer2 = nullptr;
    QAction *Exit1 = nullptr;
};

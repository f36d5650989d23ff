#pragma once

#include "platform/random/random_numbers.h"
#include "platform/resources/resource_library.h"
#include "platform/time/pending_step.h"
#include "platform/widgets/modal_form.h"
#include "quiz/core/test_session.h"
#include "quiz/recognition/answer_cell.h"
#include "quiz/recognition/answer_grid.h"

#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class ClickLabel;
class ReadOnlyBox;
class RepeatingTimer;
class StudyHost;
class ProgressRecorder;
class TRxSpeedButton;
class TSlideBar;
struct Services;

// The recognition test (module testr): a 5 × 5 grid of kana pictures; the
// test names one by its romaji, or by its sound alone, and the learner
// clicks it, against a time limit, with right and wrong answers counted.
// Created once, it keeps its options and its last grid between openings.
class TFormRecognize : public ModalForm
{
    Q_OBJECT
public:
    static constexpr QSize kClientSize{386, 293};
    static constexpr double kStartPauseMs = 849.7; // from Start to the first question
    static constexpr double kFlashMs = 849.7;      // the right cell's flash after a wrong answer
    static constexpr double kFlashStepMs = 49.98;  // between two switches of the flashing face
    static constexpr double kNextQuestionMs = 700; // Timer1: from an answer to the next question
    using Mark = AnswerCell::Mark;

    TFormRecognize(Services &services, StudyHost &host, QWidget *parent = nullptr);
    ~TFormRecognize() override;

    // Where the random draws take their seed at each opening; the clock unless set.
    void setSeedSource(RandomNumbers::SeedSource seeds);
    // The progress record told of each test and each judged answer, and read
    // by "Practise Weak Kana"; none unless set.
    void setProgress(ProgressRecorder *progress) { m_session.setRecorder(progress); }

    // The run as it stands.
    int questionNo() const { return m_questionNo; } // 0: none; N + 1: ended
    int kanaInTest() const { return m_kanaInTest; }
    bool isTestRunning() const { return m_running; } // from Start until the end or Stop
    bool isAsking() const { return m_asking; }       // a question waits for its answer
    QString currentRomaji() const;
    QString cellKana(int cell) const; // 1 … 25
    Mark cellMark(int cell) const;
    bool cellFaceShown(int cell) const;

public slots:
    // Opening, options and the two layouts.
    void FormActivate();
    void Exit1Click();
    void SPStopClick();
    void RxSlider1Change(int position);
    void RxSLider2Change(int position);
    void CheckTimerClick();
    void LabelTimerClick();
    void Label1Click();
    void LabelAudioClick();
    void allkanaClick();
    void Hiragana1Click();
    void Katakana1Click();

    // The run.
    void SPStartClick();
    void Timer1Timer();
    void TestTimerTimer();
    void SBSound2Click();

    // The 25 cells, as the grid names them.
    void Btn1Click();
    void Btn2Click();
    void Btn3Click();
    void Btn4Click();
    void Btn5Click();
    void btn6Click();
    void btn7Click();
    void btn8Click();
    void btn9Click();
    void btn10Click();
    void btn11Click();
    void btn12Click();
    void btn13Click();
    void btn14Click();
    void btn15Click();
    void btn16Click();
    void btn17Click();
    void btn18Click();
    void btn19Click();
    void btn20Click();
    void btn21Click();
    void btn22Click();
    void btn23Click();
    void btn24Click();
    void btn25Click();

protected:
    void formClose() override;
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void createOptions(QWidget *client);
    void createGrid(QWidget *client);
    void createMenus();

    // The control layouts.
    void showTestLayout();
    void showOptionsLayout();
    void setPromptColour(const QColor &colour);

    // The grid and the questions.
    void FillAnswerGrid(int poolSize);
    // "Practise Weak Kana": the grid and the order weighted towards weak kana.
    void fillWeakAnswerGrid(int poolSize);
    void drawWeakQuestionOrder();
    void LoadCellImage(int cell, std::string_view romaji);
    bool hiraganaChosen() const;

    // The run's steps.
    void startAfterPause();
    void PresentQuestion();
    void JudgeAnswer(int cell);
    void beginFlash();
    void scheduleFlashStep();
    void startNextQuestionPause();
    void pronounce();
    void addOne(ReadOnlyBox *counter);

    // The options of a run, as the controls show them at its Start.
    TestOptions testOptions() const;
    void recordAnswer(int cell, bool right);

    Services &m_services;
    StudyHost &m_host;
    RandomNumbers m_random;
    AnswerGrid m_grid;
    LibrarySlot m_voiceSlot; // the voice library of the last pronunciation

    int m_questionNo = 0;
    int m_kanaInTest = 0;
    std::string_view m_questionRomaji; // the romaji of the question under way
    bool m_running = false;
    bool m_asking = false;
    int m_flashCell = 0; // the right cell of a wrong answer until it is marked wrong
    double m_flashStartMs = 0;
    int m_flashSwitches = 0;
    PendingStep m_step; // the run's one waiting step; Stop and closing cancel it

    TestSession m_session; // the run as the progress record sees it

    // Controls, named as the window's layout names them.
    QFrame *Bevel2 = nullptr;
    QFrame *Panel1 = nullptr;
    std::array<AnswerCell *, AnswerGrid::kCells + 1> m_cells{}; // Panela1 … Panela25, slot 0 unused
    QFrame *PanelKana = nullptr;
    QLabel *NextKana2 = nullptr;
    TRxSpeedButton *SBSound2 = nullptr;
    QPushButton *SPStart = nullptr;
    QPushButton *SPStop = nullptr;
    QCheckBox *CheckTimer = nullptr;
    ClickLabel *LabelTimer = nullptr;
    TSlideBar *RxSlider1 = nullptr;
    ReadOnlyBox *Edit1 = nullptr;
    QLabel *Label2 = nullptr;
    TSlideBar *RxSLider2 = nullptr;
    ReadOnlyBox *Edit2 = nullptr;
    TRxSpeedButton *OptionBox971 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Hiragana1 = nullptr;
    QAction *Katakana1 = nullptr;
    QCheckBox *allkana = nullptr;
    ClickLabel *Label1 = nullptr;
    QCheckBox *CheckAudio = nullptr;
    ClickLabel *LabelAudio = nullptr;
    TRxSpeedButton *SBSound = nullptr;
    QLabel *Label3 = nullptr;
    ReadOnlyBox *nocorrect = nullptr;
    QLabel *Label4 = nullptr;
    ReadOnlyBox *noincorrect = nullptr;
    RepeatingTimer *Timer1 = nullptr;
    RepeatingTimer *TestTimer = nullptr;
    QAction *Exit1 = nullptr;
};

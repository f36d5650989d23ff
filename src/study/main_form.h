#pragma once

#include "platform/resources/resource_library.h"
#include "platform/services.h"
#include "platform/time/pending_step.h"
#include "platform/widgets/form_ref.h"
#include "study_host/study_host.h"
#include "study_host/study_state.h"

#include <QColor>
#include <QImage>
#include <QMainWindow>
#include <QRect>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class KanaDisplay;
class PracticePad;
class PadCheck;
class StrokeChecker;
class TAHMLed;
class TSlideBar;
class ToolImage;
class ModalForm;

// The windows the study window opens, each made at its first opening or
// before; each may be missing (its menu item and tool are then disabled).
struct StudyWindows
{
    FormRef about;       // TFORMabout
    FormRef kanaTable;   // TFormHiraganaTable
    FormRef recognition; // TFormRecognize
    FormRef drawing;     // TFormDraw
    FormRef yooOnTable;  // TFormHiraganaTable2
};

// The study window, the program's main window: one row of the kana grid as
// five buttons, the selected kana large with its romaji, the stroke
// animation, the pronunciation, the practice pad and the menus.
class TForm1 : public QMainWindow, public StudyHost
{
    Q_OBJECT
public:
    static constexpr double kFrameDelayMs = 849.7; // between two frames of the stroke animation

    // settingsPath: the kana.ini the choices are read from at the start and
    // written to at the close.
    TForm1(Services &services, const QString &settingsPath, QWidget *parent = nullptr);
    ~TForm1() override;

    // The windows it opens, each made at its first opening.
    void setWindows(const StudyWindows &windows);
    // Shows the modeless Progress window beside the study window's frame,
    // clear of its title and menu bar (studyBand); Tests, Progress is
    // disabled until it is set.
    using ProgressOpener = std::function<void(const QRect &studyFrame, const QRect &studyBand)>;
    void setProgressWindow(ProgressOpener opener);
    // How many kana of a syllabary are due for review, to read and to write:
    // Tests, "Practise Weak Kana" says it when there are any, for the
    // syllabary in use, each time the menu opens.
    using DueCounter = std::function<int(Syllabary syllabary)>;
    void setDueCounter(DueCounter counter);

    // StudyHost: what the other windows are given.
    const StudyState &state() const override { return m_state; }
    void pickKana(GridCell cell) override;
    void selectKana(GridCell cell) override;
    LibrarySlot &fontSlot() override { return m_fontSlot; }
    LibrarySlot &voiceSlot() override { return m_voiceSlot; }
    QPoint windowPosition() const override { return frameGeometry().topLeft(); }

    QImage displayImage() const { return m_displayImage; }
    bool isAnimating() const { return !m_animations.empty(); }

signals:
    // A new picture is in the display (a selection or an animation frame).
    void displayChanged();
    // The study window has closed and nothing is left to finish: the program ends.
    void programEnded();

public slots:
    // Row selection and display.
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void ImageUpClick();
    void ImageDownClick();
    void BaseAlphabet1Click();
    void AllAlphabet1Click();
    void Led1Click();
    void FormActivate();

    // Stroke animation and pronunciation.
    void ImageAnimateClick();
    void ImageAudioClick();
    void Male1Click();
    void Female1Click();
    void AudioOff1Click();

    // Practice pad.
    void PaintBoxdrawpadMouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, QPoint pos);
    void PaintBoxdrawpadMouseMove(QPoint pos);
    void PaintBoxdrawpadMouseUp();
    void PaintBoxdrawpadDblClick();
    void BtnClearClick();
    void Image3Click();
    void SlideBar1Change(int position);
    void CheckMyStrokes1Click();

    // Menus.
    void Font11Click();
    void Font21Click();
    void Font12Click();
    void Font22Click();
    void ShowRomaji1Click();
    void Exit1Click();
    void HelpTopics1Click();

    // The other windows.
    void ImageTableLookupClick();
    void YooOnTable1Click();
    void Recognition1Click();
    void DrawingTest1Click();
    void AboutthisProgram1Click();
    void Progress1Click();
    void PractiseWeakKana1Click();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Around a window opened over this one: hidden while a test runs, shown
    // again afterwards; the activation steps (column 1 of the current row)
    // run when a modal window returns.
    void hideForModal();
    void showAfterModal();
    void modalReturned();

    struct Animation
    {
        int frame;     // the next frame to show
        int lastFrame; // fixed when the animation starts
        double dueMs;  // when the next frame is shown
    };

    // Row buttons and their pictures.
    void LoadRowGlyphs(int row);

    // Opens a window modally; `returned` runs after the activation steps once it has closed.
    void openModal(ModalForm *window, std::function<void()> returned);
    void updateWindowCommands();

    void createControls();
    void createToolBar(QWidget *client);
    void createMenus();
    void applySettings();
    void saveSettings();

    void selectColumn(int column);
    void clickRowButton(int column);
    void goToRow(int row);
    ResourceLibrary *loadFontLibrary();
    void reportFontFailure();
    void setDisplayImage(const QImage &image);

    void scheduleAnimationStep();
    void animationStep();
    void finishIfIdle();

    // The stroke check on the practice pad.
    void judgeLastStroke();
    void wipePad();
    void resetStrokeCheck();
    void followSelectionForStrokeCheck();
    void setStrokeNote(const QString &text, const QColor &colour);
    void updateCheckStrokesViews();

    void switchFont(Syllabary syllabary, ResourceNames::KanaFont font);
    void updateAlphabetViews();
    void updateFontViews();
    void updateRomajiViews();
    void updateAudioViews();
    void updateVoiceViews();
    void updateWeakKanaViews();

    Services &m_services;
    const QString m_settingsPath;
    StudyWindows m_windows;
    ProgressOpener m_progressOpener;
    DueCounter m_dueCounter;
    bool m_aboutShownBefore = false;
    StudyState m_state;
    LibrarySlot m_fontSlot;
    LibrarySlot m_voiceSlot;
    QImage m_displayImage;
    std::vector<Animation> m_animations; // the last one runs; the others wait for it
    PendingStep m_animationStep;         // the running animation's next frame
    bool m_fontFailed = false;           // the font library failure is reported once
    bool m_closed = false;
    bool m_activationArmed = true; // the first activation selects column 1
    bool m_iconGiven = false;      // the window icon is set after the first showing
    PendingStep m_activationStep;  // the activation waiting for the window to be shown
    // Made at its first use: the stroke data is read then, not at start-up.
    std::unique_ptr<StrokeChecker> m_strokeChecker;
    const StrokeChecker &strokeChecker();
    std::unique_ptr<PadCheck> m_padCheck; // the marks of the pad's strokes judged so far
    PadCheck &padCheck();
    QString m_checkedKana; // the kana the pad's strokes are judged against

    // Controls, named as the window's layout names them.
    std::array<QToolButton *, 5> m_speedButtons{};
    QFrame *Panel3 = nullptr;
    KanaDisplay *PaintBoxHiragana = nullptr;
    QPushButton *BtnClear = nullptr;
    QLabel *Label1 = nullptr;
    QFrame *Panel1 = nullptr;
    ToolImage *ImageAnimate = nullptr;
    ToolImage *Image3 = nullptr;
    ToolImage *ImageAudio = nullptr;
    ToolImage *ImageTableLookup = nullptr;
    TAHMLed *Led1 = nullptr;
    ToolImage *ImageDown = nullptr;
    ToolImage *ImageUp = nullptr;
    QFrame *Panel2 = nullptr;
    PracticePad *PaintBoxdrawpad = nullptr;
    TSlideBar *SlideBar1 = nullptr;
    QLabel *LabelStrokeNote = nullptr; // the stroke check's note, left of the pad

    // Menu items.
    QAction *Exit1 = nullptr;
    QMenu *Hiragana2 = nullptr;
    QMenu *KataKana2 = nullptr;
    QAction *Font11 = nullptr;
    QAction *Font21 = nullptr;
    QAction *Font12 = nullptr;
    QAction *Font22 = nullptr;
    QActionGroup *m_fontItems = nullptr; // Font11 … Font22: one is ticked
    QAction *Male1 = nullptr;
    QAction *Female1 = nullptr;
    QAction *BaseAlphabet1 = nullptr;
    QAction *AllAlphabet1 = nullptr;
    QAction *YooOnTable1 = nullptr;
    QAction *ShowRomaji1 = nullptr;
    QAction *AudioOff1 = nullptr;
    QAction *CheckMyStrokes1 = nullptr;
    QAction *Recognition1 = nullptr;
    QAction *DrawingTest1 = nullptr;
    QAction *Progress1 = nullptr;
    QAction *PractiseWeakKana1 = nullptr;
    QAction *HelpTopics1 = nullptr;
    QAction *AboutthisProgram1 = nullptr;
};

// The drawing test window: its controls, its opening, the options and the pad.
#include "quiz/drawing/draw.h"

#include "catalogue/resource_names.h"
#include "platform/services.h"
#include "platform/sound/sound_player.h"
#include "platform/time/repeating_timer.h"
#include "platform/widgets/click_label.h"
#include "platform/widgets/form_parts.h"
#include "platform/widgets/return_presses.h"
#include "platform/widgets/rx_speed_button.h"
#include "platform/widgets/slide_bar.h"
#include "platform/widgets/window_placement.h"
#include "quiz/drawing/answer_box.h"
#include "strokecheck/stroke_checker.h"
#include "study_host/study_host.h"
#include "widgets/practice_pad.h"
#include "widgets/tool_icons.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

namespace {
// The size of the area holding the controls. Everything is placed in it by fixed pixel
// coordinates, so a change here means checking the geometries below.
constexpr QSize kClientSize(292, 271);
// Handed to the pad at every opening in FormActivate.
constexpr int kPenWidth = 5;
const QColor kYellow(255, 255, 0);
const QColor kPanelColour(192, 192, 192);

// Text and background colours in every state, so a disabled control keeps
// them. The background is the window colour, or the field colour of an edit
// box (which children would otherwise inherit, hiding the check boxes).
enum class Fill
{
    // Changes the text colour alone; a background passed with it is ignored.
    None,
    // Also sets the Window colour and turns on background filling.
    Window,
    // For edit boxes: uses the Text and Base roles in place of WindowText and Window.
    Field
};

// Works on a copy of the widget's palette, changes the roles that the fill selects in all three
// colour groups, and sets the copy back. Roles it does not touch keep their present colours.
void setColours(QWidget *widget, QColor text, Fill fill = Fill::None, QColor background = {})
{
    QPalette palette = widget->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // A line edit draws its content with the Text role, while labels use WindowText. With the
        // wrong role the colour would have no visible effect.
        palette.setColor(group, fill == Fill::Field ? QPalette::Text : QPalette::WindowText, text);
        if (fill == Fill::Window)
            palette.setColor(group, QPalette::Window, background);
        if (fill == Fill::Field)
            palette.setColor(group, QPalette::Base, background);
    }
    widget->setPalette(palette);
    // A plain child widget does not paint its own Window colour unless this is on; the parent
    // would show through.
    if (fill == Fill::Window)
        widget->setAutoFillBackground(true);
}

// A white box with a lowered edge: the frames of the pad and of the answer.
QFrame *whiteBox(QWidget *parent, const char *name, QRect geometry)
{
    auto *frame = named(new QFrame(parent), name);
    frame->setGeometry(geometry);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(1);
    setColours(frame, Qt::black, Fill::Window, Qt::white);
    return frame;
}

// A white bold caption beside a check box.
ClickLabel *caption(QWidget *parent, const char *name, const QString &text, QPoint at)
{
    // The font is set before adjustSize, because the size is worked out from the text in the
    // current font. In the other order the bold text could be cut off.
    auto *label = named(new ClickLabel(text, parent), name);
    label->setFont(arialFont(11, true));
    setColours(label, Qt::white);
    label->move(at);
    label->adjustSize();
    return label;
}

QToolButton *speedButton(QWidget *parent, const char *name, QRect geometry)
{
    auto *button = named(new QToolButton(parent), name);
    button->setGeometry(geometry);
    button->setFocusPolicy(Qt::TabFocus); // reached by Tab; a click leaves the focus where it was
    button->setIconSize(QSize(16, 16));
    return button;
}
} // namespace

// The reveal pause and the session run on the same scheduler as the two timers below, so one clock
// drives the whole test and virtual time can replace it.
TFormDraw::TFormDraw(Services &services, StudyHost &host, QWidget *parent)
    : ModalForm(parent), m_services(services), m_host(host),
      m_revealPause(services.scheduler, this), m_session(TestKind::Drawing, services.scheduler)
{
    setObjectName(QStringLiteral("FormDraw"));
    setWindowTitle(tr("Kana Drawing Test"));
    setWindowIcon(ToolIcons::programIcon());
    // CustomizeWindowHint drops the default title bar buttons, so the wanted ones are listed one
    // by one. Maximize is left out, in keeping with the fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The controls must exist before the first opening, since FormActivate reads and changes them
    // without null checks.
    createControls();
    createMenus();
    m_testLibrary = ResourceNames::drawingTestLibrary(Syllabary::Hiragana);

    // Timer1 gets its callback here but no interval, whereas Timer2 has the fixed answer time of
    // 2300 ms from the start.
    Timer1 = named(new RepeatingTimer(m_services.scheduler, this), "Timer1");
    Timer1->setCallback([this] { Timer1Timer(); });
    Timer2 = named(new RepeatingTimer(
                       m_services.scheduler, kAnswerTimeMs, [this] { Timer2Timer(); }, this),
                   "Timer2");

    // Runs FormActivate at every opening, not just once, because the window is kept and shown
    // again.
    connect(this, &ModalForm::opened, this, &TFormDraw::FormActivate);

    // Ties the window to the size its layout asks for, so the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Takes the final size before centring, which needs the real width and height.
    adjustSize();
    // Centred on the screen at the first showing; later where it was last.
    centreOnScreen(this);
}

// Defined here and not in the header, where StrokeChecker and DrawingCheck are just declared: the
// unique_ptr members need the complete types to delete them.
TFormDraw::~TFormDraw() = default;

// Creation order matters: of overlapping siblings the later one lies on top, and the Tab order
// follows creation as well. Moving a block can hide a control or change the keyboard path.
void TFormDraw::createControls()
{
    QWidget *client = makeClientArea(this, kClientSize, kWindowNavy);
    // Child widgets inherit the palette, so white becomes the default text colour here; the white
    // boxes and the banner set black for themselves.
    setColours(client, Qt::white);

    Bevel3 = named(new QFrame(client), "Bevel3");
    Bevel3->setGeometry(0, 0, kClientSize.width(), 2);
    Bevel3->setFrameStyle(QFrame::HLine | QFrame::Raised);

    // The box is 109 by 107 and the pad 100 by 100 at (4, 3), which leaves 5 pixels at the right
    // and 4 at the bottom, so the sunken edge stays visible.
    Panel1 = whiteBox(client, "Panel1", QRect(8, 17, 109, 107));
    PaintBoxdrawpad =
        named(new PracticePad(m_services.scheduler, QSize(100, 100), Panel1), "PaintBoxdrawpad");
    PaintBoxdrawpad->move(4, 3);
    connect(PaintBoxdrawpad, &PracticePad::mouseDown, this, &TFormDraw::PaintBoxdrawpadMouseDown);
    connect(PaintBoxdrawpad, &PracticePad::mouseMove, this, &TFormDraw::PaintBoxdrawpadMouseMove);
    connect(PaintBoxdrawpad, &PracticePad::mouseUp, this, &TFormDraw::PaintBoxdrawpadMouseUp);
    connect(PaintBoxdrawpad, &PracticePad::doubleClicked, this,
            &TFormDraw::PaintBoxdrawpadDblClick);

    SpeedButton2 = speedButton(client, "SpeedButton2", QRect(120, 17, 17, 108));
    SpeedButton2->setAccessibleName(tr("Clear Box"));
    SpeedButton2->setToolTip(tr("Clear Box"));
    connect(SpeedButton2, &QToolButton::clicked, this, &TFormDraw::SpeedButton2Click);

    SBShow = speedButton(client, "SBShow", QRect(149, 16, 23, 25));
    SBShow->setAccessibleName(tr("Show Answer"));
    SBShow->setIcon(ToolIcons::lightBulb());
    SBShow->hide();
    connect(SBShow, &QToolButton::clicked, this, &TFormDraw::SBShowClick);

    // Never clickable: the test itself "presses" it for each kana.
    SBSound = speedButton(client, "SBSound", QRect(152, 103, 20, 20));
    SBSound->setAccessibleName(tr("Say the kana"));
    SBSound->setIcon(ToolIcons::speakerButton());
    SBSound->setEnabled(false);
    SBSound->hide();

    Panel2 = whiteBox(client, "Panel2", QRect(174, 17, 105, 106));
    Label1 = named(new QLabel(Panel2), "Label1");
    Label1->setFont(arialFont(35, false));
    setColours(Label1, Qt::black);
    Label1->move(21, 33);
    Label1->adjustSize();
    // Above the label, so an answer drawn on it covers the romaji.
    PaintBox = named(new AnswerBox(Panel2), "PaintBox");
    // Answers are painted unscaled, so a picture larger than 100 by 100 is cut off at the right
    // and bottom.
    PaintBox->setGeometry(2, 3, 100, 100);

    createOptions(client);

    // The banner lies over the middle of both boxes.
    Panel3 = named(new QLabel(tr("ALL DONE"), client), "Panel3");
    // It spans x 10 to 278 and y 24 to 97, across the pad's box (from x 8) and the answer's box
    // (up to x 279). Being created after both, it covers them.
    Panel3->setGeometry(10, 24, 268, 73);
    Panel3->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel3->setAlignment(Qt::AlignCenter);
    Panel3->setFont(arialFont(19, false));
    setColours(Panel3, Qt::black, Fill::Window, kPanelColour);
    Panel3->hide();
    // As a child of the banner it can be seen only together with it. Its own hide below lets the
    // banner appear without a count.
    Panel3Count = named(new QLabel(Panel3), "Panel3Count");
    Panel3Count->setGeometry(1, 44, 266, 20);
    Panel3Count->setAlignment(Qt::AlignCenter);
    Panel3Count->setFont(arialFont(13, false));
    setColours(Panel3Count, Qt::black);
    Panel3Count->hide();
}

void TFormDraw::createOptions(QWidget *client)
{
    // The button's text doubles as the stored choice: FormActivate compares it with the translated
    // "Hiragana" to pick the library. Both must go through the same tr() text.
    OptionBox971 = named(new TRxSpeedButton(client), "OptionBox971");
    OptionBox971->setGeometry(14, 136, 100, 25);
    OptionBox971->setAutoRaise(false);
    OptionBox971->setToolButtonStyle(Qt::ToolButtonTextOnly);
    OptionBox971->setText(tr("Hiragana"));
    PopupMenu1 = named(new QMenu(this), "PopupMenu1");
    Hiragana1 = named(PopupMenu1->addAction(tr("Hiragana")), "Hiragana1");
    Katakana1 = named(PopupMenu1->addAction(tr("Katakana")), "Katakana1");
    connect(Hiragana1, &QAction::triggered, this, &TFormDraw::Hiragana1Click);
    connect(Katakana1, &QAction::triggered, this, &TFormDraw::Katakana1Click);
    OptionBox971->setDropDownMenu(PopupMenu1);

    // The box itself has no text; the caption next to it is a separate label that passes its
    // clicks on through Label4Click.
    allkana = checkBox(client, "allkana", QRect(13, 162, 16, 16), false);
    allkana->setAccessibleName(tr("From All Kana"));
    Label4 = caption(client, "Label4", tr("From All Kana"), QPoint(31, 163));
    connect(Label4, &ClickLabel::clicked, this, &TFormDraw::Label4Click);

    SPStart = named(new QPushButton(tr("&Start Test"), client), "SPStart");
    SPStart->setGeometry(15, 198, 100, 25);
    connect(SPStart, &QPushButton::clicked, this, &TFormDraw::SPStartClick);
    SPStop = named(new QPushButton(tr("&Stop Test"), client), "SPStop");
    // The same place as Start: the two buttons take turns, so one of them must be hidden at any
    // time.
    SPStop->setGeometry(15, 198, 100, 25);
    SPStop->hide();
    connect(SPStop, &QPushButton::clicked, this, &TFormDraw::SPStopClick);
    pressOnReturn(SPStart);
    pressOnReturn(SPStop);

    Label3 = named(new QLabel(tr("Kana In Test"), client), "Label3");
    Label3->setFont(arialFont(11, true));
    setColours(Label3, Qt::white);
    Label3->move(175, 137);
    Label3->adjustSize();

    // Display only: it never takes the focus, shows no caret and takes no typing.
    Edit2 = named(new QLineEdit(QStringLiteral("25"), client), "Edit2");
    Edit2->setAccessibleName(tr("Kana In Test value"));
    Edit2->setGeometry(269, 137, 18, 18);
    Edit2->setFrame(false);
    Edit2->setTextMargins(0, 0, 0, 0);
    Edit2->setReadOnly(true);
    Edit2->setFocusPolicy(Qt::NoFocus);
    Edit2->setContextMenuPolicy(Qt::NoContextMenu);
    Edit2->setCursor(Qt::ArrowCursor);
    Edit2->setFont(arialFont(12, true));
    // The colours cover the disabled state too, so the short disabling in Edit2Enter does not
    // show.
    setColours(Edit2, kYellow, Fill::Field, kWindowNavy);
    // Brings the box's focus events to eventFilter, which calls Edit2Enter and Edit2Exit.
    Edit2->installEventFilter(this);

    // The slider begins at kMaxKana, 25, which the text "25" of Edit2 repeats by hand. The change
    // signal is connected only afterwards, so a new start value must be entered in both places.
    SliderKana = slideBar(client, "SliderKana", QRect(172, 153, 110, 8), 1, kMaxKana, kMaxKana);
    SliderKana->setAccessibleName(tr("Kana In Test"));
    connect(SliderKana, &TSlideBar::changed, this, &TFormDraw::SliderKanaChange);

    CheckTimer = checkBox(client, "CheckTimer", QRect(176, 176, 16, 16), true);
    CheckTimer->setAccessibleName(tr("Timer Speed"));
    // The toggled signal also comes when code changes the tick, as Label2Click does, so the
    // caption, slider and number follow in either case.
    connect(CheckTimer, &QCheckBox::toggled, this, &TFormDraw::CheckTimerClick);
    Label2 = caption(client, "Label2", tr("Timer Speed"), QPoint(192, 177));
    connect(Label2, &ClickLabel::clicked, this, &TFormDraw::Label2Click);
    LabelTimer = named(new QLabel(QStringLiteral("10"), client), "LabelTimer");
    LabelTimer->setFont(arialFont(12, true));
    setColours(LabelTimer, kYellow);
    LabelTimer->move(269, 176);
    LabelTimer->adjustSize();

    // Speeds run from 1 to 15 and begin at 10, matching the text set for LabelTimer above. By
    // timeLimitMs a speed of 10 gives a delay of 10 × 1000 + 200 = 10200 ms.
    SliderSpeed = slideBar(client, "SliderSpeed", QRect(172, 192, 110, 15), 1, 15, 10);
    SliderSpeed->setAccessibleName(tr("Timer Speed"));
    connect(SliderSpeed, &TSlideBar::changed, this, &TFormDraw::SliderSpeedChange);

    CheckAudio = checkBox(client, "CheckAudio", QRect(176, 208, 16, 16), false);
    CheckAudio->setAccessibleName(tr("Audio Only"));
    LabelAudio = caption(client, "LabelAudio", tr("Audio Only"), QPoint(192, 209));
    connect(LabelAudio, &ClickLabel::clicked, this, &TFormDraw::LabelAudioClick);
}

void TFormDraw::createMenus()
{
    Exit1 = addFileMenuWithExit(this);
    connect(Exit1, &QAction::triggered, this, &TFormDraw::Exit1Click);
}

QString TFormDraw::testKana(int slot) const
{
    // The arrays have kMaxKana + 1 entries so that slots can be used as indexes directly. Slot 0
    // and slot 26 both give an empty string here.
    return slot >= 1 && slot <= kMaxKana ? m_testKana[slot] : QString();
}

// Returns 0 for a slot out of range, the same value an unfilled slot holds, so a caller cannot
// tell the two apart.
int TFormDraw::answerFrame(int slot) const
{
    return slot >= 1 && slot <= kMaxKana ? m_answerFrame[slot] : 0;
}

// At the first showing there is no stored position, and the centring done in the constructor
// stands.
void TFormDraw::showEvent(QShowEvent *event)
{
    // Qt would place a window shown again anew: it goes back where it was.
    if (m_lastPosition)
        move(*m_lastPosition);
    ModalForm::showEvent(event);
}

void TFormDraw::FormActivate()
{
    // The study window cannot switch the audio while this window is open.
    offerOption(CheckAudio, LabelAudio, m_host.state().audioOn);
    // A new seed at each opening; tests started within one opening go on with the same random
    // sequence.
    m_random.reseed();
    // Works the library out again from the button, the option that outlives a closing. This must
    // come before readyAnswerLibrary below, which loads whatever m_testLibrary names.
    m_testLibrary = ResourceNames::drawingTestLibrary(
        OptionBox971->text() == tr("Hiragana") ? Syllabary::Hiragana : Syllabary::Katakana);
    Panel3->hide();
    PaintBoxdrawpad->setPenWidth(kPenWidth);
    // What the first kana and its reveal would make on their way (the sound
    // output, the voice library, the stroke check), made now: no Start and
    // no reveal waits for it.
    m_services.sound.prepare();
    // With the audio off no voice library is loaded.
    if (m_host.state().audioOn)
        m_voiceSlot.load(m_services.packsDir, m_host.state().voiceLibrary());
    // Called for its side effect: the checker is made at first use and kept, so later openings
    // find it ready. The returned reference is not needed.
    strokeChecker();
    readyAnswerLibrary();
}

void TFormDraw::readyAnswerLibrary()
{
    // A pack's first opening checks it whole (about 12 ms); Start opens it
    // again, then at once.
    m_host.fontSlot().load(m_services.packsDir, m_testLibrary);
}

// Derived from the library in use, not from the button text. Any library other than the Hiragana
// one counts as Katakana.
Syllabary TFormDraw::testSyllabary() const
{
    return m_testLibrary == ResourceNames::drawingTestLibrary(Syllabary::Hiragana)
               ? Syllabary::Hiragana
               : Syllabary::Katakana;
}

void TFormDraw::Hiragana1Click()
{
    // The library name must change before readyAnswerLibrary runs, or the previous syllabary's
    // pack would be loaded.
    m_testLibrary = ResourceNames::drawingTestLibrary(Syllabary::Hiragana);
    OptionBox971->setText(tr("Hiragana"));
    readyAnswerLibrary();
}

void TFormDraw::Katakana1Click()
{
    m_testLibrary = ResourceNames::drawingTestLibrary(Syllabary::Katakana);
    OptionBox971->setText(tr("Katakana"));
    readyAnswerLibrary();
}

void TFormDraw::SliderKanaChange(int position)
{
    Edit2->setText(QString::number(position));
}

void TFormDraw::SliderSpeedChange(int position)
{
    // Going from 9 to 10 widens the text, so the label is resized after it; otherwise the second
    // digit could be cut off.
    LabelTimer->setText(QString::number(position));
    LabelTimer->adjustSize();
}

// Unticked, the caption reads "Timer OFF", the number goes blank and the slider is disabled. The
// slider keeps its position, so ticking again brings back the same speed.
void TFormDraw::CheckTimerClick()
{
    const bool on = CheckTimer->isChecked();
    Label2->setText(on ? tr("Timer Speed") : tr("Timer OFF"));
    Label2->adjustSize();
    SliderSpeed->setEnabled(on);
    LabelTimer->setText(on ? QString::number(SliderSpeed->position()) : QString());
    LabelTimer->adjustSize();
}

void TFormDraw::Label2Click()
{
    // A caption is a separate widget that still takes clicks while its box is disabled, so the
    // box's state is checked here.
    if (CheckTimer->isEnabled())
        CheckTimer->toggle();
}

void TFormDraw::Label4Click()
{
    if (allkana->isEnabled())
        allkana->toggle();
}

void TFormDraw::LabelAudioClick()
{
    // FormActivate offers this option according to the host's audio setting; the check keeps the
    // caption from ticking a box that is disabled.
    if (CheckAudio->isEnabled())
        CheckAudio->toggle();
}

bool TFormDraw::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit2) {
        if (event->type() == QEvent::FocusIn)
            Edit2Enter();
        else if (event->type() == QEvent::FocusOut)
            Edit2Exit();
    }
    // Focus events are observed but not swallowed: the base class decides the result, so Edit2
    // still handles them itself.
    return ModalForm::eventFilter(watched, event);
}

void TFormDraw::Edit2Enter()
{
    // Disabled, the box gives the focus up at once.
    Edit2->setEnabled(false);
}

void TFormDraw::Edit2Exit()
{
    // Completes the round trip: focus in disables the box, which makes Qt take the focus away, and
    // the focus-out event leads here to enable it again.
    Edit2->setEnabled(true);
}

void TFormDraw::PaintBoxdrawpadMouseDown(Qt::MouseButton, Qt::MouseButtons, QPoint pos)
{
    // Any mouse button starts a stroke. The pen is moved to the press point first, so the new
    // stroke is not joined to the end of the last one.
    m_penDown = true;
    PaintBoxdrawpad->moveTo(pos);
}

void TFormDraw::PaintBoxdrawpadMouseMove(QPoint pos)
{
    // A segment of no length draws nothing (a round 5-pixel pen would leave a dot).
    if (m_penDown && pos != PaintBoxdrawpad->penPosition())
        PaintBoxdrawpad->lineTo(pos);
}

void TFormDraw::PaintBoxdrawpadMouseUp()
{
    // Further moves draw nothing until the next press.
    m_penDown = false;
}

void TFormDraw::PaintBoxdrawpadDblClick()
{
    clearPad();
}

void TFormDraw::SpeedButton2Click()
{
    clearPad();
}

// Wipes the pad alone; an answer in view and the grade of the last drawing stay.
void TFormDraw::clearPad()
{
    PaintBoxdrawpad->wipe();
}

void TFormDraw::Exit1Click()
{
    // Goes through the normal closing of the window, just as the title bar's button does, so both
    // ways out get the same handling.
    close();
}

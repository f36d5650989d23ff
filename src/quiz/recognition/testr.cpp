// The recognition test window: its controls, their places and colours.
#include "quiz/recognition/testr.h"

#include "platform/services.h"
#include "platform/time/repeating_timer.h"
#include "platform/widgets/click_label.h"
#include "platform/widgets/form_parts.h"
#include "platform/widgets/read_only_box.h"
#include "platform/widgets/return_presses.h"
#include "platform/widgets/rx_speed_button.h"
#include "platform/widgets/slide_bar.h"
#include "platform/widgets/window_placement.h"
#include "quiz/recognition/recognition_colours.h"
#include "study_host/study_host.h"
#include "widgets/tool_icons.h"

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

using namespace RecognitionColours;

namespace {
// Changes one role on a copy of the widget's palette, so its other colours stay. Without a named
// group, setColor sets the active, inactive and disabled colours alike, so the widget does not
// grey in that role when disabled.
void setColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

// Returns the concrete label type, so a caller asking for a ClickLabel can connect its clicked
// signal without a cast.
template <typename Label>
Label *label(QWidget *parent, const char *name, const QString &text, QPoint position,
             const QColor &colour, bool bold)
{
    auto *result = named(new Label(text, parent), name);
    QFont font = result->font();
    font.setBold(bold);
    result->setFont(font);
    setColour(result, QPalette::WindowText, colour);
    result->move(position);
    // Sized last, because the bold setting and the text decide the width.
    result->adjustSize();
    return result;
}

ReadOnlyBox *numberBox(QWidget *parent, const char *name, QRect geometry, const QString &text)
{
    auto *box = named(new ReadOnlyBox(parent), name);
    box->setGeometry(geometry);
    box->setText(text);
    return box;
}

// Both speaker buttons start hidden, and the place that needs one has to show it.
TRxSpeedButton *speakerButton(QWidget *parent, const char *name, QRect geometry)
{
    auto *button = named(new TRxSpeedButton(parent), name);
    button->setGeometry(geometry);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIcon(ToolIcons::speakerButton());
    button->setIconSize(QSize(16, 16));
    setColour(button, QPalette::Button, kSilver);
    button->hide();
    return button;
}

// The geometry is fixed, so Start and Stop lie exactly on top of each other and one of them has to
// be hidden at any time.
QPushButton *pushButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = named(new QPushButton(text, parent), name);
    button->setGeometry(276, 256, 97, 25);
    return button;
}
} // namespace

// Services and host are kept by reference and must outlive the window. The waiting step, the
// session and both timers take the same scheduler, so a whole run follows one clock, which a test
// can replace with virtual time.
TFormRecognize::TFormRecognize(Services &services, StudyHost &host, QWidget *parent)
    : ModalForm(parent), m_services(services), m_host(host), m_step(services.scheduler, this),
      m_session(TestKind::Recognition, services.scheduler)
{
    setObjectName(QStringLiteral("FormRecognize"));
    setWindowTitle(tr("Kana Recognition"));
    setWindowIcon(ToolIcons::programIcon());
    // CustomizeWindowHint switches off the default title bar set, leaving just the parts listed;
    // with no maximise hint the window offers no such button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // Set before the controls are made, since label() copies the inherited font and measures its
    // text with it. A pixel size keeps the text in step with the pixel positions used below.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);

    createControls();
    createMenus();
    // Holds the window at its size hint, so it cannot be resized by dragging. layout() is used
    // unchecked, so a layout must exist by now.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();

    // Timer1 has the constant pause between questions as its interval. TestTimer is made without
    // one and only receives its callback here.
    Timer1 = named(new RepeatingTimer(
                       services.scheduler, kNextQuestionMs, [this] { Timer1Timer(); }, this),
                   "Timer1");
    TestTimer = named(new RepeatingTimer(services.scheduler, this), "TestTimer");
    TestTimer->setCallback([this] { TestTimerTimer(); });

    // FormActivate is tied to the opened signal and not called here, because the window is made
    // once and opened many times.
    connect(this, &ModalForm::opened, this, &TFormRecognize::FormActivate);
}

TFormRecognize::~TFormRecognize() = default;

void TFormRecognize::setSeedSource(RandomNumbers::SeedSource seeds)
{
    m_random.setSeedSource(std::move(seeds));
}

// Qt's default tab order follows creation order and later siblings are stacked on top, so moving a
// block here can change both keyboard travel and overlap.
void TFormRecognize::createControls()
{
    QWidget *client = makeClientArea(this, kClientSize, kNavy);

    Bevel2 = named(new QFrame(client), "Bevel2");
    Bevel2->setFrameStyle(QFrame::HLine | QFrame::Raised);
    Bevel2->setLineWidth(1);
    Bevel2->setGeometry(0, 0, kClientSize.width(), 2);

    createGrid(client);
    createOptions(client);

    // The prompt: the romaji asked, or in audio-only mode the large speaker.
    PanelKana = named(new QFrame(client), "PanelKana");
    PanelKana->setGeometry(272, 182, 105, 65);
    PanelKana->setFrameStyle(QFrame::Panel | QFrame::Raised);
    PanelKana->setLineWidth(1);
    // A plain frame does not fill its own background; without this the prompt colour set in the
    // palette would not show.
    PanelKana->setAutoFillBackground(true);
    setPromptColour(kSilver);
    NextKana2 = named(new QLabel(QStringLiteral("<<>>"), PanelKana), "NextKana2");
    QFont promptFont(QStringLiteral("Arial"));
    promptFont.setPixelSize(32);
    promptFont.setBold(true);
    NextKana2->setFont(promptFont);
    NextKana2->setAlignment(Qt::AlignCenter);
    setColour(NextKana2, QPalette::WindowText, Qt::black);
    NextKana2->move(12, 13);
    NextKana2->adjustSize();
    // Lies over the prompt text in the same panel, with an 8 pixel margin all round: 105 - 8 - 89
    // = 8 across and 65 - 8 - 49 = 8 down.
    SBSound2 = speakerButton(PanelKana, "SBSound2", QRect(8, 8, 89, 49));
    SBSound2->setAccessibleName(tr("Say the kana"));
    connect(SBSound2, &QToolButton::clicked, this, &TFormRecognize::SBSound2Click);

    SPStart = pushButton(client, "SPStart", tr("&Start Test"));
    connect(SPStart, &QPushButton::clicked, this, &TFormRecognize::SPStartClick);
    // Made in the same place as Start and hidden at once, so the window begins with Start on
    // offer.
    SPStop = pushButton(client, "SPStop", tr("&Stop Test"));
    SPStop->hide();
    connect(SPStop, &QPushButton::clicked, this, &TFormRecognize::SPStopClick);
    pressOnReturn(SPStart);
    pressOnReturn(SPStop);

    // The score.
    Label3 = label<QLabel>(client, "Label3", tr("Correct "), {8, 264}, Qt::white, false);
    nocorrect = numberBox(client, "nocorrect", QRect(46, 263, 25, 20), QStringLiteral("0"));
    nocorrect->setAccessibleName(tr("Correct"));
    nocorrect->setColours(Qt::white, kGreen);
    Label4 = label<QLabel>(client, "Label4", tr("Incorrect"), {184, 264}, Qt::white, false);
    noincorrect = numberBox(client, "noincorrect", QRect(232, 262, 25, 20), QStringLiteral("0"));
    noincorrect->setAccessibleName(tr("Incorrect"));
    noincorrect->setColours(Qt::white, kRed);
}

// Builds the 25 cells from one table, numbered from 1 along each row from the top left.
void TFormRecognize::createGrid(QWidget *client)
{
    Panel1 = named(new QFrame(client), "Panel1");
    Panel1->setGeometry(8, 6, 249, 243);
    // A raised outer and a lowered inner bevel.
    Panel1->setFrameStyle(QFrame::Box | QFrame::Raised);
    Panel1->setLineWidth(1);
    Panel1->setMidLineWidth(0);
    Panel1->setAutoFillBackground(true);
    setColour(Panel1, QPalette::Window, kPurple);
    // Disabling the panel disables the buttons inside it too, so clicks on cells judge nothing
    // until the panel is enabled.
    Panel1->setEnabled(false);

    struct CellPlace
    {
        const char *panel;
        const char *button;
        void (TFormRecognize::*click)();
    };
    // Entry k - 1 describes cell k. Its slot must be the one that passes k to JudgeAnswer, or a
    // click would be judged as another cell. The button names keep their mixed case because
    // lookups by name depend on it.
    static const CellPlace places[AnswerGrid::kCells] = {
        {"Panela1", "Btn1", &TFormRecognize::Btn1Click},
        {"Panela2", "Btn2", &TFormRecognize::Btn2Click},
        {"Panela3", "Btn3", &TFormRecognize::Btn3Click},
        {"Panela4", "Btn4", &TFormRecognize::Btn4Click},
        {"Panela5", "Btn5", &TFormRecognize::Btn5Click},
        {"Panela6", "btn6", &TFormRecognize::btn6Click},
        {"Panela7", "Btn7", &TFormRecognize::btn7Click},
        {"Panela8", "btn8", &TFormRecognize::btn8Click},
        {"Panela9", "btn9", &TFormRecognize::btn9Click},
        {"Panela10", "btn10", &TFormRecognize::btn10Click},
        {"Panela11", "btn11", &TFormRecognize::btn11Click},
        {"Panela12", "btn12", &TFormRecognize::btn12Click},
        {"Panela13", "btn13", &TFormRecognize::btn13Click},
        {"Panela14", "btn14", &TFormRecognize::btn14Click},
        {"Panela15", "btn15", &TFormRecognize::btn15Click},
        {"Panela16", "btn16", &TFormRecognize::btn16Click},
        {"Panela17", "btn17", &TFormRecognize::btn17Click},
        {"Panela18", "btn18", &TFormRecognize::btn18Click},
        {"Panela19", "btn19", &TFormRecognize::btn19Click},
        {"Panela20", "btn20", &TFormRecognize::btn20Click},
        {"Panela21", "btn21", &TFormRecognize::btn21Click},
        {"Panela22", "btn22", &TFormRecognize::btn22Click},
        {"Panela23", "btn23", &TFormRecognize::btn23Click},
        {"Panela24", "btn24", &TFormRecognize::btn24Click},
        {"Panela25", "btn25", &TFormRecognize::btn25Click},
    };
    // The first row sits one pixel further left from its second cell on.
    static const int rowOneLefts[5] = {9, 56, 104, 152, 200};
    // Columns here are an even 48 pixels apart. The top row's second gap onwards is also 48, but
    // its first is 47, as is the first gap between rows.
    static const int otherLefts[5] = {9, 57, 105, 153, 201};
    static const int tops[5] = {9, 56, 104, 152, 200};
    for (int k = 1; k <= AnswerGrid::kCells; ++k) {
        // Cell 13 gives row 2, column 2 and the place (105, 104); cell 3 gives row 0, column 2 and
        // (104, 9).
        const int row = (k - 1) / 5, column = (k - 1) % 5;
        const QPoint place((row == 0 ? rowOneLefts : otherLefts)[column], tops[row]);
        const CellPlace &cell = places[k - 1];
        // Stored under the cell's own number, leaving slot 0 null, so code that walks m_cells must
        // start at 1.
        m_cells[k] = new AnswerCell(Panel1, cell.panel, cell.button, place);
        m_cells[k]->button()->setAccessibleName(QStringLiteral("answer cell %1").arg(k));
        connect(m_cells[k]->button(), &QToolButton::clicked, this, cell.click);
    }
}

// Each check box is made without a caption and has a separate clickable label beside it. The
// label's click is therefore connected to its own slot, as it does not reach the box by itself.
void TFormRecognize::createOptions(QWidget *client)
{
    CheckTimer = checkBox(client, "CheckTimer", QRect(261, 4, 16, 17), true);
    CheckTimer->setAccessibleName(tr("Timer Speed"));
    // clicked fires for the user's action and not for setChecked, so code can set the box without
    // running this slot.
    connect(CheckTimer, &QCheckBox::clicked, this, &TFormRecognize::CheckTimerClick);
    LabelTimer =
        label<ClickLabel>(client, "LabelTimer", tr("Timer Speed"), {278, 6}, Qt::white, true);
    connect(LabelTimer, &ClickLabel::clicked, this, &TFormRecognize::LabelTimerClick);
    RxSlider1 = slideBar(client, "RxSlider1", QRect(258, 23, 96, 15), 1, 15, 10);
    RxSlider1->setAccessibleName(tr("Timer Speed"));
    connect(RxSlider1, &TSlideBar::changed, this, &TFormRecognize::RxSlider1Change);
    // This text is written by hand to agree with the slide bar's last argument, 10. Edit2 and its
    // 25 below are paired the same way, so change both together.
    Edit1 = numberBox(client, "Edit1", QRect(358, 20, 23, 22), QStringLiteral("10"));
    Edit1->setAccessibleName(tr("Timer Speed value"));

    Label2 = label<QLabel>(client, "Label2", tr("Kana in test"), {262, 45}, Qt::white, true);
    RxSLider2 = slideBar(client, "RxSLider2", QRect(258, 64, 96, 15), 5, 25, 25);
    RxSLider2->setAccessibleName(tr("Kana in test"));
    connect(RxSLider2, &TSlideBar::changed, this, &TFormRecognize::RxSLider2Change);
    Edit2 = numberBox(client, "Edit2", QRect(358, 59, 23, 22), QStringLiteral("25"));
    Edit2->setAccessibleName(tr("Kana in test value"));

    OptionBox971 = named(new TRxSpeedButton(client), "OptionBox971");
    OptionBox971->setGeometry(272, 88, 105, 25);
    OptionBox971->setToolButtonStyle(Qt::ToolButtonTextOnly);
    OptionBox971->setText(tr("Hiragana"));
    setColour(OptionBox971, QPalette::Button, kSilver);
    // A black caption, greyed while disabled.
    QPalette captionPalette = OptionBox971->palette();
    // Set group by group because a single colour for the role would leave the caption black when
    // disabled. The palette is read after setColour, so the silver face is kept.
    captionPalette.setColor(QPalette::Active, QPalette::ButtonText, Qt::black);
    captionPalette.setColor(QPalette::Inactive, QPalette::ButtonText, Qt::black);
    captionPalette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(128, 128, 128));
    OptionBox971->setPalette(captionPalette);
    PopupMenu1 = named(new QMenu(this), "PopupMenu1");
    Hiragana1 = named(PopupMenu1->addAction(tr("Hiragana")), "Hiragana1");
    Katakana1 = named(PopupMenu1->addAction(tr("Katakana")), "Katakana1");
    connect(Hiragana1, &QAction::triggered, this, &TFormRecognize::Hiragana1Click);
    connect(Katakana1, &QAction::triggered, this, &TFormRecognize::Katakana1Click);
    // Attached once both actions are in the menu and connected, so either choice works from the
    // first opening.
    OptionBox971->setDropDownMenu(PopupMenu1);

    allkana = checkBox(client, "allkana", QRect(272, 113, 16, 17), false);
    allkana->setAccessibleName(tr("Use Full Alphabet"));
    connect(allkana, &QCheckBox::clicked, this, &TFormRecognize::allkanaClick);
    Label1 =
        label<ClickLabel>(client, "Label1", tr("Use Full Alphabet"), {290, 114}, kYellow, false);
    connect(Label1, &ClickLabel::clicked, this, &TFormRecognize::Label1Click);

    // No slot is connected to the box itself, only to its label.
    CheckAudio = checkBox(client, "CheckAudio", QRect(272, 136, 16, 17), false);
    CheckAudio->setAccessibleName(tr("Audio Only"));
    LabelAudio =
        label<ClickLabel>(client, "LabelAudio", tr("Audio Only"), {290, 137}, Qt::white, true);
    connect(LabelAudio, &ClickLabel::clicked, this, &TFormRecognize::LabelAudioClick);

    SBSound = speakerButton(client, "SBSound", QRect(272, 159, 20, 20));
    SBSound->setAccessibleName(tr("Say the kana"));
    // Starts disabled as well as hidden, so showing it is not enough to make it usable.
    SBSound->setEnabled(false);
}

void TFormRecognize::createMenus()
{
    Exit1 = addFileMenuWithExit(this);
    connect(Exit1, &QAction::triggered, this, &TFormRecognize::Exit1Click);
}

// A spontaneous event comes from the window system, as on restoring, and leaves the window where
// the user put it. Any other show centres it again, so a dragged position is not kept for the next
// opening.
void TFormRecognize::showEvent(QShowEvent *event)
{
    ModalForm::showEvent(event);
    // Centred on the screen each time it is opened (not when restored from minimised).
    if (!event->spontaneous())
        centreOnScreen(this);
}

/*
 * Builds the study window, fills it from the saved settings and takes it through activation and
 * closing. The constructor makes the controls and menus first, because the update methods that
 * applySettings calls write into those widgets. The first show or activate event schedules
 * FormActivate as a separate step, and the close event cancels that step, saves m_state and lets
 * the program end once no stroke animation is left. Widgets are owned by their Qt parents, so the
 * member pointers to them are only references.
 */
#include "study/main_form.h"

#include "platform/dialogs/dialogs.h"
#include "platform/ini/ini_file.h"
#include "platform/widgets/ahm_led.h"
#include "platform/widgets/form_parts.h"
#include "platform/widgets/slide_bar.h"
#include "platform/widgets/window_placement.h"
#include "strokecheck/pad_check.h"
#include "strokecheck/stroke_checker.h"
#include "study/settings_store.h"
#include "study/tool_image.h"
#include "widgets/kana_display.h"
#include "widgets/practice_pad.h"
#include "widgets/tool_icons.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

namespace {
constexpr QSize kClientSize(408, 277);
const QColor kBlue(0, 0, 255);
const QColor kSilver(192, 192, 192);
const QColor kYellow(255, 255, 0);

// Filling the background has to be switched on, since a child widget otherwise leaves its
// palette's Window colour unpainted. The parent owns the frame.
QFrame *panel(QWidget *parent, const char *name, QRect geometry, QColor colour,
              QFrame::Shadow shadow)
{
    auto *frame = named(new QFrame(parent), name);
    frame->setGeometry(geometry);
    frame->setFrameStyle(QFrame::Panel | shadow);
    frame->setLineWidth(1);
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, colour);
    frame->setPalette(palette);
    return frame;
}
} // namespace

TForm1::TForm1(Services &services, const QString &settingsPath, QWidget *parent)
    : QMainWindow(parent), m_services(services), m_settingsPath(settingsPath),
      m_animationStep(services.scheduler, this), m_activationStep(services.scheduler, this)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Miravel 3.0"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    createControls();
    createMenus();
    updateWindowCommands();

    // FormCreate: settings first, then the pen width, then row 1's pictures.
    applySettings();
    // createControls sets the slider to 6 before it connects the changed signal, so the pad has
    // had no width from it yet. This call passes the 6 on.
    SlideBar1Change(SlideBar1->position());
    m_state.row = 1;
    m_state.column = 1;
    LoadRowGlyphs(1);

    // The layout holds the window at its preferred size, so the user cannot resize it. Taking that
    // size now lets centreOnScreen work with the final measurements.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    centreOnScreen(this);
}

// Defined here and not in the header, because the unique_ptr members need the complete
// StrokeChecker and PadCheck types to delete them, and the header only declares those.
TForm1::~TForm1() = default;

void TForm1::createControls()
{
    QWidget *client = makeClientArea(this, kClientSize, kWindowNavy);

    Label1 = named(new QLabel(client), "Label1");
    QFont labelFont(QStringLiteral("MS Sans Serif"));
    labelFont.setPixelSize(24);
    labelFont.setBold(true);
    Label1->setFont(labelFont);
    QPalette labelPalette = Label1->palette();
    labelPalette.setColor(QPalette::WindowText, kYellow);
    Label1->setPalette(labelPalette);
    Label1->move(50, 137);

    static const char *const buttonNames[5] = {"SpeedButton1", "SpeedButton2", "SpeedButton3",
                                               "SpeedButton4", "SpeedButton5"};
    // Names and handlers pair up by index, so both tables keep one order: k = 2 gives SpeedButton3
    // the slot SpeedButton3Click and the place m_speedButtons[2].
    static void (TForm1::*const handlers[5])() = {
        &TForm1::SpeedButton1Click, &TForm1::SpeedButton2Click, &TForm1::SpeedButton3Click,
        &TForm1::SpeedButton4Click, &TForm1::SpeedButton5Click};
    for (int k = 0; k < 5; ++k) {
        auto *button = named(new QToolButton(client), buttonNames[k]);
        // Each button is 25 pixels high but starts 24 below the one before, so neighbours share an
        // edge: the first covers y 19 to 43 and the second 43 to 67.
        button->setGeometry(127, 19 + 24 * k, 25, 25);
        button->setIconSize(QSize(16, 16));
        button->setFocusPolicy(
            Qt::TabFocus); // reached by Tab; a click leaves the focus where it was
        connect(button, &QToolButton::clicked, this, handlers[k]);
        m_speedButtons[k] = button;
    }

    Panel3 = panel(client, "Panel3", QRect(16, 24, 107, 107), Qt::white, QFrame::Sunken);
    Panel3->setEnabled(false); // clicks on the display do nothing
    PaintBoxHiragana = named(new KanaDisplay(Panel3), "PaintBoxHiragana");
    PaintBoxHiragana->setGeometry(4, 3, 100, 100);
    BtnClear = named(new QPushButton(Panel3), "BtnClear");
    // Stays hidden here; the pad's right-button press calls BtnClearClick directly.
    BtnClear->hide();
    connect(BtnClear, &QPushButton::clicked, this, &TForm1::BtnClearClick);

    createToolBar(client);

    Panel2 = panel(client, "Panel2", QRect(216, 96, 182, 152), kSilver, QFrame::Raised);
    PaintBoxdrawpad =
        named(new PracticePad(m_services.scheduler, QSize(180, 150), Panel2), "PaintBoxdrawpad");
    PaintBoxdrawpad->move(1, 1);
    connect(PaintBoxdrawpad, &PracticePad::mouseDown, this, &TForm1::PaintBoxdrawpadMouseDown);
    connect(PaintBoxdrawpad, &PracticePad::mouseMove, this, &TForm1::PaintBoxdrawpadMouseMove);
    connect(PaintBoxdrawpad, &PracticePad::mouseUp, this, &TForm1::PaintBoxdrawpadMouseUp);
    connect(PaintBoxdrawpad, &PracticePad::doubleClicked, this, &TForm1::PaintBoxdrawpadDblClick);

    SlideBar1 = named(new TSlideBar(client), "SlideBar1");
    SlideBar1->setGeometry(248, 259, 129, 15);
    SlideBar1->setMin(1);
    SlideBar1->setMax(10);
    SlideBar1->setPosition(6);
    SlideBar1->setToolTip(tr("Pen width"));
    SlideBar1->setAccessibleName(SlideBar1->toolTip());
    connect(SlideBar1, &TSlideBar::changed, this, &TForm1::SlideBar1Change);

    // The stroke check's note: in the free navy space under the romaji, left of the pad.
    LabelStrokeNote = named(new QLabel(client), "LabelStrokeNote");
    LabelStrokeNote->setGeometry(8, 176, 202, 64);
    LabelStrokeNote->setWordWrap(true);
    LabelStrokeNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont noteFont(QStringLiteral("MS Sans Serif"));
    noteFont.setPixelSize(13);
    noteFont.setBold(true);
    LabelStrokeNote->setFont(noteFont);
}

void TForm1::createToolBar(QWidget *client)
{
    Panel1 = panel(client, "Panel1", QRect(224, 75, 159, 19), kBlue, QFrame::Raised);
    const auto tool = [this](const char *name, const QPixmap &picture, const QString &tip, int left,
                             void (TForm1::*handler)()) {
        auto *image = named(new ToolImage(picture, tip, Panel1), name);
        // A taller picture starts one pixel higher: 16 rows from y = 2 and 17 rows from y = 1 both
        // end at y = 17, just above the bottom line of the 19-pixel panel.
        image->setGeometry(left, picture.height() > 16 ? 1 : 2, picture.width(), picture.height());
        connect(image, &ToolImage::clicked, this, handler);
        return image;
    };
    ImageAnimate = tool("ImageAnimate", ToolIcons::filmStrip(), tr("Show the stroke order"), 1,
                        &TForm1::ImageAnimateClick);
    Image3 =
        tool("Image3", ToolIcons::brush(), tr("Clear the practice pad"), 25, &TForm1::Image3Click);
    ImageAudio =
        tool("ImageAudio", ToolIcons::loudspeaker(), tr("Pronounce"), 49, &TForm1::ImageAudioClick);
    ImageTableLookup =
        named(new ToolImage(ToolIcons::book(), tr("Kana table"), Panel1), "ImageTableLookup");
    ImageTableLookup->setGeometry(73, 2, 16, 16);
    connect(ImageTableLookup, &ToolImage::clicked, this, &TForm1::ImageTableLookupClick);
    Led1 = named(new TAHMLed(Panel1), "Led1");
    Led1->setGeometry(98, 2, 15, 15);
    Led1->setToolTip(tr("Full alphabet"));
    Led1->setAccessibleName(Led1->toolTip());
    connect(Led1, &TAHMLed::clicked, this, &TForm1::Led1Click);
    ImageDown =
        tool("ImageDown", ToolIcons::arrowDown(), tr("Next row"), 120, &TForm1::ImageDownClick);
    ImageUp = tool("ImageUp", ToolIcons::arrowUp(), tr("Previous row"), 136, &TForm1::ImageUpClick);
}

// Loads into m_state first, then lets each update method copy its part to the widgets. During
// construction no due counter is set, so updateWeakKanaViews counts 0 and shows the plain caption.
void TForm1::applySettings()
{
    const IniFile ini(m_settingsPath);
    SettingsStore::load(ini, m_state);
    updateFontViews();
    updateAudioViews();
    updateAlphabetViews();
    updateVoiceViews();
    updateRomajiViews();
    updateCheckStrokesViews();
    updateWeakKanaViews();
}

void TForm1::saveSettings()
{
    IniFile ini(m_settingsPath);
    if (!SettingsStore::save(ini, m_state))
        m_services.dialogs.error(this, ini.errorString());
}

bool TForm1::event(QEvent *event)
{
    // The first showing counts as an activation even where no window manager
    // hands out the focus.
    // The activation runs as a step of its own once the window is on the
    // screen: a failure it reports shows its box over the window and may
    // close the window, which it could not from inside the showing.
    const bool activated = event->type() == QEvent::WindowActivate ||
                           (event->type() == QEvent::Show && !isMinimized());
    // Show and WindowActivate often come as a pair. Clearing the flag before scheduling makes the
    // first of them schedule FormActivate and the second find nothing to do.
    if (activated && m_activationArmed) {
        m_activationArmed = false;
        m_activationStep.schedule(0, [this] { FormActivate(); });
    }
    // The icon is for the window manager's frame and task list: its pictures
    // are read once the window is up, so the showing does not wait for them.
    if (event->type() == QEvent::Show && !m_iconGiven) {
        m_iconGiven = true;
        m_services.scheduler.schedule(this, 0, [this] { setWindowIcon(ToolIcons::programIcon()); });
    }
    return QMainWindow::event(event);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // FormClose: save the settings; a settings file that cannot be written is
    // reported, and the window closes all the same.
    if (!m_closed) {
        // A repeated close event skips this block, so the settings are saved once.
        m_closed = true;
        // Without this, a FormActivate still waiting would run on a closed window.
        m_activationStep.reset();
        saveSettings();
    }
    event->accept();
    finishIfIdle();
}

// Called by closeEvent and at the end of the animations, and whichever comes last emits. Closing
// with frame 3 of 5 on show emits nothing yet; animationStep shows 4 and 5 and then calls here.
// While the window is open, the end of an animation changes nothing.
void TForm1::finishIfIdle()
{
    // A running stroke animation shows its last frame before the program ends.
    if (m_closed && m_animations.empty())
        emit programEnded();
}

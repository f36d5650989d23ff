/*
 * Builds the about window's controls at fixed pixel positions and answers its clicks, keys and
 * hovering. OK, the link, the programmer credit and the timer's ticks all go through whenFree(),
 * so they wait while a jingle holds the gate; only the link's hover colours change at once. The
 * opened signal enables the timer, whose tick starts a cycle of the animation. Closing stops the
 * timer, ends the cycle and drops what still waits, while the window object and its last picture
 * stay for the next opening.
 */
#include "about/about.h"

#include "about/about_cells.h"
#include "about/about_texts.h"
#include "about/busy_gate.h"
#include "about/picture_box.h"
#include "builtin/builtin_sounds.h"
#include "catalogue/resource_names.h"
#include "platform/dialogs/dialogs.h"
#include "platform/sound/sound_player.h"
#include "platform/time/repeating_timer.h"
#include "platform/web/web_launcher.h"
#include "platform/widgets/form_parts.h"
#include "platform/widgets/rx_label.h"
#include "platform/widgets/sr_gradient.h"
#include "platform/widgets/uhw_label.h"
#include "platform/widgets/window_placement.h"

#include <QDateTime>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {
const QColor kLime(0, 255, 0);
const QColor kYellow(255, 255, 0);
const QColor kRed(255, 0, 0);

// Makes a plain label owned by its parent. Plain text format shows characters such as "<" as they
// are.
QLabel *label(QWidget *parent, const char *name, const QString &text, QPoint at, int pixelSize,
              bool bold, QColor colour)
{
    auto *label = named(new QLabel(text, parent), name);
    label->setFont(arialFont(pixelSize, bold));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setTextFormat(Qt::PlainText);
    // No layout sizes these labels, so the label takes its size from its text here, after the font
    // and format that decide that size are set.
    label->adjustSize();
    label->move(at);
    return label;
}

TRxLabel *shadowLabel(QWidget *parent, const char *name, const QString &text, QPoint at,
                      int pixelSize, bool bold, QColor colour, QColor shadow,
                      TRxLabel::ShadowPosition position)
{
    auto *label = named(new TRxLabel(text, parent), name);
    label->setFont(arialFont(pixelSize, bold));
    label->setTextColor(colour);
    label->setShadowColor(shadow);
    label->setShadowPosition(position);
    label->move(at);
    return label;
}
} // namespace

// The font is made in the initialiser list because the link label built by createControls() takes
// it by reference.
TFORMabout::TFORMabout(Services &services, QWidget *parent)
    : ModalForm(parent), m_services(services), UhwFont1(std::make_unique<TUhwFont>()),
      m_frameStep(services.scheduler, this), m_webAddress(AboutTexts::webAddress())
{
    setObjectName(QStringLiteral("FORMabout"));
    // The title bar looks empty, and the window has no buttons in it: only OK closes it.
    setWindowTitle(QStringLiteral(" "));
    // CustomizeWindowHint switches off the default title-bar hints, so the close button and system
    // menu, not asked for here, stay away.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_gate = new BusyGate(m_services.scheduler, this);
    // The default source; setCellSource() can replace it. It reads m_random at each call, so a
    // reseed takes effect from the next cell on.
    m_cellSource = [this] { return drawAboutCell(m_random); };
    createControls();
    setFixedSize(kClientSize);

    // The short first interval holds only until the first cycle, which sets the longer one. As the
    // timer lives as long as the window, later openings begin with the longer interval.
    Timer1 = new RepeatingTimer(
        m_services.scheduler, kFirstTickMs,
        [this] {
            // A window busy with its jingle takes one tick when it is free.
            Timer1->setEnabled(false);
            // The timer was stopped first so that no further ticks queue up behind a jingle.
            // AnimateAboutKana() starts it again for an empty cell, drawFrame() after a cycle's
            // last frame.
            whenFree([this] { Timer1Timer(); });
        },
        this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(this, &ModalForm::opened, this, &TFORMabout::FormActivate);
}

// Defined here because deleting the font through its unique_ptr needs the complete type, which the
// header only declares.
TFORMabout::~TFORMabout() = default;

void TFORMabout::createControls()
{
    SRGradient1 = named(new TSRGradient(this), "SRGradient1");
    SRGradient1->setFixedSize(kClientSize);
    SRGradient1->setBeginColor(QColor(0, 0, 255));
    SRGradient1->setEndColor(QColor(0, 0, 0));
    // The gradient fills the window, and the other controls are its descendants: they are painted
    // over it and placed in its coordinates.
    setCentralWidget(SRGradient1);
    QWidget *client = SRGradient1;

    Panel1 = named(new QFrame(client), "Panel1");
    Panel1->setGeometry(5, 5, 104, 104);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setAutoFillBackground(true);
    QPalette panelPalette = Panel1->palette();
    panelPalette.setColor(QPalette::Window, kWindowNavy);
    Panel1->setPalette(panelPalette);
    Panel1->setEnabled(false); // takes no mouse input
    PaintBox1 = named(new PictureBox(Panel1), "PaintBox1");
    // In the panel's coordinates: 100 by 100 pixels inside 104 by 104, clear of the one-pixel
    // frame on every side.
    PaintBox1->setGeometry(1, 2, 100, 100);

    RxLabel5 = shadowLabel(client, "RxLabel5", tr("Miravel"), {120, 8}, 16, true, kLime, Qt::black,
                           TRxLabel::ShadowPosition::RightBottom);
    Label2 = label(client, "Label2", tr("Version 3.0"), {124, 26}, 13, false, kLime);
    Label4 = label(client, "Label4", AboutTexts::notice(), {124, 48}, 13, false, kLime);
    createLink(client);
    Label1 = label(client, "Label1", QStringLiteral("email: ") + AboutTexts::email(), {125, 95}, 12,
                   true, Qt::white);
    createCredits(client);

    SpeedButton1 = named(new QPushButton(tr("&OK"), client), "SpeedButton1");
    SpeedButton1->setGeometry(64, 288, 232, 25);
    SpeedButton1->setAutoDefault(false);
    connect(SpeedButton1, &QPushButton::clicked, this,
            [this] { whenFree([this] { SpeedButton1Click(); }); });
}

void TFORMabout::createLink(QWidget *client)
{
    UhwLabel1 = named(new TUhwLabel(*UhwFont1, client), "UhwLabel1");
    UhwLabel1->setGeometry(125, 72, 179, 14);
    UhwLabel1->setSpacing(1);
    UhwLabel1->setCursor(Qt::PointingHandCursor);
    // A short name for the address (shortened in the middle should it not
    // fit); the tooltip has all of it.
    const QString address = m_webAddress.toString();
    const QString margin = QStringLiteral("  ");
    // The width left for the name: each margin costs its own width plus one pixel of spacing where
    // it meets the name. With a margin of 6 pixels that would be 179 - 2 * (6 + 1) = 165.
    const int room = UhwLabel1->width() - 2 * (UhwFont1->textWidth(margin, 1) + 1);
    UhwLabel1->setText(margin + UhwFont1->elidedText(AboutTexts::linkName(m_webAddress), room, 1) +
                       margin);
    UhwLabel1->setToolTip(address);
    UhwLabel1->setAccessibleName(address);
    connect(UhwLabel1, &TUhwLabel::clicked, this,
            [this] { whenFree([this] { UhwLabel1Click(); }); });
    // Hovering skips the gate, so the colours follow the mouse even during a jingle.
    connect(UhwLabel1, &TUhwLabel::mouseEntered, this, &TFORMabout::UhwLabel1MouseEnter);
    connect(UhwLabel1, &TUhwLabel::mouseLeft, this, &TFORMabout::UhwLabel1MouseLeave);
}

void TFORMabout::createCredits(QWidget *client)
{
    // Gives all credits the same colours and shadow side, so that only place, size and weight
    // differ. Of these labels only RxLabel4 gets a click handler.
    const auto credit = [client](const char *name, const QString &text, QPoint at, int size,
                                 bool bold) {
        return shadowLabel(client, name, text, at, size, bold, kYellow, kRed,
                           TRxLabel::ShadowPosition::LeftBottom);
    };
    RxLabel3 = credit("RxLabel3", tr("Programmed by"), {24, 117}, 15, false);
    RxLabel4 = credit("RxLabel4", AboutTexts::programmer(), {72, 136}, 16, true);
    RxLabel4->setCursor(Qt::PointingHandCursor);
    connect(RxLabel4, &TRxLabel::clicked, this, [this] { whenFree([this] { RxLabel4Click(); }); });
    RxLabel1 = credit("RxLabel1", tr("Voices Supplied by"), {24, 157}, 15, false);
    RxLabel2 = credit("RxLabel2", AboutTexts::voices(), {80, 178}, 16, true);
    RxLabel2->setToolTip(AboutTexts::voicesInFull());
    RxLabel2->setAccessibleDescription(AboutTexts::voicesInFull());
    RxLabel6 = credit("RxLabel6", tr("Kana Pictures from"), {24, 199}, 15, false);
    RxLabel7 = credit("RxLabel7", AboutTexts::artwork(), {40, 220}, 16, true);
}

void TFORMabout::showEvent(QShowEvent *event)
{
    // The first showing centres the window; later ones keep the place the
    // study window gave it.
    if (!m_placed) {
        // Never cleared again, so the window is centred once in its lifetime.
        m_placed = true;
        centreOnScreen(this);
    }
    ModalForm::showEvent(event);
}

void TFORMabout::keyPressEvent(QKeyEvent *event)
{
    // Keys wait for the jingle like clicks do.
    if (m_gate->isBusy()) {
        // Plain Escape is kept as a request to close after the jingle; other keys arriving here
        // are swallowed. A key the focused button handles itself, such as Space, does not come
        // this way, but its click waits in the gate as well.
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
            whenFree([this] { close(); });
        // Accepting the event keeps Qt from passing the key on to a parent widget.
        event->accept();
        return;
    }
    ModalForm::keyPressEvent(event);
}

// The action may run at once or much later, so it has to look at the window's state when it runs,
// not rely on how things stood when it was asked for.
void TFORMabout::whenFree(std::function<void()> action)
{
    m_gate->run(std::move(action));
}

void TFORMabout::FormActivate()
{
    // The interval is left alone: 15 ms before the first cycle ever, 1500 ms once a cycle has been
    // started.
    Timer1->setEnabled(true);
    m_random.reseed();
}

void TFORMabout::formClose()
{
    Timer1->setEnabled(false);
    endCycle();
    // Needed besides the two steps above: a tick waiting for the jingle would otherwise run
    // Timer1Timer() after the close and start a new cycle in a hidden window.
    m_gate->dropWaiting(); // what this opening asked for ends with it
}

void TFORMabout::SpeedButton1Click()
{
    close();
}

void TFORMabout::RxLabel4Click()
{
    // The jingle plays to its end before the window does anything else.
    const QByteArray jingle = builtInSound(ResourceNames::text(ResourceNames::kJingleSound));
    m_services.sound.playData(jingle);
    // The hold lasts for the sound's computed length; no word from the player ends it. A second
    // click meanwhile waits and then plays the jingle once more.
    m_gate->holdFor(builtInSoundDurationMs(ResourceNames::text(ResourceNames::kJingleSound)));
}

void TFORMabout::UhwLabel1Click()
{
    // A failed start only shows the message; the about window stays open.
    if (!m_services.web.openUrl(m_webAddress))
        m_services.dialogs.errorWithCaption(this, tr("Error"), tr("Error Starting Web Browser"));
}

void TFORMabout::UhwLabel1MouseEnter()
{
    UhwLabel1->setColours(TUhwFont::Colours::Own);
}

void TFORMabout::UhwLabel1MouseLeave()
{
    UhwLabel1->setColours(TUhwFont::Colours::Plain);
}

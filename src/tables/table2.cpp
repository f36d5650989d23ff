#include "tables/table2.h"

#include "builtin/builtin_pictures.h"
#include "catalogue/resource_names.h"
#include "platform/resources/resource_library.h"
#include "platform/sound/sound_player.h"
#include "platform/time/repeating_timer.h"
#include "platform/widgets/form_parts.h"
#include "platform/widgets/picture_scale.h"
#include "platform/widgets/window_placement.h"
#include "study_host/study_host.h"
#include "tables/yoo_on_buttons.h"

#include <QLabel>
#include <QToolButton>

using namespace KanaCatalogue;

namespace {
} // namespace

TFormHiraganaTable2::TFormHiraganaTable2(Services &services, StudyHost &host, QWidget *parent)
    : ModalForm(parent), m_services(services), m_host(host)
{
    setObjectName(QStringLiteral("FormHiraganaTable2"));
    setWindowTitle(tr("YOO-ON Kana"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    createControls();
    setFixedSize(kClientSize);
    centreOnScreen(this);

    Timer1 = new RepeatingTimer(
        m_services.scheduler, kCaptionMs, [this] { Timer1Timer(); }, this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
}

void TFormHiraganaTable2::createControls()
{
    QWidget *client = makeClientArea(this, kClientSize, kWindowNavy);

    for (const YooOnButton &place : yooOnButtons()) {
        const QString name = ResourceNames::text(yooOnName(place.position));
        auto *button = new QToolButton(client);
        button->setObjectName(QStringLiteral("SpeedButton%1").arg(place.position));
        button->setGeometry(place.left, place.top, 68, 34);
        button->setAutoRaise(true);
        button->setFocusPolicy(
            Qt::TabFocus); // reached by Tab; a click leaves the focus where it was
        button->setIconSize(QSize(48, 24));
        button->setIcon(QPixmap::fromImage(builtInPicture(
            ResourceNames::yooOnPicture(YooOnPosition{place.position}), pictureScale(*this))));
        button->setToolTip(name);
        button->setAccessibleName(name);
        connect(button, &QToolButton::clicked, this,
                [this, position = place.position] { SyllableButtonClick(position); });
        m_syllableButtons << button;
    }

    SpeedButton34 = new QToolButton(client);
    SpeedButton34->setObjectName(QStringLiteral("SpeedButton34"));
    SpeedButton34->setText(tr("&Close"));
    SpeedButton34->setGeometry(376, 256, 65, 25);
    SpeedButton34->setFocusPolicy(
        Qt::TabFocus); // reached by Tab; a click leaves the focus where it was
    connect(SpeedButton34, &QToolButton::clicked, this, &TFormHiraganaTable2::SpeedButton34Click);

    // The caption panel: a raised panel with the name in large black letters.
    Panel = new QLabel(client);
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->resize(105, 57);
    Panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel->setLineWidth(1);
    Panel->setAlignment(Qt::AlignCenter);
    Panel->setAutoFillBackground(true);
    QPalette panelPalette = Panel->palette();
    panelPalette.setColor(QPalette::Window, QColor(192, 192, 192));
    panelPalette.setColor(QPalette::WindowText, Qt::black);
    Panel->setPalette(panelPalette);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(32);
    Panel->setFont(font);
    Panel->hide();
}

bool TFormHiraganaTable2::isCaptionShown() const
{
    return Timer1->isEnabled();
}

void TFormHiraganaTable2::SyllableButtonClick(int position)
{
    // While a name is on show the syllable buttons do nothing.
    if (Timer1->isEnabled())
        return;
    const YooOnButton &place = yooOnButtons()[position - 1];
    ShowYoonSyllable(place.panelLeft, place.panelTop, ResourceNames::text(yooOnName(position)));
}

void TFormHiraganaTable2::ShowYoonSyllable(int x, int y, const QString &name)
{
    Panel->move(x, y);
    Panel->setText(name);
    Panel->show();
    Panel->raise();
    Timer1->setEnabled(true);
    // The name is on the screen before the sound is fetched.
    Panel->repaint();

    // The voice library is loaded into the slot shared with the study window
    // even while audio is off; one that does not open plays nothing and says nothing.
    ResourceLibrary *voices =
        m_host.voiceSlot().load(m_services.packsDir, m_host.state().voiceLibrary());
    if (voices && m_host.state().audioOn)
        m_services.sound.play(*voices, name.trimmed());
}

void TFormHiraganaTable2::SpeedButton34Click()
{
    close();
}

void TFormHiraganaTable2::Timer1Timer()
{
    Panel->hide();
    Timer1->setEnabled(false);
}

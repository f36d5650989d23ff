#include "platform/widgets/rx_speed_button.h"

#include <QMenu>
#include <QPainter>
#include <QStyleOptionToolButton>

TRxSpeedButton::TRxSpeedButton(QWidget *parent) : QToolButton(parent)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::TabFocus); // reached by Tab; a click leaves the focus where it was
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    connect(this, &QToolButton::clicked, this, [this] {
        if (m_menu)
            openMenu();
    });
}

void TRxSpeedButton::setDropDownMenu(QMenu *menu)
{
    m_menu = menu;
    update();
}

void TRxSpeedButton::setTransparent(bool transparent)
{
    m_transparent = transparent;
    setAutoFillBackground(!transparent);
    setAttribute(Qt::WA_NoSystemBackground, transparent);
    update();
}

void TRxSpeedButton::openMenu()
{
    // Not exec(): the menu is shown and the click's handling returns, so no
    // event loop nests inside the click.
    m_menu->popup(mapToGlobal(QPoint(0, height())));
    emit menuOpened();
}

void TRxSpeedButton::paintEvent(QPaintEvent *event)
{
    if (!m_transparent) {
        QToolButton::paintEvent(event);
        if (m_menu)
            paintDropDownMark();
        return;
    }
    // Only the picture, centred; the parent's colour shows around and through it.
    QPainter painter(this);
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    const QPixmap picture = icon().pixmap(iconSize(), devicePixelRatioF(), mode);
    const QSize size = picture.deviceIndependentSize().toSize();
    painter.drawPixmap(
        QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size), picture);
}

void TRxSpeedButton::paintDropDownMark()
{
    // A small solid triangle pointing down, right of the caption.
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    const double x = width() - 11, y = height() / 2.0 - 1;
    painter.drawPolygon(QPolygonF{{x, y}, {x + 6, y}, {x + 3, y + 3}});
}

#include "study/tool_image.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

ToolImage::ToolImage(const QPixmap &picture, const QString &toolTip, QWidget *parent)
    : QAbstractButton(parent), m_picture(picture)
{
    setToolTip(toolTip);
    setAccessibleName(toolTip);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus); // a click leaves the focus where it was
    resize(sizeHint());
}

void ToolImage::paintEvent(QPaintEvent *)
{
    // Only the picture is painted, over the tool bar's colour; a disabled
    // tool is greyed as the style greys a disabled icon.
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    const QPixmap picture =
        isEnabled() ? m_picture : style()->generatedIconPixmap(QIcon::Disabled, m_picture, &option);
    painter.drawPixmap(0, 0, picture);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

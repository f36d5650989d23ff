#include "study/tool_image.h"

#include <QMouseEvent>

ToolImage::ToolImage(const QPixmap &picture, const QString &toolTip, QWidget *parent)
    : QLabel(parent)
{
    setPixmap(picture);
    setToolTip(toolTip);
    setAccessibleName(toolTip);
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
}

void ToolImage::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

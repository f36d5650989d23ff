/*
 * Any ratio above 1.0 gives 2: 1.25 does, 3.0 too.
 */
#include "platform/widgets/picture_scale.h"

#include <QWidget>

int pictureScale(const QWidget &widget)
{
    return widget.devicePixelRatioF() > 1.0 ? 2 : 1;
}

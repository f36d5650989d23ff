#include "about/about_cells.h"

#include <QRandomGenerator>

int drawAboutCell(QRandomGenerator &random)
{
    return 1 + int(random.bounded(quint32(kAboutCells)));
}

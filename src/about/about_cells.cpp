/*
 * Turns a random number from 0 to 65 into a cell from 1 to 66.
 */
#include "about/about_cells.h"

#include "platform/random/random_numbers.h"

int drawAboutCell(RandomNumbers &random)
{
    return 1 + random.below(kAboutCells);
}

#pragma once

class RandomNumbers;

// The cells the about window animates: the cells of rows 1 to 13 and the
// first of row 14 ("RA"), 1 … 66; the two empty cells among them (62, 64)
// make a cycle that draws nothing.
inline constexpr int kAboutCells = 66;

// One cell drawn uniformly from 1 … 66.
int drawAboutCell(RandomNumbers &random);

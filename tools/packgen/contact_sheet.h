#pragma once

#include <QImage>

class FontPack;

// A review sheet of a font pack: one row per syllable with its label, the
// still with the coloured, numbered centerlines (twice the box size), the
// ink coloured by the stroke whose frame gives it its ink, then the frames
// 2 … N as the program shows them on a high-density screen (200 × 200).
QImage contactSheet(const FontPack &pack);

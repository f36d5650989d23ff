#pragma once

#include <QImage>
#include <QString>

// The pictures built into the program, 1 bit deep, black kana on white:
//   "G"/"K" + row + column   16 × 16, hiragana/katakana of the row buttons
//                            ("G11" … "G165", empty cells blank)
//   "X"/"Q" + romaji         24 × 24, hiragana/katakana ("XKA", "QSHI")
//   "X" + yoo-on picture     48 × 24, hiragana ("XKYA", "XJYA", "XPYO")
// catalogue/resource_names.h makes the names. Names are matched without
// regard to case; an unknown name gives a null image. Each comes at twice
// the size as well, for screens of device pixel ratio 2 (scale 2: a picture
// of device pixel ratio 2, drawn in the same place as the plain one).
QImage builtInPicture(const QString &name, int scale = 1);


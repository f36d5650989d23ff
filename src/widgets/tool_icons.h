#pragma once

#include <QIcon>
#include <QPixmap>

// The tool bar's pictures, drawn in code on transparent backgrounds, and the window icon.
namespace ToolIcons {
QPixmap filmStrip();   // animate, 16 × 16
QPixmap brush();       // clear the pad, 16 × 16
QPixmap loudspeaker(); // pronounce, 16 × 16
QPixmap book();        // kana table, 16 × 16
QPixmap arrowDown();   // next row, 17 × 17, red
QPixmap arrowUp();     // previous row, 17 × 17, red
QIcon programIcon();   // the window icon: the program's icon, at 16, 32 and 64 px
// The test windows' speaker buttons: a grey speaker with red sound lines,
// a pale outline while disabled; 16 × 16.
QIcon speakerButton();
// The drawing test's Show Answer button: a bright light bulb with a grey
// screw base, a grey outline while disabled; 16 × 16.
QIcon lightBulb();
} // namespace ToolIcons

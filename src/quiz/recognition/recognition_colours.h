#pragma once

#include "platform/widgets/form_parts.h"

#include <QColor>

// The recognition test window's colours, from the standard 16-colour palette.
namespace RecognitionColours {
inline const QColor kNavy = kWindowNavy;    // the window
inline const QColor kPurple(128, 0, 128);   // the grid; a cell answered right
inline const QColor kSilver(192, 192, 192); // button faces and the prompt
inline const QColor kGreen(0, 128, 0);      // the right-answer count
inline const QColor kRed(255, 0, 0);        // a cell answered wrong; a time-out; the wrong count
inline const QColor kYellow(255, 255, 0);
} // namespace RecognitionColours

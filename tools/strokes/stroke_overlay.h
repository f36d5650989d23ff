#pragma once

#include "strokes/stroke_data.h"

#include <QColor>

class QPainter;

// Draws a kana's centerlines over its picture for review: one colour per
// stroke, its number where the brush starts, an arrowhead where it ends.
// The painter's coordinates are box units (0 … 100).
void drawStrokeOverlay(QPainter &painter, const KanaStrokes &kana, double penWidth = 0.8);

QColor strokeColour(int index);

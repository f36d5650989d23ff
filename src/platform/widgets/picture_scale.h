#pragma once

class QWidget;

// The scale of the pictures a widget draws: 2 on a screen finer than one to
// one, where the packs' and the built-in double-size pictures are taken;
// 1 otherwise.
int pictureScale(const QWidget &widget);

#pragma once

#include <QByteArray>
#include <QString>

// The sounds built into the program, as WAV files:
//   "KRUSTY"   the about window's jingle, 8-bit mono, 11025 Hz, 37,200 samples
// compiled in as the resource ":/builtin/sounds/KRUSTY.wav". Names are
// matched without regard to case; an unknown name gives empty bytes.
QByteArray builtInSound(const QString &name);

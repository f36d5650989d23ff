#pragma once

#include <QByteArray>
#include <QString>

// The sounds built into the program, as WAV files:
//   "KRUSTY"   the about window's jingle, 8-bit mono, 11025 Hz, 37,200 samples
// compiled in as the resource ":/builtin/sounds/KRUSTY.wav". Names are
// matched without regard to case; an unknown name gives empty bytes.
QByteArray builtInSound(const QString &name);

// The playing time of a built-in sound in milliseconds, read from its WAV
// header (the length of its samples over its frame rate); 0 for an unknown
// name. No decoder is needed for it.
double builtInSoundDurationMs(const QString &name);

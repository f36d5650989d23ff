#pragma once

#include "platform/sound/sound_file.h"

#include <QList>

// The tones of a kind (see tones.h) as frequency and length, in order, and
// as generated PCM: a square wave as a beeper sounds, band-limited so it
// does not alias, with short ramps at each tone's ends so they do not click.
struct Tone
{
    double hz = 0;
    double ms = 0;
    bool operator==(const Tone &) const = default;
};

QList<Tone> toneSequence(int kind);

// 16-bit mono PCM of the tones of a kind; no samples for an unknown kind.
PcmSound tonePcm(int kind, int sampleRate = 44100);

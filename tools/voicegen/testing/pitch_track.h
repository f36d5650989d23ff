#pragma once

#include "platform/sound/sound_file.h"

#include <QList>

// The pitch of a voice, frame by frame, for checking what a voice pack
// sounds like. The sound is low-passed and taken down to about 12 kHz, then
// each 30 ms frame, 10 ms apart, is compared with itself one candidate period
// later (normalised cross-correlation, periods of 60 … 500 Hz). A frame is
// voiced when some period correlates above 0.6; of the periods that do, the
// best wins, with a small bonus for shorter periods. Without it a voice whose
// second harmonic is its strongest (い and う: the first formant near twice
// the pitch) could be read an octave low, as a period two periods long
// correlates almost as well as one. Frames quieter than a tenth of the
// sound's peak (-20 dB) are not judged.
namespace PitchTrack {

inline constexpr double kLowestHz = 60;
inline constexpr double kHighestHz = 500;

// One entry per frame loud enough to judge, in order: its pitch in Hz, or 0
// where it has no period (a consonant's noise, a whisper). The sound must be
// 16-bit mono; anything else gives nothing.
QList<double> framePitches(const PcmSound &sound);

// The median of the voiced (non-zero) entries; 0 when there are none.
double medianPitch(const QList<double> &pitches);

} // namespace PitchTrack

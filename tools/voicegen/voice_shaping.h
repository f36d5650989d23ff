#pragma once

#include "platform/sound/sound_file.h"

// Makes a synthesised syllable ready for a pack: the silence before and
// after it is cut down to a short margin, the voice fades in and out over a
// few milliseconds (a syllable cut where it crosses the threshold starts and
// stops in the middle of a wave, which would click), and the loudest sample is set to
// -1 dBFS, so all syllables of all voices play equally loud.
// The sound must be 16-bit mono; an all-silent one comes back empty.
PcmSound shapeSyllable(const PcmSound &sound);

namespace VoiceShaping {
inline constexpr double kThresholdDb = -40; // below the peak: counts as silence
inline constexpr double kMarginMs = 10;     // of silence kept before and after
inline constexpr double kFadeMs = 5;
inline constexpr double kPeakDbfs = -1;
} // namespace VoiceShaping

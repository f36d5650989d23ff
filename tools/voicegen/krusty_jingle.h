#pragma once

#include "platform/sound/sound_file.h"

// The built-in sound "KRUSTY": a cheerful jingle, a C major arpeggio that
// climbs, turns and lands on a held chord. 8-bit mono at 11025 samples per
// second, exactly 37,200 samples (3.374 s). The samples are 16-bit values
// with an empty low byte, so writing them as 8-bit loses nothing.
namespace KrustyJingle {
inline constexpr int kSampleRate = 11025;
inline constexpr int kSamples = 37200;
} // namespace KrustyJingle

PcmSound krustyJingle();

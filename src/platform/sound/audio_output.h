#pragma once

#include <QAudioDevice>

// The output every sound and tone plays to: the PulseAudio sink that
// PULSE_SINK names, where there is one, else the default output. Qt names
// the device of every stream it opens, which overrides PULSE_SINK, so the
// device is looked up.
QAudioDevice audioOutputDevice();

// The length of a sink's buffer: several of the sink's 20 ms feeds, so a
// busy window does not starve it, and short enough that a cut is prompt.
// Qt 6.4's PulseAudio sink asks each new stream for the buffer the previous
// stream was given, and the server grants a little less each time; after a
// few plays the buffer is shorter than one feed and every stream plays
// silence. So every play asks for this length.
inline constexpr qint64 kAudioBufferUs = 150000;

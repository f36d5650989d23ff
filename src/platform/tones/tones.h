#pragma once

// The beep tones of the recognition test. play() returns at once; the tones
// sound for durationMs(kind), and a caller that goes on once they have
// sounded schedules its next step that far ahead (the output never reports
// an end). A new call cuts off tones still sounding.
class Tones
{
public:
    enum Kind
    {
        RightAnswer = 0, // three rising tones: 1047, 1109, 1175 Hz, 100 ms each
        WrongAnswer = 2  // one low tone: 40 Hz, 500 ms
    };

    virtual ~Tones() = default;
    // Any other kind sounds nothing and lasts 0 ms.
    virtual void play(int kind) = 0;
    // Makes ready what the first tone would otherwise make on its way (see
    // SoundPlayer::prepare()).
    virtual void prepare() = 0;

    static double durationMs(int kind);
};

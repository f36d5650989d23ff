#pragma once

#include <QList>
#include <QString>

// What espeak-ng is given for each sound of a voice pack, and the reading
// (in espeak's phoneme notation, as `espeak-ng -v ja -x` prints it) that
// the sound must have.
struct VoiceText
{
    QString name;    // the sound's name: a romaji of the grid or a yoo-on name
    QString text;    // kana, or [[phonemes]] where espeak misreads the kana
    QString reading; // the phonemes of a correct reading
};

// The 71 syllables of the grid in grid order, then the 33 yoo-on: 104 texts.
const QList<VoiceText> &voiceTexts();

// One pack: its file, title and espeak-ng voice settings.
struct VoiceSpec
{
    QString packName; // the voice library's pack: "voice", "male", "female"
    QString title;
    QString voice; // espeak-ng -v
    int speed;     // -s, words per minute
    int pitch;     // -p, 0 … 99
};

const QList<VoiceSpec> &voiceSpecs();

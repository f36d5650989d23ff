#pragma once

#include <QList>
#include <QString>

// What Open JTalk is given for each sound of a voice pack.
struct VoiceText
{
    QString name; // the sound's name: a romaji of the grid or a yoo-on name
    QString text; // the syllable in katakana
};

// The 71 syllables of the grid in grid order, then the 33 yoo-on: 104 texts.
const QList<VoiceText> &voiceTexts();

// Hiragana turned into katakana; anything else stays as it is.
QString katakanaOf(const QString &hiragana);

// One pack: its file, title and how Open JTalk's voice is changed for it.
struct VoiceSpec
{
    QString packName; // the voice library's pack: "voice", "male", "female"
    QString title;
    double halfTones; // -fm: the pitch raised by this many half-tones
    double allPass; // -a: the all-pass constant; below the voice's own 0.55, a shorter vocal tract
};

const QList<VoiceSpec> &voiceSpecs();

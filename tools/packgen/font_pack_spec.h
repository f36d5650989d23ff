#pragma once

#include "kana_glyphs.h"

#include <QList>
#include <QString>

// The four kana font packs: which font and syllabary each is drawn from, and
// the stroke data file its frames come from.
struct FontPackSpec
{
    QString name; // the pack's name, also its file's base name (the library name in lower case)
    KanaFont font;
    Syllabary syllabary;
    QString title;
    QString source;
    QString strokeFileName; // under the stroke data directory: "hiragana-klee.txt"
};

QList<FontPackSpec> fontPackSpecs();

#pragma once

#include <QImage>
#include <QList>
#include <QString>

struct NamedPicture
{
    QString name; // "G11", "QKA", "XKYA"
    QImage image; // 1 bit deep, black on white
};

// Every picture built into the program, in a fixed order: "G"/"K" + row +
// column (16 × 16, every grid cell, empty cells blank) from Shinonome 16,
// "X"/"Q" + romaji (24 × 24) and the yoo-on pictures (48 × 24) from VL
// Gothic. false with a message when a font or one of its kana is missing.
bool makeBuiltInPictures(QList<NamedPicture> *pictures, QString *error);

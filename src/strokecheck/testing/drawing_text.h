#pragma once

#include "strokecheck/drawing_file.h"

#include <QtGlobal>

// Drawings for the tests, written as in a drawing file's stroke lines, on
// one line: x,y points, strokes separated by "|".
inline QList<Polyline> drawingFromText(const QString &strokes)
{
    QList<Drawing> drawings;
    QString error;
    if (!DrawingFile::parse(QStringLiteral("X x\n  ") + strokes + '\n', QStringLiteral("test"),
                            &drawings, &error)) {
        qWarning("%s", qPrintable(error));
        return {};
    }
    return drawings.front().strokes;
}

// "h:A" is hiragana あ, "k:E" katakana エ.
inline Syllabary syllabaryOfKey(const QString &key)
{
    return key.startsWith(QLatin1String("k:")) ? Syllabary::Katakana : Syllabary::Hiragana;
}

inline QString romajiOfKey(const QString &key)
{
    return key.mid(2);
}

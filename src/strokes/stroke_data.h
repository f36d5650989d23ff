#pragma once

#include <QList>
#include <QMap>
#include <QPointF>
#include <QString>

// Stroke data: the centerlines of every kana of one syllabary in one font.
//
// File format (resources/strokes/<syllabary>-<font>.txt), UTF-8 text:
//
//   # a comment; blank lines are ignored
//   KA か                 a kana: romaji, the character
//     20,36 52,33 70,34 79,44 74,70 63,84      one stroke per indented line,
//     44,14 38,58 24,86                        points x,y in writing order on
//     80,26 88,42 91,56                        the 100 × 100 box (decimals allowed)
//   GA が = KA            a voiced kana: every stroke of KA, then its own
//     79,10 83,20 | 87,7 91,17                 '|' splits one stroke into
//                                              separate parts (the two dots)
//
// A trailing '#' starts a comment on any line.
// A polyline: the first point is where the brush starts.
using Polyline = QList<QPointF>;

struct Stroke
{
    QList<Polyline> parts; // each part a polyline, first point where the brush starts
};

struct KanaStrokes
{
    QString romaji;
    QString kana;
    QString base;          // romaji of the plain kana a voiced kana is built on, else empty
    QList<Stroke> strokes; // resolved: the base's strokes first for a voiced kana
    int line = 0;          // where the kana starts in the file
};

class StrokeFile
{
public:
    // Reads and resolves a file; on failure returns false and sets error ("file:line: what").
    bool load(const QString &path, QString *error);
    bool parse(const QString &text, const QString &name, QString *error);

    const KanaStrokes *find(const QString &romaji) const;
    QStringList romajiInOrder() const { return m_order; }

private:
    QMap<QString, KanaStrokes> m_kana;
    QStringList m_order;
};

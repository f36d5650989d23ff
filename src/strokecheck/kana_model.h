#pragma once

#include "catalogue/kana_catalogue.h"
#include "strokecheck/curve.h"
#include "strokes/stroke_data.h"

#include <QList>
#include <QRectF>
#include <QString>

// One kana as one font writes it: the model the learner's strokes are
// compared with. Coordinates are the stroke data's 100 × 100 box.
enum class StrokeKind
{
    Line, // one line of the pen
    Dots, // the voicing mark: two short ticks, written apart or as one
    Ring  // the small circle: either way round, from any point
};

struct ModelStroke
{
    QList<Polyline> parts; // Line and Ring: one part; Dots: two
    StrokeKind kind = StrokeKind::Line;
};

// A line as a learner may end it: a little early or carried on a little.
struct EndVariant
{
    double fraction = 1; // of the line's length
    StrokeGeometry::Curve curve;
};

// What the strokes are matched with: every part of every stroke, in order.
struct ModelUnit
{
    StrokeGeometry::Curve curve;
    int stroke = 0;
    int part = 0;
    bool ring = false;
    // Ended early only where what is left out runs on fairly straight: a
    // curl or a loop at the end (る, ぬ, ね) is what tells a kana apart.
    QList<EndVariant> variants;
};

class KanaModel
{
public:
    // `joinable`: strokes (0-based) that learners may write joined to the next
    // one without fault, as some fonts print them.
    KanaModel(Syllabary syllabary, const KanaStrokes &strokes, const QString &font,
              const QList<int> &joinable = {});

    Syllabary syllabary() const { return m_syllabary; }
    QString romaji() const { return m_romaji; }
    QString kana() const { return m_kana; }
    QString font() const { return m_font; }
    const QList<ModelStroke> &strokes() const { return m_strokes; }
    const QList<ModelUnit> &units() const { return m_units; }
    QRectF bounds() const { return m_bounds; }
    bool joinAccepted(int stroke) const { return m_joinable.contains(stroke); }

    // Units first … first + count − 1 written as one line (count 2 or 3).
    const StrokeGeometry::Curve *joinedUnits(int first, int count) const;
    static constexpr int kMaxJoin = 3;

private:
    Syllabary m_syllabary;
    QString m_romaji;
    QString m_kana;
    QString m_font;
    QList<ModelStroke> m_strokes;
    QList<ModelUnit> m_units;
    QList<int> m_joinable;
    QRectF m_bounds;
    // m_joined[(count − 2) * units + first]
    QList<StrokeGeometry::Curve> m_joined;
};

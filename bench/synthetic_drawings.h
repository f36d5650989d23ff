#pragma once

#include "strokecheck/kana_model.h"

#include <QRectF>
#include <QStringList>
#include <functional>
#include <random>

// Learners' drawings made from the stroke data: the model's strokes walked
// as a pen would, then bent, shifted, shaken and recorded at a pad's pixels.

// What to do to a drawing; every range is drawn from uniformly.
struct Perturbation
{
    // The whole kana, about the box's centre.
    double scaleMin = 1.0;
    double scaleMax = 1.0;
    double rotation = 0; // ± degrees
    double shear = 0;    // ±
    double shift = 0;    // ± units, each axis
    // Each stroke on its own.
    double strokeShift = 0; // ± units, each axis
    double wobbleMin = 0;   // amplitude in units of a slow sideways wave
    double wobbleMax = 0;
    double jitterMin = 0; // σ in units, each recorded point
    double jitterMax = 0;
    double endChange = 0;       // each stroke ends this fraction early or late
    bool unevenSpacing = false; // the pen's speed varies: points 0.5 to 6 units apart
    int padMin = 100;           // pad side in pixels; points are whole pixels
    int padMax = 100;
    // The shift ranges as far as the kana, at its size, stays on the pad (`shift` unused).
    bool anywhere = false;
};

// The noise under every fault case: a careful learner's hand.
inline const Perturbation kMild{0.9, 1.1, 4, 0.05, 5, 2, 1, 2, 0.5, 0.5, 0, false, 100, 400};

class DrawingMaker
{
public:
    explicit DrawingMaker(quint32 seed) : m_random(seed) {}

    // One drawn stroke per stroke (two for the voicing mark's ticks), in the
    // pad's pixels; `box` receives the pad.
    QList<Polyline> draw(const QList<ModelStroke> &strokes, const Perturbation &perturbation,
                         QRectF *box);

    double uniform(double low, double high);
    int uniformInt(int low, int high);
    std::mt19937 &random() { return m_random; }

private:
    std::mt19937 m_random;
};

// The common changes to a kana's strokes: the faults, and the hand's own ways.
namespace StrokeEdits {
QList<ModelStroke> reversed(QList<ModelStroke> strokes, int stroke);
QList<ModelStroke> swapped(QList<ModelStroke> strokes, int first); // first and first + 1
QList<ModelStroke> dropped(QList<ModelStroke> strokes, int stroke);
// A line from start to end, bowed sideways by `bow` units.
ModelStroke line(QPointF start, QPointF end, double bow);
// Strokes first and first + 1 written as one line.
QList<ModelStroke> joined(QList<ModelStroke> strokes, int first);
// Stroke `stroke` written in two goes, lifted at `at` (a fraction of its points).
QList<ModelStroke> split(QList<ModelStroke> strokes, int stroke, double at);
// Stroke `stroke` ending in a short hook towards where the next stroke starts, of
// `fraction` of its length (12 units at most), turned `turn` degrees off that way; empty when the
// stroke is the last, not a plain line, or the next start lies too nearly
// straight on or straight back (no hand hooks there).
QList<ModelStroke> hooked(QList<ModelStroke> strokes, int stroke, double fraction, double turn);
// Stroke `stroke` moved by `by`.
QList<ModelStroke> moved(QList<ModelStroke> strokes, int stroke, QPointF by);
} // namespace StrokeEdits

// A kana's stroke model in its syllabary: what a drawing is made from.
struct Sample
{
    Syllabary syllabary;
    const KanaModel *model;
};

// Every built-in model, hiragana then katakana, each in row order.
QList<Sample> everyModel();

// Kana that look alike, by syllabary: each is drawn and graded as the others.
using LookAlikeGroups = QList<std::pair<Syllabary, QStringList>>;
using DrawnLookAlike = std::function<void(Syllabary, const KanaModel *, const QString &gradedAs,
                                          const QList<Polyline> &, const QRectF &)>;
// Each member of each group drawn from each of its models, once for every
// other member of the group it is to be graded as.
void forEachLookAlike(const LookAlikeGroups &groups, DrawingMaker &maker,
                      const Perturbation &perturbation, const DrawnLookAlike &visit);

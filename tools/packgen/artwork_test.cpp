// Checks the kana font packs as built, syllable by syllable: every frame is
// there, each frame adds ink to the one before, the last is the still, and
// the partition gives each stroke one visible piece of ink, its centerline
// lying on that ink.
#include "distance_field.h"
#include "font_pack_spec.h"
#include "platform/resources/resource_library.h"
#include "stroke_edges.h"
#include "stroke_ink.h"
#include "strokes/stroke_data.h"

#include <QDir>
#include <QTest>
#include <map>
#include <memory>

namespace {
// Every stroke owns at least this share of the kana's dark ink and this many
// dark pixels at 100 × 100. The smallest real strokes (a voicing mark of two
// dots, the short bar of や) hold about 6 % and 110 px; a stroke whose
// centerline runs inside another's keeps only a rim of faint pixels.
constexpr double kMinShare = 0.03;
// Both floors apply, so the stricter one decides: with 1000 dark pixels in the kana the share asks
// for 30 and this floor of 40 rules, while with 2000 the share asks for 60 and rules instead.
constexpr int kMinPixels = 40;
// A centerline point lies on the ink or this close to it, at 100 × 100.
constexpr double kMaxOffInk = 2.0;
// A frame's edge of a stroke lies no further inside than this, in pixels, from
// where the stroke's edge before and after a later stroke's crossing puts it.
constexpr double kMaxBite = 0.3;
// Beside a crossing, the rim of a stroke a frame shows is no wider than
// where its edge shows by more than this, in pixels.
constexpr double kMaxWiderRim = 0.5;

struct Pack
{
    FontPackSpec spec;
    std::unique_ptr<ResourceLibrary> library;
    StrokeFile strokes;
    // Empty when the stroke file loaded. Otherwise it holds the reason, which syllable() reports
    // on each row of the pack in place of the stroke checks.
    QString strokeError;
    double halfWidth = 0; // at 100 × 100, measured as packgen measures it
};

QString text(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}
} // namespace

class ArtworkTest : public QObject
{
    Q_OBJECT

private:
    // Keyed by the spec's name, the same string the packName column carries. The at() in
    // syllable() relies on initTestCase having stored each spec, and a failed initTestCase keeps
    // Qt Test from running the rows at all.
    std::map<QString, Pack> m_packs;

    static QStringList checkPictures(const Pack &pack, const QString &romaji, int lastFrame,
                                     std::array<QImage, 2> *stills,
                                     std::array<QList<QImage>, 2> *frames);
    static QStringList checkStrokes(const Pack &pack, const KanaStrokes &kana, const QImage &still,
                                    const QList<QImage> &frames);
    static QStringList checkEdges(const Pack &pack, const KanaStrokes &kana,
                                  const std::array<QImage, 2> &stills,
                                  const std::array<QList<QImage>, 2> &frames);

private slots:
    void initTestCase();
    void syllable_data();
    void syllable();
};

// A pack that does not open, or is not of kind "font", ends the run here. Unreadable stroke data
// is only noted in the pack, so the picture checks still run for its syllables.
void ArtworkTest::initTestCase()
{
    const QString strokesDir = QDir(MIRAVEL_SOURCE_DIR).filePath("resources/strokes");
    for (const FontPackSpec &spec : fontPackSpecs()) {
        Pack pack;
        pack.spec = spec;
        pack.library = ResourceLibrary::open(MIRAVEL_TEST_PACKS_DIR, spec.name);
        QVERIFY2(pack.library, qPrintable(spec.name + " does not open in " MIRAVEL_TEST_PACKS_DIR));
        QCOMPARE(pack.library->info("kind"), QString("font"));
        if (!pack.strokes.load(QDir(strokesDir).filePath(spec.strokeFileName), &pack.strokeError))
            pack.strokeError =
                pack.strokeError.isEmpty() ? "cannot read the stroke data" : pack.strokeError;
        // The ridge samples of the pack's stills are pooled before the median is taken, so one
        // syllable of unusual shape hardly moves the half-width that the checks then use for the
        // whole pack.
        QList<double> ridges;
        for (int cell = 1; cell <= KanaCatalogue::kCells; ++cell)
            if (!KanaCatalogue::isEmpty(cell))
                ridges += DistanceField(pack.library->picture(text(KanaCatalogue::romaji(cell))))
                              .ridgeValues();
        pack.halfWidth = typicalHalfWidth(ridges);
        m_packs.emplace(spec.name, std::move(pack));
    }
}

// A row carries only the pack name and the cell number, and syllable() looks up the rest. The tag
// joins pack and romaji, so a failure names its syllable and one row can be run alone.
void ArtworkTest::syllable_data()
{
    QTest::addColumn<QString>("packName");
    QTest::addColumn<int>("cell");
    for (const FontPackSpec &spec : fontPackSpecs())
        for (int cell = 1; cell <= KanaCatalogue::kCells; ++cell)
            if (!KanaCatalogue::isEmpty(cell))
                QTest::addRow("%s %s", qPrintable(spec.name),
                              qPrintable(text(KanaCatalogue::romaji(cell))))
                    << spec.name << cell;
}

// Index i of both arrays stands for scale i + 1: 0 is 100 × 100 and 1 is 200 × 200. A scale
// without a proper still leaves its frame list empty and a missing frame leaves it short, which is
// why the later checks compare its size with the stroke count before they pair the two.
QStringList ArtworkTest::checkPictures(const Pack &pack, const QString &romaji, int lastFrame,
                                       std::array<QImage, 2> *stills,
                                       std::array<QList<QImage>, 2> *frames)
{
    QStringList problems;
    for (int i = 0; i < 2; ++i) {
        const int scale = i + 1;
        const QSize size(100 * scale, 100 * scale);
        (*stills)[i] = pack.library->picture(romaji, scale);
        if ((*stills)[i].size() != size) {
            problems << QStringLiteral("no %1 × %1 still").arg(size.width());
            continue;
        }
        QStringList missing;
        // The bare romaji names the still and the numbering starts at 2, so frame f lands at index
        // f − 2. With lastFrame 4 the list holds frames 2, 3 and 4, one for each of three strokes.
        for (int f = 2; f <= lastFrame; ++f) {
            const QImage frame = pack.library->picture(romaji + QString::number(f), scale);
            if (frame.size() == size)
                (*frames)[i] << frame;
            else
                missing << romaji + QString::number(f);
        }
        // A gap would shift the frames after it to wrong positions, so the order of the ink is
        // examined only when no frame is missing.
        if (!missing.isEmpty())
            problems << QStringLiteral("frames missing at %1 × %1: %2")
                            .arg(size.width())
                            .arg(missing.join(' '));
        else if (const QString p = StrokeInk((*stills)[i], (*frames)[i]).sequenceProblem();
                 !p.isEmpty())
            problems << QStringLiteral("at %1 × %1, %2").arg(size.width()).arg(p);
        if (!pack.library->data(romaji + QString::number(lastFrame + 1), scale).isEmpty())
            problems
                << QStringLiteral("a frame past the last: %1%2").arg(romaji).arg(lastFrame + 1);
    }
    return problems;
}

// Works at 100 × 100, where the points of the stroke data need no scaling. The centerline is
// measured against the ink whatever state the frames are in; the share and the pieces a stroke
// owns are judged only with usable frames.
QStringList ArtworkTest::checkStrokes(const Pack &pack, const KanaStrokes &kana,
                                      const QImage &still, const QList<QImage> &frames)
{
    QStringList problems;
    const StrokeInk ink(still, frames);
    // Strokes and frames are matched by position alone, so stroke s is meaningful in the partition
    // only when the counts agree and the frames form a proper sequence.
    const bool framesUsable =
        frames.size() == kana.strokes.size() && ink.sequenceProblem().isEmpty();
    const int total = ink.totalDarkPixels();
    for (int s = 0; s < kana.strokes.size(); ++s) {
        const Stroke &stroke = kana.strokes[s];
        const QString name = QStringLiteral("stroke %1: ").arg(s + 1);
        double worst = 0;
        QPointF worstPoint;
        // Only the listed points are measured, not the segments between them, and only the worst
        // is reported, so a displaced stroke gives one line instead of one per point.
        for (const Polyline &part : stroke.parts)
            for (const QPointF &point : part)
                if (const double d = ink.distanceToInk(point); d > worst) {
                    worst = d;
                    worstPoint = point;
                }
        if (worst > kMaxOffInk)
            problems << name + QStringLiteral("point %1,%2 lies %3 px off the ink")
                                   .arg(worstPoint.x())
                                   .arg(worstPoint.y())
                                   .arg(worst, 0, 'f', 1);
        if (!framesUsable)
            continue;
        const int own = ink.darkPixels(s);
        if (own < kMinShare * total || own < kMinPixels)
            problems << name +
                            QStringLiteral("owns only %1 px of %2 dark ink px").arg(own).arg(total);
        // A stroke drawn in two parts, such as a pair of dots, may show two pieces of ink; a
        // stroke of one part may show only one.
        const int pieces = ink.pieces(s, stroke, 1, pack.halfWidth);
        if (pieces > stroke.parts.size())
            problems << name + QStringLiteral("ink in %1 pieces").arg(pieces);
    }
    return problems;
}

// Every stroke a frame shows is whole where a later stroke will cross it.
QStringList ArtworkTest::checkEdges(const Pack &pack, const KanaStrokes &kana,
                                    const std::array<QImage, 2> &stills,
                                    const std::array<QList<QImage>, 2> &frames)
{
    QStringList problems;
    for (int i = 0; i < 2; ++i) {
        const int scale = i + 1;
        if (frames[i].size() != kana.strokes.size())
            continue;
        // The half-width was measured at 100 × 100 and must grow with the picture: 4 px there are
        // 8 px at scale 2. The tolerance is passed unscaled, so it allows the same number of
        // pixels at both sizes.
        for (const EdgeBite &bite :
             edgeBites(stills[i], frames[i], kana.strokes, scale, pack.halfWidth * scale, kMaxBite))
            problems << QStringLiteral("at %1 × %1, frame %2 bites %3 px into stroke %4 at %5,%6")
                            .arg(100 * scale)
                            .arg(bite.frame)
                            .arg(bite.depth, 0, 'f', 2)
                            .arg(bite.stroke + 1)
                            .arg(bite.at.x(), 0, 'f', 1)
                            .arg(bite.at.y(), 0, 'f', 1);
        for (const RimFault &fault : rimFaults(stills[i], frames[i], kana.strokes, scale,
                                               pack.halfWidth * scale, kMaxWiderRim))
            problems << QStringLiteral("at %1 × %1, frame %2 blurs the rim of stroke %3 at %4,%5: "
                                       "%6 px wide where its own is %7 px")
                            .arg(100 * scale)
                            .arg(fault.frame)
                            .arg(fault.stroke + 1)
                            .arg(fault.at.x(), 0, 'f', 1)
                            .arg(fault.at.y(), 0, 'f', 1)
                            .arg(fault.width, 0, 'f', 2)
                            .arg(fault.own, 0, 'f', 2);
    }
    return problems;
}

// Problems from all the checks are gathered and raised once at the end, because a failing QVERIFY2
// returns from the function at once and would hide the others.
void ArtworkTest::syllable()
{
    QFETCH(QString, packName);
    QFETCH(int, cell);
    const Pack &pack = m_packs.at(packName);
    const QString romaji = text(KanaCatalogue::romaji(cell));
    const QString kana = text(KanaCatalogue::kana(cell, pack.spec.syllabary));
    const int lastFrame = KanaCatalogue::lastFrame(cell, pack.spec.syllabary);

    std::array<QImage, 2> stills;
    std::array<QList<QImage>, 2> frames;
    QStringList problems = checkPictures(pack, romaji, lastFrame, &stills, &frames);
    const KanaStrokes *strokes = pack.strokes.find(romaji);
    // The order matters: a null result of find() is ruled out before it is used, and the stroke
    // count must be lastFrame − 1 before strokes are paired with frames. A 100 × 100 still of the
    // wrong size ends the chain without a message, as checkPictures() has already reported it.
    if (!pack.strokeError.isEmpty())
        problems << pack.strokeError;
    else if (!strokes)
        problems << QStringLiteral("no stroke data");
    else if (strokes->strokes.size() != lastFrame - 1)
        problems << QStringLiteral("%1 strokes in the stroke data, %2 in the catalogue")
                        .arg(strokes->strokes.size())
                        .arg(lastFrame - 1);
    else if (stills[0].size() == QSize(100, 100))
        problems += checkStrokes(pack, *strokes, stills[0], frames[0]) +
                    checkEdges(pack, *strokes, stills, frames);

    // This form of arg() fills the four markers in one pass, so a percent sign inside p is not
    // taken for another marker.
    for (QString &p : problems)
        p = QStringLiteral("%1 %2 (%3) %4").arg(packName, romaji, kana, p);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

QTEST_MAIN(ArtworkTest)
#include "artwork_test.moc"

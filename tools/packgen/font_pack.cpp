/*
 * Collects one syllabary's artwork and turns it into a pack. The constructor takes outlines from
 * the font and then attaches stroke data where it fits; problems with that data become warnings
 * and leave the pack valid. The pictures are drawn by the caller through kana(), so the order
 * matters: renderStill() on each syllable, measureHalfWidth(), makeFrames(), then write(), which
 * encodes whatever pictures are there by then.
 */
#include "font_pack.h"

#include "distance_field.h"
#include "kana_glyphs.h"
#include "parallel.h"
#include "platform/resources/pack_format.h"
#include "platform/resources/resource_library.h"

#include <QDir>
#include <QFileInfo>

FontPack::FontPack(const FontPackSpec &spec, const QString &strokesDir) : m_spec(spec)
{
    const KanaGlyphs glyphs(spec.font, spec.syllabary);
    // Without the font there is nothing to draw: the pack stays invalid and its syllable list
    // empty.
    if (!glyphs.isValid()) {
        m_warnings << QStringLiteral("cannot load %1").arg(kanaFontFile(spec.font));
        return;
    }
    for (int cell = 1; cell <= KanaCatalogue::kCells; ++cell) {
        if (KanaCatalogue::isEmpty(cell))
            continue;
        KanaArtwork k;
        k.cell = cell;
        k.romaji = ResourceNames::text(KanaCatalogue::romaji(cell));
        k.kana = ResourceNames::text(KanaCatalogue::kana(cell, spec.syllabary));
        k.lastFrame = KanaCatalogue::lastFrame(cell, spec.syllabary);
        k.outline = glyphs.outline(cell);
        m_kana << k;
    }
    // Set before the strokes are read, because a pack with stills alone is still worth writing.
    m_valid = true;
    loadStrokes(QDir(strokesDir).filePath(spec.strokeFileName));
}

void FontPack::loadStrokes(const QString &path)
{
    if (!QFileInfo::exists(path)) {
        m_warnings << QStringLiteral("%1 is missing: stills only").arg(path);
        return;
    }
    StrokeFile file;
    QString error;
    if (!file.load(path, &error)) {
        m_warnings << error + QStringLiteral(": stills only");
        return;
    }
    QStringList missing;
    for (KanaArtwork &k : m_kana) {
        const KanaStrokes *s = file.find(k.romaji);
        if (!s) {
            missing << k.romaji;
            continue;
        }
        const QString where =
            QStringLiteral("%1:%2: %3 (%4)").arg(path).arg(s->line).arg(k.romaji, k.kana);
        // A different kana only warns; the strokes are still used if their count fits.
        if (s->kana != k.kana)
            m_warnings << where + QStringLiteral(": written as %1").arg(s->kana);
        // Frame f shows f − 1 strokes, so a lastFrame of 4 needs exactly 3 strokes. With any other
        // count k.strokes stays unset, and makeFrames() then draws nothing.
        if (s->strokes.size() != k.lastFrame - 1) {
            m_warnings << where +
                              QStringLiteral(": %1 strokes where the catalogue has %2: no frames")
                                  .arg(s->strokes.size())
                                  .arg(k.lastFrame - 1);
            continue;
        }
        k.strokes = *s;
    }
    if (!missing.isEmpty())
        m_warnings << QStringLiteral("%1: no strokes for %2: no frames for them")
                          .arg(path, missing.join(QLatin1Char(' ')));
}

void FontPack::measureHalfWidth()
{
    // Samples are pooled per scale over the whole pack, so one syllable's odd shapes weigh little
    // and all of them share a single width.
    for (size_t i = 0; i < m_halfWidth.size(); ++i) {
        QList<double> all;
        for (const KanaArtwork &k : m_kana)
            all += k.ridges[i];
        m_halfWidth[i] = typicalHalfWidth(all);
    }
}

bool FontPack::write(const QString &packsDir, QString *error) const
{
    struct Entry
    {
        QString name;
        int scale;
        QByteArray png;
    };
    // One list per syllable lets each thread fill only its own, and keeps the order in the pack
    // independent of which thread finishes first.
    QList<QList<Entry>> entries(m_kana.size());
    parallelFor(int(m_kana.size()), [&](int i) {
        const KanaArtwork &k = m_kana[i];
        for (size_t s = 0; s < KanaArtwork::kScales.size(); ++s)
            entries[i] << Entry{k.stillName(), KanaArtwork::kScales[s],
                                PackFormat::encodePicture(k.still[s])};
        // Frames start at 2, so index 0 is named as frame 2.
        for (size_t s = 0; s < KanaArtwork::kScales.size(); ++s)
            for (qsizetype f = 0; f < k.frames[s].size(); ++f)
                entries[i] << Entry{k.frameName(int(f) + 2), KanaArtwork::kScales[s],
                                    PackFormat::encodePicture(k.frames[s][f])};
    });
    PackWriter writer;
    // Once a step fails, the && chain skips all later ones, commit() included, so errorString() is
    // read right after the failure.
    bool ok =
        writer.create(QDir(packsDir).filePath(ResourceLibrary::packFileName(m_spec.name)),
                      QString::fromLatin1(PackFormat::kKindFont), m_spec.title, m_spec.source);
    for (const QList<Entry> &kanaEntries : entries)
        for (const Entry &e : kanaEntries)
            ok = ok && writer.add(e.name, e.scale, e.png);
    ok = ok && writer.commit();
    if (!ok)
        *error = writer.errorString();
    return ok;
}

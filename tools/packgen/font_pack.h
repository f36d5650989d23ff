#pragma once

#include "font_pack_spec.h"
#include "kana_artwork.h"

#include <QList>
#include <QStringList>
#include <array>

// One kana font pack being made: its 71 syllables with their outlines and
// stroke data. Stroke data that is missing or does not match the catalogue
// leaves the syllable with its still pictures only, and a warning.
class FontPack
{
public:
    FontPack(const FontPackSpec &spec, const QString &strokesDir);

    const FontPackSpec &spec() const { return m_spec; }
    bool isValid() const { return m_valid; }
    QStringList warnings() const { return m_warnings; }

    QList<KanaArtwork> &kana() { return m_kana; }
    const QList<KanaArtwork> &kana() const { return m_kana; }

    // The pack's stroke half-width per scale, in pixels, from the ridges of
    // all its stills (call after renderStill() on every syllable).
    void measureHalfWidth();
    std::array<double, 2> halfWidth() const { return m_halfWidth; }

    // Writes "<name>.pack" into the directory: every still, then its frames.
    bool write(const QString &packsDir, QString *error) const;

private:
    void loadStrokes(const QString &path);

    FontPackSpec m_spec;
    bool m_valid = false;
    QStringList m_warnings;
    QList<KanaArtwork> m_kana;
    std::array<double, 2> m_halfWidth{0, 0};
};

#pragma once

#include "freetype_face.h"

#include <QImage>
#include <QString>
#include <string_view>

// Shinonome 16, the 16 × 16 bitmap font of the row buttons. A PCF font in
// JIS X 0208: each kana is looked up by its JIS code.
class ShinonomeKana
{
public:
    static constexpr int kSize = 16;

    explicit ShinonomeKana(
        const QString &path = QStringLiteral("/usr/share/fonts/X11/misc/shnmk16.pcf.gz"));
    bool isValid() const { return m_valid; }
    QString errorString() const { return m_face.errorString(); }

    // The kana (UTF-8, one character) on a 16 × 16 1-bit picture; a null
    // image when the font lacks it.
    QImage picture(std::string_view utf8);

private:
    FreeTypeFace m_face;
    bool m_valid = false;
};

// VL Gothic hinted to 1 bit, in 24-pixel cells: the pictures of the kana
// table, the recognition test and the yoo-on table; in cells of other sizes,
// their 2× pictures and those of the row buttons. Every kana sits on one
// baseline, placed so the ink of the full-size kana is centred in the cell;
// small kana (ゃ ゅ ょ) keep their own smaller, lower glyphs.
class VlGothicKana
{
public:
    static constexpr int kCell = 24;

    explicit VlGothicKana(int cell = kCell,
                          const QString &path = QStringLiteral(
                              "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf"));
    bool isValid() const { return m_valid; }
    QString errorString() const { return m_face.errorString(); }

    // The text (UTF-8) one cell per character, cell × (cell × characters)
    // 1-bit; a null image when the font lacks a character.
    QImage picture(std::string_view utf8);

private:
    FreeTypeFace m_face;
    int m_cell;
    bool m_valid = false;
    int m_baseline = 0;
};

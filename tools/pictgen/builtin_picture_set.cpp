/*
 * Builds the complete list of built-in pictures by drawing kana with two fonts and pairing each
 * image with its name. The four font objects are set up and checked first, so a missing font stops
 * the work before anything is drawn. Then the row buttons, the single kana and the yoo-on are
 * appended in that order, each at normal size followed by its "@2x" twin. The first failure ends
 * the run with a message, leaving the pictures already added in the list.
 */
#include "builtin_picture_set.h"

#include "catalogue/kana_catalogue.h"
#include "catalogue/resource_names.h"
#include "kana_bitmap_fonts.h"

namespace {
using ResourceNames::text;

// Both font classes report a kana they cannot draw as a null image, so this one check turns a
// missing glyph into an error naming the kana and the picture.
bool add(QList<NamedPicture> *pictures, const QString &name, const QImage &image,
         std::string_view kana, QString *error)
{
    if (image.isNull()) {
        *error = QStringLiteral("no glyph for %1 (%2)").arg(text(kana), name);
        return false;
    }
    *pictures << NamedPicture{name, image};
    return true;
}
} // namespace

bool makeBuiltInPictures(QList<NamedPicture> *pictures, QString *error)
{
    ShinonomeKana rowFont;
    VlGothicKana cellFont;
    // The 2× pictures, for screens of device pixel ratio 2: Shinonome has no
    // 32-pixel face, so the row buttons' come from VL Gothic as well.
    VlGothicKana rowFont2x(2 * ShinonomeKana::kSize);
    VlGothicKana cellFont2x(2 * VlGothicKana::kCell);
    if (!rowFont.isValid()) {
        *error = rowFont.errorString();
        return false;
    }
    // The row font is of another class, so it cannot join this loop and is checked on its own
    // above.
    for (const VlGothicKana *font : {&cellFont, &rowFont2x, &cellFont2x}) {
        if (!font->isValid()) {
            *error = font->errorString();
            return false;
        }
    }
    const QString twice = QStringLiteral("@2x");
    using namespace KanaCatalogue;
    for (Syllabary s : {Syllabary::Hiragana, Syllabary::Katakana}) {
        for (int index = 1; index <= kCells; ++index) {
            const GridCell cell = GridCell::fromIndex(index);
            const QString name = ResourceNames::rowButtonPicture(s, cell);
            for (int scale : {1, 2}) {
                // 16 pixels at scale 1 and 32 at scale 2, the same sizes the two row fonts draw.
                const int size = scale * ShinonomeKana::kSize;
                QImage image(size, size, QImage::Format_Mono);
                image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
                image.fill(0);
                // An empty cell keeps the white image made above, which is not null and so passes
                // add(); a filled cell replaces it with the font's picture.
                if (!isEmpty(cell))
                    image = scale == 1 ? rowFont.picture(kana(cell, s))
                                       : rowFont2x.picture(kana(cell, s));
                if (!add(pictures, scale == 1 ? name : name + twice, image, kana(cell, s), error))
                    return false;
            }
        }
    }
    for (Syllabary s : {Syllabary::Hiragana, Syllabary::Katakana}) {
        for (int index = 1; index <= kCells; ++index) {
            const GridCell cell = GridCell::fromIndex(index);
            if (isEmpty(cell))
                continue;
            const QString name = ResourceNames::kanaPicture(s, romaji(cell));
            if (!add(pictures, name, cellFont.picture(kana(cell, s)), kana(cell, s), error) ||
                !add(pictures, name + twice, cellFont2x.picture(kana(cell, s)), kana(cell, s),
                     error))
                return false;
        }
    }
    for (int p = 1; p <= kYooOnCount; ++p) {
        const YooOnPosition position{p};
        const QString name = ResourceNames::yooOnPicture(position);
        // A yoo-on is two characters, so picture() returns two cells side by side: 48 × 24 here,
        // 96 × 48 for the twin.
        if (!add(pictures, name, cellFont.picture(yooOnKana(position)), yooOnKana(position),
                 error) ||
            !add(pictures, name + twice, cellFont2x.picture(yooOnKana(position)),
                 yooOnKana(position), error))
            return false;
    }
    return true;
}

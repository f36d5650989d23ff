#include "builtin_picture_set.h"

#include "catalogue/kana_catalogue.h"
#include "catalogue/resource_names.h"
#include "kana_bitmap_fonts.h"

namespace {
using ResourceNames::text;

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
    if (!rowFont.isValid()) {
        *error = rowFont.errorString();
        return false;
    }
    if (!cellFont.isValid()) {
        *error = cellFont.errorString();
        return false;
    }
    using namespace KanaCatalogue;
    for (Syllabary s : {Syllabary::Hiragana, Syllabary::Katakana}) {
        for (int index = 1; index <= kCells; ++index) {
            const GridCell cell = GridCell::fromIndex(index);
            const QString name = ResourceNames::rowButtonPicture(s, cell);
            QImage image(ShinonomeKana::kSize, ShinonomeKana::kSize, QImage::Format_Mono);
            image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
            image.fill(0);
            if (!isEmpty(cell))
                image = rowFont.picture(kana(cell, s));
            if (!add(pictures, name, image, kana(cell, s), error))
                return false;
        }
    }
    for (Syllabary s : {Syllabary::Hiragana, Syllabary::Katakana}) {
        for (int index = 1; index <= kCells; ++index) {
            const GridCell cell = GridCell::fromIndex(index);
            if (!isEmpty(cell) && !add(pictures, ResourceNames::kanaPicture(s, romaji(cell)),
                                       cellFont.picture(kana(cell, s)), kana(cell, s), error))
                return false;
        }
    }
    for (int p = 1; p <= kYooOnCount; ++p) {
        const YooOnPosition position{p};
        if (!add(pictures, ResourceNames::yooOnPicture(position),
                 cellFont.picture(yooOnKana(position)), yooOnKana(position), error))
            return false;
    }
    return true;
}

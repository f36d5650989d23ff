#include "builtin_picture_set.h"

#include "catalogue/kana_catalogue.h"
#include "kana_bitmap_fonts.h"

namespace {
QString text(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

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
        const QString prefix = s == Syllabary::Hiragana ? QStringLiteral("G") : QStringLiteral("K");
        for (int cell = 1; cell <= kCells; ++cell) {
            const QString name =
                prefix + QString::number(rowOfCell(cell)) + QString::number(columnOfCell(cell));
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
        const QString prefix = s == Syllabary::Hiragana ? QStringLiteral("X") : QStringLiteral("Q");
        for (int cell = 1; cell <= kCells; ++cell)
            if (!isEmpty(cell) && !add(pictures, prefix + text(romaji(cell)),
                                       cellFont.picture(kana(cell, s)), kana(cell, s), error))
                return false;
    }
    for (int p = 1; p <= kYooOnCount; ++p)
        if (!add(pictures, text(yooOnPictureName(p)), cellFont.picture(yooOnKana(p)), yooOnKana(p),
                 error))
            return false;
    return true;
}

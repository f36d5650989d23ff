/*
 * Wraps a FreeType library handle and one face, and turns glyphs into 1-bit QImages. The
 * constructor either leaves an open face with its first character map selected, or a null face and
 * an error text. A pixel size must be set before the ascender is read or a glyph rendered, since
 * both use the face's current size.
 */
#include "freetype_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H

FreeTypeFace::FreeTypeFace(const QString &path)
{
    if (FT_Init_FreeType(&m_library) != 0) {
        m_library = nullptr;
        m_error = QStringLiteral("cannot start FreeType");
        return;
    }
    if (FT_New_Face(m_library, path.toLocal8Bit().constData(), 0, &m_face) != 0) {
        m_face = nullptr;
        m_error = QStringLiteral("cannot open %1").arg(path);
        return;
    }
    if (m_face->num_charmaps < 1 || FT_Set_Charmap(m_face, m_face->charmaps[0]) != 0) {
        // Clearing the pointer makes isValid() false and keeps the destructor from releasing the
        // face a second time.
        FT_Done_Face(m_face);
        m_face = nullptr;
        m_error = QStringLiteral("%1 has no character map").arg(path);
    }
}

FreeTypeFace::~FreeTypeFace()
{
    // The face belongs to the library, so it has to go first.
    if (m_face)
        FT_Done_Face(m_face);
    if (m_library)
        FT_Done_FreeType(m_library);
}

bool FreeTypeFace::setPixelSize(int pixels)
{
    if (FT_IS_SCALABLE(m_face))
        return FT_Set_Pixel_Sizes(m_face, 0, FT_UInt(pixels)) == 0;
    return m_face->num_fixed_sizes > 0 && FT_Select_Size(m_face, 0) == 0;
}

int FreeTypeFace::ascender() const
{
    // FreeType gives metrics in 1/64 pixel: 1408 >> 6 is 22 pixels.
    return int(m_face->size->metrics.ascender >> 6);
}

bool FreeTypeFace::render(unsigned long code, MonoGlyph *glyph)
{
    const FT_UInt index = FT_Get_Char_Index(m_face, code);
    // Index 0 is FreeType's "missing glyph" and would otherwise be drawn as a placeholder.
    if (index == 0 || FT_Load_Glyph(m_face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
        return false;
    const FT_GlyphSlot slot = m_face->glyph;
    const FT_Bitmap &bitmap = slot->bitmap;
    glyph->left = slot->bitmap_left;
    glyph->top = slot->bitmap_top;
    glyph->advance = int(slot->advance.x >> 6);
    glyph->image = QImage();
    // A glyph without ink, such as a space, succeeds with its metrics and a null image.
    if (bitmap.width == 0 || bitmap.rows == 0)
        return true;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO)
        return false;
    QImage image(int(bitmap.width), int(bitmap.rows), QImage::Format_Mono);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    image.fill(0);
    for (unsigned y = 0; y < bitmap.rows; ++y) {
        // Rows are pitch bytes apart, which can exceed the bytes the width needs; within a byte
        // the leftmost pixel is the highest bit, so x = 10 is bit 5 of byte 1.
        const unsigned char *row = bitmap.buffer + int(y) * bitmap.pitch;
        for (unsigned x = 0; x < bitmap.width; ++x)
            if ((row[x / 8] >> (7 - x % 8)) & 1)
                image.setPixel(int(x), int(y), 1);
    }
    glyph->image = image;
    return true;
}

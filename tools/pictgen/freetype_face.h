#pragma once

#include <QImage>
#include <QString>

struct FT_LibraryRec_;
struct FT_FaceRec_;

// A glyph rendered 1 bit deep by FreeType, black on white, with where it
// sits relative to its origin on the baseline.
struct MonoGlyph
{
    QImage image; // Format_Mono; null for a glyph with no ink
    int left = 0; // from the origin to the image's left edge
    int top = 0;  // from the baseline up to the image's top edge
    int advance = 0;
};

// One font face opened with FreeType, for fonts Qt cannot address by Unicode
// (the JIS-encoded bitmap fonts) or where the hinter's own 1-bit rendering
// is wanted.
class FreeTypeFace
{
public:
    explicit FreeTypeFace(const QString &path);
    ~FreeTypeFace();
    FreeTypeFace(const FreeTypeFace &) = delete;
    FreeTypeFace &operator=(const FreeTypeFace &) = delete;

    bool isValid() const { return m_face != nullptr; }
    QString errorString() const { return m_error; }

    // Outline fonts: the pixel size. Bitmap fonts: picks the first strike.
    bool setPixelSize(int pixels);
    int ascender() const; // of the current size, in pixels

    // The glyph of a code in the face's first character map (Unicode for an
    // outline font, the JIS code for a JIS X 0208 bitmap font), hinted for
    // 1-bit output. false when the face has no glyph for the code.
    bool render(unsigned long code, MonoGlyph *glyph);

private:
    FT_LibraryRec_ *m_library = nullptr;
    FT_FaceRec_ *m_face = nullptr;
    QString m_error;
};

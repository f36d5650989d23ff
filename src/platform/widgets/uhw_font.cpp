#include "platform/widgets/uhw_font.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace {
constexpr int kPixelSize = 11;
const QString kEllipsis = QStringLiteral("...");
} // namespace

TUhwFont::TUhwFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(kPixelSize);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(font);
    const int ascent = metrics.ascent();
    m_height = metrics.height() + 1; // the shadow hangs one row below

    for (int code = kFirst; code <= kLast; ++code) {
        const QChar c = QLatin1Char(char(code));
        const int width = metrics.horizontalAdvance(c) + 1;
        QImage ink(width, m_height, QImage::Format_ARGB32_Premultiplied);
        ink.fill(Qt::transparent);
        {
            QPainter painter(&ink);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(0, ascent, QString(c));
        }
        const auto inked = [&ink](int x, int y) {
            return x >= 0 && y >= 0 && x < ink.width() && y < ink.height() &&
                   qAlpha(ink.pixel(x, y)) > 127;
        };
        QImage glyph(width, m_height, QImage::Format_Indexed8);
        glyph.setColorTable(colourTable(Colours::Own));
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < width; ++x) {
                uchar index = Empty;
                if (inked(x, y)) {
                    // Bands across the height of a capital letter.
                    const int fromTop = y - (ascent - metrics.capHeight());
                    index = fromTop * 3 < metrics.capHeight()       ? InkTop
                            : fromTop * 3 < 2 * metrics.capHeight() ? InkMiddle
                                                                    : InkBottom;
                } else if (inked(x - 1, y - 1)) {
                    index = Shadow;
                }
                glyph.setPixel(x, y, index);
            }
        }
        m_glyphs[code - kFirst] = glyph;
    }
}

const QImage &TUhwFont::glyph(QChar c) const
{
    const char16_t code = c.unicode();
    if (code < char16_t(kFirst) || code > char16_t(kLast))
        return m_glyphs['?' - kFirst];
    return m_glyphs[code - kFirst];
}

int TUhwFont::textWidth(const QString &text, int spacing) const
{
    int width = 0;
    for (QChar c : text)
        width += glyph(c).width() + spacing;
    return text.isEmpty() ? 0 : width - spacing;
}

QString TUhwFont::elidedText(const QString &text, int width, int spacing) const
{
    if (textWidth(text, spacing) <= width)
        return text;
    // Keep as much of both ends as fits, the end one character shorter at most.
    QString head;
    QString tail;
    qsizetype left = 0;
    qsizetype right = text.size();
    bool takeHead = true;
    while (left < right) {
        const QString nextHead = takeHead ? head + text.at(left) : head;
        const QString nextTail = takeHead ? tail : text.at(right - 1) + tail;
        if (textWidth(nextHead + kEllipsis + nextTail, spacing) > width)
            break;
        head = nextHead;
        tail = nextTail;
        if (takeHead)
            ++left;
        else
            --right;
        takeHead = !takeHead;
    }
    return head + kEllipsis + tail;
}

QImage TUhwFont::render(const QString &text, int spacing, Colours colours) const
{
    QImage image(qMax(1, textWidth(text, spacing)), m_height, QImage::Format_Indexed8);
    image.setColorTable(colourTable(colours));
    image.fill(uint(Empty));
    int x = 0;
    for (QChar c : text) {
        const QImage &g = glyph(c);
        for (int y = 0; y < g.height(); ++y) {
            const uchar *from = g.constScanLine(y);
            uchar *to = image.scanLine(y) + x;
            for (int gx = 0; gx < g.width() && x + gx < image.width(); ++gx) {
                // A later glyph's empty pixels leave an earlier shadow in place.
                if (from[gx] != Empty)
                    to[gx] = from[gx];
            }
        }
        x += g.width() + spacing;
    }
    return image;
}

QList<QRgb> TUhwFont::colourTable(Colours colours)
{
    if (colours == Colours::Plain)
        return {qRgba(0, 0, 0, 0), qRgb(0, 0, 0), qRgb(0, 0, 0), qRgb(0, 0, 0), qRgba(0, 0, 0, 0)};
    return {qRgba(0, 0, 0, 0), qRgb(255, 255, 170), qRgb(255, 204, 0), qRgb(255, 128, 0),
            qRgb(128, 0, 0)};
}

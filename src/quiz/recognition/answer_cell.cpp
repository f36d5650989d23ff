/*
 * Shows a kana over two layers: a panel whose colour carries the mark, and a button covering it
 * whose face is either painted or see-through. setMark sets both layers and stores the mark;
 * beginFlash and toggleFace change only the look. After a flash, setMark is therefore what brings
 * colour and face back in step with a mark.
 */
#include "quiz/recognition/answer_cell.h"

#include "platform/widgets/rx_speed_button.h"
#include "quiz/recognition/recognition_colours.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

using namespace RecognitionColours;

namespace {
// The picture with its white made see-through.
QPixmap kanaOnClear(const QImage &picture)
{
    // ARGB32 gives each pixel one 32-bit value with an alpha byte; the cast to QRgb and the
    // see-through white both need that.
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        // The mask leaves alpha out and matches full white only: 0xffffffff is cleared, while
        // 0xfffefefe stays opaque.
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xffffff) == 0xffffff)
                line[x] = qRgba(255, 255, 255, 0);
    }
    return QPixmap::fromImage(image);
}
} // namespace

AnswerCell::AnswerCell(QWidget *parent, const char *panelName, const char *buttonName,
                       QPoint position)
    : QFrame(parent), m_button(new TRxSpeedButton(this))
{
    setObjectName(QString::fromLatin1(panelName));
    setGeometry(QRect(position, QSize(kSize, kSize)));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    // Without this the panel would not fill itself with its Window colour, and the mark's colour
    // would not show.
    setAutoFillBackground(true);

    m_button->setObjectName(QString::fromLatin1(buttonName));
    m_button->setGeometry(0, 0, kSize, kSize);
    m_button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_button->setIconSize(QSize(24, 24));
    QPalette palette = m_button->palette();
    palette.setColor(QPalette::Button, kSilver);
    m_button->setPalette(palette);
    // m_mark already starts as Unmarked; the call is needed for the panel colour and the button
    // face.
    setMark(Mark::Unmarked);
}

void AnswerCell::setPicture(const QImage &picture)
{
    if (picture.isNull()) {
        m_button->setIcon(QIcon());
        return;
    }
    // The same picture while the grid is disabled between questions: the
    // kana never greys out.
    const QPixmap pixmap = kanaOnClear(picture);
    QIcon icon;
    icon.addPixmap(pixmap, QIcon::Normal);
    // Qt makes a greyed pixmap for the disabled state when the icon holds none, so the same one is
    // added for both.
    icon.addPixmap(pixmap, QIcon::Disabled);
    m_button->setIcon(icon);
}

bool AnswerCell::hasPicture() const
{
    // setPicture stores an empty icon for a null image, so the icon itself is the record and no
    // flag has to be kept in step.
    return !m_button->icon().isNull();
}

void AnswerCell::setMark(Mark mark)
{
    m_mark = mark;
    switch (mark) {
    case Mark::Unmarked:
        setPanelColour(kSilver);
        m_button->setTransparent(false);
        break;
    case Mark::Right:
        setPanelColour(kPurple);
        m_button->setTransparent(true);
        break;
    case Mark::Wrong:
        setPanelColour(kRed);
        m_button->setTransparent(true);
        break;
    }
}

// m_mark is left alone, so mark() goes on giving the mark set before the flash.
void AnswerCell::beginFlash()
{
    setPanelColour(kRed);
    m_button->setTransparent(false);
}

void AnswerCell::toggleFace()
{
    m_button->setTransparent(!m_button->isTransparent());
}

bool AnswerCell::faceShown() const
{
    return !m_button->isTransparent();
}

void AnswerCell::setPanelColour(const QColor &colour)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colour);
    setPalette(palette);
}

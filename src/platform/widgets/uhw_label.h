#pragma once

#include "platform/widgets/left_click.h"

#include "platform/widgets/uhw_font.h"

#include <QWidget>

// A label drawn in a TUhwFont, with the palette it is drawn in switchable
// (plain black unless set). The text starts at the left edge and is centred
// vertically; the background stays see-through. It tells when the mouse
// comes onto it and leaves it, and a click with the left button (pressed and
// released inside) emits clicked(). The font must outlive the label.
class TUhwLabel : public QWidget
{
    Q_OBJECT

public:
    explicit TUhwLabel(const TUhwFont &font, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    int spacing() const { return m_spacing; }
    void setSpacing(int spacing);
    TUhwFont::Colours colours() const { return m_colours; }
    void setColours(TUhwFont::Colours colours);
    const TUhwFont &uhwFont() const { return m_font; }

signals:
    void mouseEntered();
    void mouseLeft();
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    const TUhwFont &m_font;
    QString m_text;
    int m_spacing = 1;
    TUhwFont::Colours m_colours = TUhwFont::Colours::Plain;
    LeftClick m_click;
};

#pragma once

#include <QFrame>

class QImage;
class TRxSpeedButton;

// One answer cell: a 34 × 34 panel holding a flat picture button of the same
// size. Unmarked, the button shows its kana on the button face; marked, the
// face is see-through and the kana shows over the panel's colour, purple for
// a right answer and red for a wrong one. A flash shows the red panel and
// switches the face between normal and see-through.
class AnswerCell : public QFrame
{
    Q_OBJECT
public:
    enum class Mark
    {
        Unmarked,
        Right,
        Wrong
    };
    static constexpr int kSize = 34;

    AnswerCell(QWidget *parent, const char *panelName, const char *buttonName, QPoint position);

    TRxSpeedButton *button() const { return m_button; }

    // The kana picture, black on white; white becomes see-through so the
    // kana shows over the face or the mark. A null image leaves no picture.
    void setPicture(const QImage &picture);
    bool hasPicture() const;

    void setMark(Mark mark);
    Mark mark() const { return m_mark; }

    // The start of a flash: the panel turns red, the face is normal.
    void beginFlash();
    void toggleFace();
    // Whether the button face is painted (false: see-through).
    bool faceShown() const;

private:
    void setPanelColour(const QColor &colour);

    TRxSpeedButton *m_button;
    Mark m_mark = Mark::Unmarked;
};

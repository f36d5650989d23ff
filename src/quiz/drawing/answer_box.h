#pragma once

#include <QImage>
#include <QWidget>

// The answer box's picture surface. Blank, it paints nothing, so the romaji
// label lying under it shows through; an answer is drawn over the label and
// stays until the box is cleared.
class AnswerBox : public QWidget
{
    Q_OBJECT
public:
    explicit AnswerBox(QWidget *parent = nullptr);

    // Draws a picture unscaled at the top-left corner; a null picture draws nothing.
    void draw(const QImage &picture);
    void clear();
    const QImage &picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
};

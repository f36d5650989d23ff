#include "quiz/drawing/answer_box.h"

#include <QPainter>

AnswerBox::AnswerBox(QWidget *parent) : QWidget(parent)
{
    // Clicks go to the box beneath, as on a picture painted there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void AnswerBox::draw(const QImage &picture)
{
    if (picture.isNull())
        return;
    m_picture = picture;
    update();
}

void AnswerBox::clear()
{
    m_picture = QImage();
    update();
}

void AnswerBox::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), m_picture);
}

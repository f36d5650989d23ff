// The practice pad.
#include "study/main_form.h"

#include "platform/widgets/slide_bar.h"
#include "strokecheck/pad_check.h"
#include "widgets/practice_pad.h"

#include <QPushButton>

void TForm1::PaintBoxdrawpadMouseDown(Qt::MouseButton, Qt::MouseButtons buttons, QPoint pos)
{
    m_state.penDown = true;
    PaintBoxdrawpad->moveTo(pos);
    if (buttons & Qt::RightButton) {
        // Wipe and step on to the next cell of the row, from 5 back to 1.
        BtnClearClick();
        // Column 4 gives 5, and 5 gives 5 % 5 + 1 = 1.
        clickRowButton(m_state.column % 5 + 1);
    }
}

void TForm1::PaintBoxdrawpadMouseMove(QPoint pos)
{
    // Moves draw only between a press and its release.
    if (m_state.penDown)
        PaintBoxdrawpad->lineTo(pos);
}

void TForm1::PaintBoxdrawpadMouseUp()
{
    m_state.penDown = false;
    judgeLastStroke();
}

void TForm1::PaintBoxdrawpadDblClick()
{
    wipePad();
}

void TForm1::BtnClearClick()
{
    wipePad();
}

void TForm1::Image3Click()
{
    wipePad();
}

void TForm1::wipePad()
{
    PaintBoxdrawpad->wipe();
    // The marks go with the ink; left behind, they would count strokes no longer on the pad.
    padCheck().clear();
    setStrokeNote(QString(), QColor());
}

void TForm1::SlideBar1Change(int position)
{
    // The slider's range makes this 1 to 10.
    PaintBoxdrawpad->setPenWidth(position);
}

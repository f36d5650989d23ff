// A click on answer cell k judges the answer k.
#include "quiz/recognition/testr.h"

// The argument is the cell's number from 1, the same one that indexes m_cells. createGrid's table
// connects each slot to its button, so number and table entry must stay in step.
void TFormRecognize::Btn1Click()
{
    JudgeAnswer(1);
}

void TFormRecognize::Btn2Click()
{
    JudgeAnswer(2);
}

void TFormRecognize::Btn3Click()
{
    JudgeAnswer(3);
}

void TFormRecognize::Btn4Click()
{
    JudgeAnswer(4);
}

void TFormRecognize::Btn5Click()
{
    JudgeAnswer(5);
}

// The second row starts here: (6 - 1) / 5 is row 1, column 0.
void TFormRecognize::btn6Click()
{
    JudgeAnswer(6);
}

void TFormRecognize::btn7Click()
{
    JudgeAnswer(7);
}

void TFormRecognize::btn8Click()
{
    JudgeAnswer(8);
}

void TFormRecognize::btn9Click()
{
    JudgeAnswer(9);
}

void TFormRecognize::btn10Click()
{
    JudgeAnswer(10);
}

void TFormRecognize::btn11Click()
{
    JudgeAnswer(11);
}

void TFormRecognize::btn12Click()
{
    JudgeAnswer(12);
}

// The middle of the grid, row 2 and column 2.
void TFormRecognize::btn13Click()
{
    JudgeAnswer(13);
}

void TFormRecognize::btn14Click()
{
    JudgeAnswer(14);
}

void TFormRecognize::btn15Click()
{
    JudgeAnswer(15);
}

void TFormRecognize::btn16Click()
{
    JudgeAnswer(16);
}

void TFormRecognize::btn17Click()
{
    JudgeAnswer(17);
}

void TFormRecognize::btn18Click()
{
    JudgeAnswer(18);
}

void TFormRecognize::btn19Click()
{
    JudgeAnswer(19);
}

void TFormRecognize::btn20Click()
{
    JudgeAnswer(20);
}

void TFormRecognize::btn21Click()
{
    JudgeAnswer(21);
}

void TFormRecognize::btn22Click()
{
    JudgeAnswer(22);
}

void TFormRecognize::btn23Click()
{
    JudgeAnswer(23);
}

void TFormRecognize::btn24Click()
{
    JudgeAnswer(24);
}

// The last cell, row 4 and column 4. Its number equals AnswerGrid::kCells, the highest valid index
// of m_cells, which has one slot more than there are cells.
void TFormRecognize::btn25Click()
{
    JudgeAnswer(25);
}

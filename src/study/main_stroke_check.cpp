// The stroke check on the practice pad: each stroke judged when the button
// comes up, against the kana on display (PadCheck); the strokes coloured by
// their marks and a one-line note beside the pad.
#include "study/main_form.h"

#include "strokecheck/pad_check.h"
#include "strokecheck/stroke_checker.h"
#include "widgets/practice_pad.h"
#include "widgets/stroke_marks.h"

#include <QAction>
#include <QLabel>

namespace {
QString kanaKey(Syllabary syllabary, GridCell cell)
{
    return (syllabary == Syllabary::Hiragana ? QStringLiteral("hiragana ")
                                             : QStringLiteral("katakana ")) +
           ResourceNames::text(KanaCatalogue::romaji(cell));
}
} // namespace

const StrokeChecker &TForm1::strokeChecker()
{
    if (!m_strokeChecker)
        m_strokeChecker = std::make_unique<StrokeChecker>();
    return *m_strokeChecker;
}

void TForm1::CheckMyStrokes1Click()
{
    m_state.checkStrokes = !m_state.checkStrokes;
    updateCheckStrokesViews();
    // Switched either way, the check starts afresh from the next stroke; what
    // is on the pad stays, in black.
    PaintBoxdrawpad->clearMarks();
    PaintBoxdrawpad->clearStrokes();
    padCheck().clear();
    setStrokeNote(QString(), QColor());
}

void TForm1::updateCheckStrokesViews()
{
    CheckMyStrokes1->setChecked(m_state.checkStrokes);
}

void TForm1::followSelectionForStrokeCheck()
{
    const QString kana = kanaKey(m_state.syllabary, m_state.cell());
    if (kana == m_checkedKana)
        return;
    m_checkedKana = kana;
    resetStrokeCheck();
}

void TForm1::resetStrokeCheck()
{
    // Unticked, the pad is left exactly as the pen made it.
    if (!m_state.checkStrokes)
        return;
    // Strokes written for another kana are not judged against this one.
    PaintBoxdrawpad->clearMarks();
    PaintBoxdrawpad->clearStrokes();
    padCheck().clear();
    setStrokeNote(QString(), QColor());
}

PadCheck &TForm1::padCheck()
{
    if (!m_padCheck)
        m_padCheck = std::make_unique<PadCheck>();
    return *m_padCheck;
}

void TForm1::judgeLastStroke()
{
    const QList<DrawnStroke> &drawn = PaintBoxdrawpad->strokes();
    if (!m_state.checkStrokes || drawn.size() <= padCheck().marks().size())
        return;
    const QString romaji = ResourceNames::text(KanaCatalogue::romaji(m_state.cell()));
    if (!strokeChecker().knows(m_state.syllabary, romaji))
        return; // an empty cell: nothing to judge against
    QList<Polyline> strokes;
    for (const DrawnStroke &stroke : drawn)
        strokes << stroke.points;
    PadCheck &pad = padCheck();
    pad.judgeLast(strokeChecker(), strokes, QRectF(PaintBoxdrawpad->rect()), m_state.syllabary,
                  romaji);
    PaintBoxdrawpad->showMarks(StrokeMarks::forPad(pad));
    setStrokeNote(pad.note(), StrokeMarks::noteColour(pad.tone()));
}

void TForm1::setStrokeNote(const QString &text, const QColor &colour)
{
    LabelStrokeNote->setText(text);
    if (colour.isValid()) {
        QPalette palette = LabelStrokeNote->palette();
        palette.setColor(QPalette::WindowText, colour);
        LabelStrokeNote->setPalette(palette);
    }
}

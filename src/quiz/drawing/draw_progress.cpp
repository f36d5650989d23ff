// What the drawing test tells the progress record, and "Practise Weak Kana":
// the kana of a test from those due for review first.
#include "quiz/drawing/draw.h"

#include "platform/widgets/rx_speed_button.h"
#include "platform/widgets/slide_bar.h"
#include "strokecheck/judgement.h"
#include "study_host/study_host.h"

#include <QCheckBox>

TestOptions TFormDraw::testOptions() const
{
    TestOptions options;
    options.syllabary = testSyllabary();
    options.fullAlphabet = allkana->isChecked();
    options.questionCount = kanaInTest();
    options.timerSpeed = CheckTimer->isChecked() ? SliderSpeed->position() : 0;
    options.audioOnly = CheckAudio->isChecked() && m_host.state().audioOn;
    options.weakKana = m_host.state().weakKana;
    return options;
}

namespace {
DrawingVerdict verdictOf(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Pass:
        return DrawingVerdict::Pass;
    case Verdict::PassWithNotes:
        return DrawingVerdict::PassWithNotes;
    case Verdict::Fail:
        break;
    }
    return DrawingVerdict::Fail;
}
} // namespace

// A kana's answer is revealed and its drawing graded: recorded with its
// verdict and the mark of each of its strokes, or as shown when there is no
// grade (no stroke model for it), with the time from its naming.
void TFormDraw::recordDrawing()
{
    if (!m_running || m_currentSlot < 1 || m_currentSlot > kMaxKana)
        return;
    DrawingVerdict verdict = DrawingVerdict::Shown;
    QStringList strokeMarks;
    if (m_lastCheck) {
        verdict = verdictOf(m_lastCheck->verdict);
        for (const StrokeJudgement &stroke : m_lastCheck->strokes)
            strokeMarks << markName(stroke.mark);
    }
    m_session.recordDrawing(m_currentSlot, m_testKana[m_currentSlot], verdict, strokeMarks);
}

std::vector<int> TFormDraw::chooseWeakKana(int count)
{
    const QStringList pool = ProgressNames::testList(m_poolSize);
    const QStringList kana = m_session.drawWeak(pool, count);
    std::vector<int> chosen;
    chosen.reserve(kana.size());
    for (const QString &romaji : kana)
        chosen.push_back(int(pool.indexOf(romaji)) + 1); // list numbers follow the test list
    return chosen;
}

// What the drawing test tells the progress record, and "Practise Weak Kana":
// the kana of a test weighted towards those written least well.
#include "quiz/drawing/draw.h"

#include "platform/services.h"
#include "platform/widgets/rx_speed_button.h"
#include "platform/widgets/slide_bar.h"
#include "progress/progress_recorder.h"
#include "progress/weak_kana.h"
#include "strokecheck/judgement.h"
#include "study/study_host.h"

#include <QCheckBox>

void TFormDraw::beginProgressSession()
{
    if (!m_progress)
        return;
    SessionInfo info;
    info.test = TestKind::Drawing;
    info.syllabary = testSyllabary();
    info.fullAlphabet = allkana->isChecked();
    info.questionCount = kanaInTest();
    info.timerSpeed = m_timerMode ? SliderSpeed->position() : 0;
    info.audioOnly = CheckAudio->isChecked() && m_host.state().audioOn;
    info.weakKana = m_weakKana;
    m_progress->beginSession(info);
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
    if (!m_progress || !m_running || m_currentSlot < 1 || m_currentSlot > kMaxKana)
        return;
    DrawingAnswer answer;
    answer.question = m_currentSlot;
    answer.asked = m_testKana[m_currentSlot];
    answer.verdict = DrawingVerdict::Shown;
    if (m_lastCheck) {
        answer.verdict = verdictOf(m_lastCheck->verdict);
        for (const StrokeJudgement &stroke : m_lastCheck->strokes)
            answer.strokeMarks << markName(stroke.mark);
    }
    answer.drawingMs = qRound(m_services.scheduler.nowMs() - m_namedMs);
    m_progress->recordDrawing(answer);
}

void TFormDraw::endProgressSession(bool completed)
{
    if (m_progress)
        m_progress->endSession(completed ? SessionOutcome::Completed : SessionOutcome::Stopped);
}

std::vector<int> TFormDraw::chooseWeakKana(int count)
{
    const QStringList pool = ProgressNames::testList(m_poolSize);
    const QStringList kana =
        WeakKana::pick(m_progress->history(), TestKind::Drawing, testSyllabary(), pool, count,
                       [this] { return m_random.generateDouble(); });
    std::vector<int> chosen;
    chosen.reserve(kana.size());
    for (const QString &romaji : kana)
        chosen.push_back(int(pool.indexOf(romaji)) + 1); // list numbers follow the test list
    return chosen;
}

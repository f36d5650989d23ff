// What the drawing test tells the progress record, and "Practise Weak Kana":
// the kana of a test weighted towards those written least well.
#include "tests/drawing/draw.h"

#include "platform/services.h"
#include "platform/widgets/rx_speed_button.h"
#include "platform/widgets/slide_bar.h"
#include "progress/progress_recorder.h"
#include "progress/weak_kana.h"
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

// A kana's answer is revealed: the drawing is done. Without a stroke check
// it is recorded as shown, with the time from its naming.
void TFormDraw::recordDrawing()
{
    if (!m_progress || !m_running || m_currentSlot < 1 || m_currentSlot > kMaxKana)
        return;
    DrawingAnswer answer;
    answer.question = m_currentSlot;
    answer.asked = m_testKana[m_currentSlot];
    answer.verdict = DrawingVerdict::Shown;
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

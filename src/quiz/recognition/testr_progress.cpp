// What the recognition test tells the progress record, and "Practise Weak
// Kana": the grid and the questions weighted towards the kana known least.
#include "quiz/recognition/testr.h"

#include "catalogue/resource_names.h"
#include "platform/services.h"
#include "platform/widgets/rx_speed_button.h"
#include "platform/widgets/slide_bar.h"
#include "progress/progress_recorder.h"
#include "progress/weak_kana.h"
#include "study/study_host.h"

#include <QCheckBox>

namespace {

// The test list's own text of a romaji, which the grid keeps; empty when unknown.
std::string_view listRomaji(const QString &romaji)
{
    for (int number = 1; number <= KanaCatalogue::kSyllables; ++number) {
        const std::string_view text = KanaCatalogue::testRomaji(number);
        if (ResourceNames::text(text) == romaji)
            return text;
    }
    return {};
}

AnswerGrid::Syllables syllables(const QStringList &romaji)
{
    AnswerGrid::Syllables result{};
    for (int i = 0; i < AnswerGrid::kCells && i < romaji.size(); ++i)
        result[i] = listRomaji(romaji.at(i));
    return result;
}

} // namespace

void TFormRecognize::beginProgressSession()
{
    if (!m_progress)
        return;
    SessionInfo info;
    info.test = TestKind::Recognition;
    info.syllabary = hiraganaChosen() ? Syllabary::Hiragana : Syllabary::Katakana;
    info.fullAlphabet = allkana->isChecked();
    info.questionCount = RxSLider2->position();
    info.timerSpeed = CheckTimer->isChecked() ? RxSlider1->position() : 0;
    info.audioOnly = CheckAudio->isChecked() && m_host.state().audioOn;
    info.weakKana = m_weakKana;
    m_progress->beginSession(info);
}

// cell: the cell clicked, 0 for a time-out.
void TFormRecognize::recordAnswer(int cell, bool right)
{
    if (!m_progress)
        return;
    RecognitionAnswer answer;
    answer.question = m_questionNo;
    answer.asked = ResourceNames::text(m_questionRomaji);
    answer.clicked = ResourceNames::text(m_grid.cellKana(cell));
    answer.right = right;
    answer.answerMs = qRound(m_services.scheduler.nowMs() - m_questionPutMs);
    m_progress->recordRecognitionAnswer(answer);
}

void TFormRecognize::endProgressSession(bool completed)
{
    if (m_progress)
        m_progress->endSession(completed ? SessionOutcome::Completed : SessionOutcome::Stopped);
}

// 25 different kana, each drawn with its weight among those not drawn yet,
// then laid on the cells in a random order, so a cell's place tells nothing.
void TFormRecognize::fillWeakAnswerGrid(int poolSize)
{
    const Syllabary syllabary = hiraganaChosen() ? Syllabary::Hiragana : Syllabary::Katakana;
    QStringList kana = WeakKana::pick(m_progress->history(), TestKind::Recognition, syllabary,
                                      ProgressNames::testList(poolSize), AnswerGrid::kCells,
                                      [this] { return m_random.below(1 << 30) / double(1 << 30); });
    for (qsizetype i = kana.size() - 1; i > 0; --i)
        kana.swapItemsAt(i, m_random.below(int(i) + 1));
    m_grid.fillWith(syllables(kana),
                    [this](int cell, std::string_view romaji) { LoadCellImage(cell, romaji); });
}

// The weakest kana of the grid tend to be asked first, so a test of fewer
// than 25 questions asks them.
void TFormRecognize::drawWeakQuestionOrder()
{
    const Syllabary syllabary = hiraganaChosen() ? Syllabary::Hiragana : Syllabary::Katakana;
    QStringList onCells;
    for (int k = 1; k <= AnswerGrid::kCells; ++k)
        onCells << ResourceNames::text(m_grid.cellKana(k));
    m_grid.setQuestionOrder(syllables(WeakKana::pick(
        m_progress->history(), TestKind::Recognition, syllabary, onCells, AnswerGrid::kCells,
        [this] { return m_random.below(1 << 30) / double(1 << 30); })));
}

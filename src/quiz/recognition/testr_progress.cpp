// What the recognition test tells the progress record, and "Practise Weak
// Kana": the grid and the questions from the kana due for review first.
#include "quiz/recognition/testr.h"

#include "catalogue/resource_names.h"
#include "platform/widgets/rx_speed_button.h"
#include "platform/widgets/slide_bar.h"
#include "study_host/study_host.h"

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

TestOptions TFormRecognize::testOptions() const
{
    TestOptions options;
    options.syllabary = hiraganaChosen() ? Syllabary::Hiragana : Syllabary::Katakana;
    options.fullAlphabet = allkana->isChecked();
    options.questionCount = RxSLider2->position();
    options.timerSpeed = CheckTimer->isChecked() ? RxSlider1->position() : 0;
    options.audioOnly = CheckAudio->isChecked() && m_host.state().audioOn;
    options.weakKana = m_host.state().weakKana;
    return options;
}

// cell: the cell clicked, 0 for a time-out.
void TFormRecognize::recordAnswer(int cell, bool right)
{
    m_session.recordRecognition(m_questionNo, ResourceNames::text(m_questionRomaji),
                                ResourceNames::text(m_grid.cellKana(cell)), right);
}

// The first 25 different kana of the review order (due, new, the rest), laid
// on the cells in a random order, so a cell's place tells nothing.
void TFormRecognize::fillWeakAnswerGrid(int poolSize)
{
    QStringList kana = m_session.drawWeak(ProgressNames::testList(poolSize), AnswerGrid::kCells);
    for (qsizetype i = kana.size() - 1; i > 0; --i)
        kana.swapItemsAt(i, m_random.below(int(i) + 1));
    m_grid.fillWith(syllables(kana),
                    [this](int cell, std::string_view romaji) { LoadCellImage(cell, romaji); });
}

// The grid's kana are asked in the review order, so a test of fewer than 25
// questions asks the due ones.
void TFormRecognize::drawWeakQuestionOrder()
{
    QStringList onCells;
    for (int k = 1; k <= AnswerGrid::kCells; ++k)
        onCells << ResourceNames::text(m_grid.cellKana(k));
    m_grid.setQuestionOrder(syllables(m_session.drawWeak(onCells, AnswerGrid::kCells)));
}

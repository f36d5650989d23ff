/*
 * Makes the study window and the progress store at once and gives the study window callbacks for
 * reaching the other windows. A callback leads back to a getter here, which makes its window at
 * the first call and returns the same object afterwards. Both test windows report to the one
 * ProgressStore, and the study window's due count is worked out from that same store. The
 * destructor takes the objects down in a set order, because they hold references and plain
 * pointers to one another.
 */
#include "app/program_windows.h"

#include "about/about.h"
#include "platform/dialogs/dialogs.h"
#include "platform/services.h"
#include "progress/days_ahead.h"
#include "progress/progress_store.h"
#include "progress/progress_window.h"
#include "progress/review_cards.h"
#include "quiz/drawing/draw.h"
#include "quiz/recognition/testr.h"
#include "study/main_form.h"
#include "tables/table.h"
#include "tables/table2.h"

ProgramWindows::ProgramWindows(Services &services, const QString &settingsPath,
                               const QString &progressDirectory)
    : m_services(services), m_study(std::make_unique<TForm1>(services, settingsPath)),
      m_progress(std::make_unique<ProgressStore>(progressDirectory, DaysAhead::fromEnvironment()))
{
    // The record's one message, over the study window.
    QObject::connect(
        m_progress.get(), &ProgressStore::problem, m_study.get(),
        [this](const QString &text) { m_services.dialogs.error(m_study.get(), text); });
    // The cards are worked out afresh at each call, so the count follows both new answers and the
    // clock. The two kinds are added: 3 due in recognition and 2 in drawing give 5.
    m_study->setDueCounter([this](Syllabary syllabary) {
        const ReviewCards cards(m_progress->history(), m_progress->localNow());
        return cards.dueCount(TestKind::Recognition, syllabary) +
               cards.dueCount(TestKind::Drawing, syllabary);
    });
    // Each entry wraps a call to a getter, not a finished window. Passing the address of about()
    // directly would make the window here and slow the start.
    StudyWindows windows;
    windows.about = FormRef([this]() -> ModalForm * { return &about(); });
    windows.kanaTable = FormRef([this]() -> ModalForm * { return &kanaTable(); });
    windows.recognition = FormRef([this]() -> ModalForm * { return &recognition(); });
    windows.drawing = FormRef([this]() -> ModalForm * { return &drawing(); });
    windows.yooOnTable = FormRef([this]() -> ModalForm * { return &yooOnTable(); });
    m_study->setWindows(windows);
    m_study->setProgressWindow([this](const QRect &studyFrame, const QRect &studyBand) {
        progressWindow().showBeside(studyFrame, studyBand);
    });
}

// The progress window refers to the store and both tests hold a plain pointer to it, so these
// three go before it. The store goes before the study window, which is the receiver and parent of
// its error messages.
ProgramWindows::~ProgramWindows()
{
    // The windows the study window opens go first: they hold on to it.
    m_progressWindow.reset();
    m_yooOnTable.reset();
    m_drawing.reset();
    m_recognition.reset();
    m_progress.reset(); // after the tests that tell it; finishes its writes
    m_kanaTable.reset();
    m_about.reset();
    m_study.reset();
}

TFORMabout &ProgramWindows::about()
{
    if (!m_about)
        m_about = std::make_unique<TFORMabout>(m_services);
    return *m_about;
}

TFormHiraganaTable &ProgramWindows::kanaTable()
{
    if (!m_kanaTable) {
        m_kanaTable = std::make_unique<TFormHiraganaTable>(*m_study);
        // The table asks the same getter as the study window does, so both ways of opening reach
        // one yoo-on table.
        m_kanaTable->setYooOnTable(FormRef([this]() -> ModalForm * { return &yooOnTable(); }));
    }
    return *m_kanaTable;
}

TFormRecognize &ProgramWindows::recognition()
{
    if (!m_recognition) {
        m_recognition = std::make_unique<TFormRecognize>(m_services, *m_study);
        // Set before the window is handed out, so even its first test has the store to report to.
        m_recognition->setProgress(m_progress.get());
    }
    return *m_recognition;
}

TFormDraw &ProgramWindows::drawing()
{
    if (!m_drawing) {
        m_drawing = std::make_unique<TFormDraw>(m_services, *m_study);
        m_drawing->setProgress(m_progress.get());
    }
    return *m_drawing;
}

TFormHiraganaTable2 &ProgramWindows::yooOnTable()
{
    if (!m_yooOnTable)
        m_yooOnTable = std::make_unique<TFormHiraganaTable2>(m_services, *m_study);
    return *m_yooOnTable;
}

ProgressWindow &ProgramWindows::progressWindow()
{
    if (!m_progressWindow)
        m_progressWindow = std::make_unique<ProgressWindow>(m_services, *m_study, *m_progress);
    return *m_progressWindow;
}

void ProgramWindows::openProgress()
{
    m_progress->open();
}

int ProgramWindows::madeCount() const
{
    // Each pointer counts as 0 or 1, so after about and drawing have been opened the result is 2.
    // The study window and the store are left out.
    return int(bool(m_about)) + int(bool(m_kanaTable)) + int(bool(m_recognition)) +
           int(bool(m_drawing)) + int(bool(m_yooOnTable)) + int(bool(m_progressWindow));
}

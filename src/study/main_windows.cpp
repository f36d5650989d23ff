// Opening the other windows: the kana and yoo-on tables, the two tests and
// the about window, all modal, and what the study window does when they close.
#include "study/main_form.h"

#include "platform/memory/free_memory.h"
#include "platform/widgets/modal_form.h"
#include "platform/widgets/window_placement.h"
#include "study/tool_image.h"

#include <QAction>
#include <QTimer>

namespace {
constexpr int kReturnFreedMemoryMs = 500;
}

void TForm1::setWindows(const StudyWindows &windows)
{
    m_windows = windows;
    updateWindowCommands();
}

void TForm1::setProgressWindow(ProgressOpener opener)
{
    m_progressOpener = std::move(opener);
    updateWindowCommands();
}

void TForm1::setDueCounter(DueCounter counter)
{
    m_dueCounter = std::move(counter);
    updateWeakKanaViews();
}

void TForm1::updateWindowCommands()
{
    ImageTableLookup->setEnabled(bool(m_windows.kanaTable));
    YooOnTable1->setEnabled(bool(m_windows.yooOnTable));
    Recognition1->setEnabled(bool(m_windows.recognition));
    DrawingTest1->setEnabled(bool(m_windows.drawing));
    AboutthisProgram1->setEnabled(bool(m_windows.about));
    Progress1->setEnabled(m_progressOpener != nullptr);
}

void TForm1::openModal(ModalForm *window, std::function<void()> returned)
{
    window->showModal(this, [this, returned = std::move(returned)] {
        returned();
        // What the closed window freed goes back to the system, a moment
        // later, once its closing has been handled through. Housekeeping,
        // not a step of the program's behaviour: a plain timer, which the
        // windows' virtual time does not see.
        QTimer::singleShot(kReturnFreedMemoryMs, this, &returnFreedMemory);
        // Back in front, where the user left it; the activation that follows
        // selects nothing, since the return steps have run.
        if (isVisible()) {
            raise();
            activateWindow();
        }
    });
}

void TForm1::pickKana(GridCell cell)
{
    m_state.column = cell.column;
    m_state.row = cell.row;
    m_state.tableChoice = cell.column;
    if (KanaCatalogue::isVoicedRow(cell.row))
        m_state.fullAlphabet = true;
}

void TForm1::selectKana(GridCell cell)
{
    m_state.row = cell.row;
    if (KanaCatalogue::isVoicedRow(cell.row))
        m_state.fullAlphabet = true;
    updateAlphabetViews();
    LoadRowGlyphs(cell.row);
    clickRowButton(cell.column);
    if (isVisible()) {
        raise();
        activateWindow();
    }
}

void TForm1::hideForModal()
{
    hide();
}

void TForm1::showAfterModal()
{
    show();
    modalReturned();
}

void TForm1::modalReturned()
{
    // The focus comes back from a window of the program: column 1 of the row.
    FormActivate();
}

void TForm1::ImageTableLookupClick()
{
    if (!m_windows.kanaTable)
        return;
    m_state.tableChoice = StudyState::kNoTableChoice;
    openModal(m_windows.kanaTable.get(), [this] {
        modalReturned();
        updateAlphabetViews();
        LoadRowGlyphs(m_state.row);
        if (m_state.tableChoice >= 1 && m_state.tableChoice <= 5)
            clickRowButton(m_state.tableChoice);
        // A font library that failed meanwhile has closed the window for good.
        if (!m_closed)
            show();
    });
}

void TForm1::YooOnTable1Click()
{
    if (m_windows.yooOnTable)
        openModal(m_windows.yooOnTable.get(), [this] { modalReturned(); });
}

void TForm1::Recognition1Click()
{
    if (!m_windows.recognition)
        return;
    hideForModal();
    openModal(m_windows.recognition.get(), [this] { showAfterModal(); });
}

void TForm1::DrawingTest1Click()
{
    if (!m_windows.drawing)
        return;
    hideForModal();
    openModal(m_windows.drawing.get(), [this] { showAfterModal(); });
}

void TForm1::Progress1Click()
{
    // Modeless: the study window stays as it is.
    if (m_progressOpener)
        m_progressOpener(frameGeometry(), titleAndMenuBand(this));
}

void TForm1::AboutthisProgram1Click()
{
    if (!m_windows.about)
        return;
    // The about window centres itself at its first showing; later openings
    // keep this place, just right of and below the study window's corner.
    ModalForm *about = m_windows.about.get();
    about->move(windowPosition() + QPoint(20, 70));
    openModal(about, [this] { modalReturned(); });
}

/*
 * Logs each call, then applies it to the stored state at once; a voiced row turns the full
 * alphabet on, and other rows leave that option alone.
 */
#include "study_host/testing/recording_study_host.h"

void RecordingStudyHost::pickKana(GridCell cell)
{
    m_calls << QStringLiteral("pickKana %1 %2").arg(cell.row).arg(cell.column);
    m_state.row = cell.row;
    m_state.column = cell.column;
    m_state.tableChoice = cell.column;
    if (KanaCatalogue::isVoicedRow(cell.row))
        m_state.fullAlphabet = true;
}

void RecordingStudyHost::selectKana(GridCell cell)
{
    m_calls << QStringLiteral("selectKana %1 %2").arg(cell.row).arg(cell.column);
    m_state.row = cell.row;
    m_state.column = cell.column;
    // Only a selection sets the sound; a pick leaves it unchanged.
    m_state.soundName = ResourceNames::cellSound(cell);
    if (KanaCatalogue::isVoicedRow(cell.row))
        m_state.fullAlphabet = true;
}

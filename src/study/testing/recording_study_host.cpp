/*
 * Logs calls as text in the order they arrive and applies their effect to plain fields, so a
 * caller can be checked without a form.
 */
#include "study/testing/recording_study_host.h"

void RecordingStudyHost::pickKana(int row, int column)
{
    m_calls << QStringLiteral("pickKana %1 %2").arg(row).arg(column);
    m_state.row = row;
    m_state.column = column;
    m_state.tableChoice = column;
    // A voiced row turns the full alphabet on; another row leaves the flag unchanged.
    if (KanaCatalogue::isVoicedRow(row))
        m_state.fullAlphabet = true;
}

void RecordingStudyHost::selectKana(int row, int column)
{
    m_calls << QStringLiteral("selectKana %1 %2").arg(row).arg(column);
    m_state.row = row;
    m_state.column = column;
}

void RecordingStudyHost::hideForModal()
{
    m_calls << QStringLiteral("hideForModal");
    m_hidden = true;
}

void RecordingStudyHost::showAfterModal()
{
    m_calls << QStringLiteral("showAfterModal");
    m_hidden = false;
}

void RecordingStudyHost::modalReturned()
{
    m_calls << QStringLiteral("modalReturned");
}

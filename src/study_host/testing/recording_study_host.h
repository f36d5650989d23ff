#pragma once

#include "platform/resources/resource_library.h"
#include "study_host/study_host.h"

#include <QStringList>

// A study window for the tests of the other windows: holds a StudyState the
// test sets up, real library slots, and records every call in order.
class RecordingStudyHost : public StudyHost
{
public:
    StudyState &mutableState() { return m_state; }
    const StudyState &state() const override { return m_state; }

    void pickKana(GridCell cell) override;
    void selectKana(GridCell cell) override;
    LibrarySlot &fontSlot() override { return m_fontSlot; }
    LibrarySlot &voiceSlot() override { return m_voiceSlot; }
    QPoint windowPosition() const override { return m_position; }

    void setWindowPosition(QPoint position) { m_position = position; }
    // "pickKana 3 1", "selectKana 4 2".
    QStringList calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

private:
    StudyState m_state;
    LibrarySlot m_fontSlot;
    LibrarySlot m_voiceSlot;
    QPoint m_position;
    QStringList m_calls;
};

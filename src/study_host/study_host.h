#pragma once

#include "study_host/study_state.h"

#include <QPoint>

class LibrarySlot;

// What the other windows are given of the study window: its selection and
// options, the kana table's pick, the library slots it shares and where it
// stands. Tests hand in RecordingStudyHost.
class StudyHost
{
public:
    virtual ~StudyHost() = default;

    // The selection (row, column, syllabary, full alphabet), the sound of the
    // kana shown and the options (audioOn, voice, fontLibrary …), read at the
    // moment of use.
    virtual const StudyState &state() const = 0;

    // The kana table's pick: row and column become the selection and the
    // table's choice; a kana of a voiced row switches to the full alphabet.
    // The study window shows the pick once the table has closed.
    virtual void pickKana(GridCell cell) = 0;

    // Selects a kana now, refreshing every control that shows it (the row
    // buttons, the display, the romaji, the alphabet views), and brings the
    // study window to the front, where the learner sees it.
    virtual void selectKana(GridCell cell) = 0;

    // The slot holding the font library loaded last (shared with the
    // drawing test) and the one holding the voice library (shared with the
    // yoo-on table).
    virtual LibrarySlot &fontSlot() = 0;
    virtual LibrarySlot &voiceSlot() = 0;

    // The top-left corner of the study window's frame, in screen coordinates.
    virtual QPoint windowPosition() const = 0;
};

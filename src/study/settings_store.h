#pragma once

#include "study_host/study_state.h"

#include <QString>

class IniFile;

// The choices remembered between runs in kana.ini, section "parameters":
// font, allfont, voice, audio and romaji, then checkstrokes (the stroke
// check, on in files written before it existed) and weakkana ("Practise
// Weak Kana", unticked in files written before it existed).
namespace SettingsStore {

// kana.ini in the given directory: the program passes its working directory.
QString settingsPath(const QString &dir);

// Reads the file into the persistent fields of state. A missing file or key
// gives the defaults; comparisons are exact except the font name's, which is
// compared without regard to case and kept as read. The voice always starts
// mixed.
void load(const IniFile &ini, StudyState &state);

// Writes font, allfont, voice, audio, romaji, checkstrokes and weakkana,
// in that order, one key at a time. The voice is written "male" for the male voice and "female" for
// any other. Stops at the first key that cannot be written and returns false.
bool save(IniFile &ini, const StudyState &state);

} // namespace SettingsStore

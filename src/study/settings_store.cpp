/*
 * Maps the persistent fields of StudyState to and from the string keys of one section in kana.ini.
 * load gives each key it reads a fallback, so a missing key still leaves the state complete, and
 * turns the strings into flags by exact comparison. save writes the flags as the same lower-case
 * words load looks for, so they survive a round trip; the voice does not, being written but not
 * read.
 */
#include "study/settings_store.h"

#include "platform/ini/ini_file.h"

#include <QDir>

namespace SettingsStore {
namespace {
const QString kSection = QStringLiteral("parameters");
} // namespace

QString settingsPath(const QString &dir)
{
    // A relative dir is resolved against the process's current directory at the time of the call.
    return QDir(dir).absoluteFilePath(QStringLiteral("kana.ini"));
}

void load(const IniFile &ini, StudyState &state)
{
    const QString font = ini.readString(kSection, QStringLiteral("font"), StudyState().fontLibrary);
    const QString allfont =
        ini.readString(kSection, QStringLiteral("allfont"), QStringLiteral("false"));
    const QString audio = ini.readString(kSection, QStringLiteral("audio"), QStringLiteral("true"));
    const QString romaji =
        ini.readString(kSection, QStringLiteral("romaji"), QStringLiteral("true"));
    const QString checkStrokes =
        ini.readString(kSection, QStringLiteral("checkstrokes"), QStringLiteral("true"));
    const QString weakKana =
        ini.readString(kSection, QStringLiteral("weakkana"), QStringLiteral("false"));

    // An unknown font keeps the initial hiragana ticks; the name is kept as read.
    ResourceNames::KanaFont kanaFont = ResourceNames::KanaFont::Font1;
    // Set before the parse, so that a state already holding Katakana does not carry it past an
    // unknown font.
    state.syllabary = Syllabary::Hiragana;
    ResourceNames::parseFontLibrary(font, &state.syllabary, &kanaFont);
    state.fontLibrary = font;
    state.audioOn = audio != QLatin1String("false");
    state.fullAlphabet = allfont == QLatin1String("true");
    state.voice = ResourceNames::Voice::Mixed;
    // A missing key shows the romaji through the fallback above, but a present value other than
    // "true", such as "yes", hides it.
    state.romajiShown = romaji == QLatin1String("true");
    // As audio: only "false" turns it off.
    state.checkStrokes = checkStrokes != QLatin1String("false");
    state.weakKana = weakKana == QLatin1String("true");
}

bool save(IniFile &ini, const StudyState &state)
{
    const auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
    // The && chain fixes the key order and skips the rest after a failed write; keys already
    // written are not taken back here.
    return ini.writeString(kSection, QStringLiteral("font"), state.fontLibrary) &&
           ini.writeString(kSection, QStringLiteral("allfont"), flag(state.fullAlphabet)) &&
           ini.writeString(kSection, QStringLiteral("voice"),
                           state.voice == ResourceNames::Voice::Male ? QStringLiteral("male")
                                                                     : QStringLiteral("female")) &&
           ini.writeString(kSection, QStringLiteral("audio"), flag(state.audioOn)) &&
           ini.writeString(kSection, QStringLiteral("romaji"), flag(state.romajiShown)) &&
           ini.writeString(kSection, QStringLiteral("checkstrokes"), flag(state.checkStrokes)) &&
           ini.writeString(kSection, QStringLiteral("weakkana"), flag(state.weakKana));
}

} // namespace SettingsStore

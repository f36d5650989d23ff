#include "study/settings_store.h"

#include "platform/ini/ini_file.h"

#include <QDir>

namespace SettingsStore {
namespace {
const QString kSection = QStringLiteral("parameters");

Syllabary syllabaryOfFont(const QString &lowerName)
{
    return lowerName.startsWith(QLatin1String("katalib")) ? Syllabary::Katakana
                                                          : Syllabary::Hiragana;
}

bool isKnownFont(const QString &lowerName)
{
    return lowerName == QLatin1String("hiralib1") || lowerName == QLatin1String("hiralib2") ||
           lowerName == QLatin1String("katalib1") || lowerName == QLatin1String("katalib2");
}
} // namespace

QString settingsPath(const QString &workingDir)
{
    return QDir(workingDir).absoluteFilePath(QStringLiteral("kana.ini"));
}

void load(const IniFile &ini, StudyState &state)
{
    const QString font =
        ini.readString(kSection, QStringLiteral("font"), QStringLiteral("hiralib1"));
    const QString allfont =
        ini.readString(kSection, QStringLiteral("allfont"), QStringLiteral("false"));
    const QString audio = ini.readString(kSection, QStringLiteral("audio"), QStringLiteral("true"));
    const QString romaji =
        ini.readString(kSection, QStringLiteral("romaji"), QStringLiteral("true"));

    // An unknown font keeps the initial hiragana ticks; the name is kept as read.
    const QString lower = font.toLower();
    state.syllabary = isKnownFont(lower) ? syllabaryOfFont(lower) : Syllabary::Hiragana;
    state.fontLibrary = font;
    state.audioOn = audio != QLatin1String("false");
    state.fullAlphabet = allfont == QLatin1String("true");
    state.voiceLibrary = QStringLiteral("voice.dll");
    state.romajiShown = romaji == QLatin1String("true");
}

bool save(IniFile &ini, const StudyState &state, bool maleTicked)
{
    const auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
    return ini.writeString(kSection, QStringLiteral("font"), state.fontLibrary) &&
           ini.writeString(kSection, QStringLiteral("allfont"), flag(state.fullAlphabet)) &&
           ini.writeString(kSection, QStringLiteral("voice"),
                           maleTicked ? QStringLiteral("male") : QStringLiteral("female")) &&
           ini.writeString(kSection, QStringLiteral("audio"), flag(state.audioOn)) &&
           ini.writeString(kSection, QStringLiteral("romaji"), flag(state.romajiShown));
}

} // namespace SettingsStore

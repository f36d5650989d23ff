#pragma once

#include "espeak.h"
#include "voice_texts.h"

#include <QString>

// Synthesises the sounds of voice packs and writes the packs. The sounds are
// made on all cores; the packs come out byte for byte the same every time.
class VoicePackMaker
{
public:
    explicit VoicePackMaker(const Espeak &espeak) : m_espeak(espeak) {}

    // Writes "<packName>.pack" into dir for each spec, with every text;
    // false, with the reason in errorString(), when anything fails.
    bool make(const QString &dir, const QList<VoiceSpec> &specs, const QList<VoiceText> &texts);
    QString errorString() const { return m_error; }

private:
    QByteArray makeSound(const VoiceSpec &spec, const VoiceText &text, QString *error) const;

    const Espeak &m_espeak;
    QString m_error;
};

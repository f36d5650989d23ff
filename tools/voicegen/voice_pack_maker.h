#pragma once

#include "open_jtalk.h"
#include "voice_texts.h"

#include <QString>

class HtsSynthesiser;

// Synthesises the sounds of voice packs and writes the packs: Open JTalk
// reads each text, the HTS voice speaks it once per pack. The sounds are
// made on all cores; the packs come out byte for byte the same every time.
class VoicePackMaker
{
public:
    // voiceFile: the .htsvoice file the packs are spoken with.
    VoicePackMaker(const OpenJTalk &openJTalk, const QString &voiceFile)
        : m_openJTalk(openJTalk), m_voiceFile(voiceFile)
    {
    }

    // Writes "<packName>.pack" into dir for each spec, with every text;
    // false, with the reason in errorString(), when anything fails.
    bool make(const QString &dir, const QList<VoiceSpec> &specs, const QList<VoiceText> &texts);
    QString errorString() const { return m_error; }

private:
    static QByteArray makeSound(HtsSynthesiser &synthesiser, const VoiceSpec &spec,
                                const QStringList &labels, const QString &name, QString *error);

    const OpenJTalk &m_openJTalk;
    QString m_voiceFile;
    QString m_error;
};

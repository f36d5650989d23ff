// voicegen: synthesises the voice packs with espeak-ng.
//
//   voicegen --out DIR [--espeak PROGRAM] [--packs voice,male,female]
//
// writes DIR/voice.pack, DIR/male.pack and DIR/female.pack (or those named),
// each with one sound per syllable of the grid and per yoo-on.
#include "espeak.h"
#include "voice_pack_maker.h"
#include "voice_texts.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStandardPaths>
#include <cstdio>

namespace {
QString allPacks()
{
    QStringList names;
    for (const VoiceSpec &spec : voiceSpecs())
        names << spec.packName;
    return names.join(u',');
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Synthesises Miravel's voice packs."));
    parser.addHelpOption();
    const QCommandLineOption outOption(QStringLiteral("out"),
                                       QStringLiteral("Directory the packs are written to."),
                                       QStringLiteral("dir"));
    const QCommandLineOption espeakOption(QStringLiteral("espeak"),
                                          QStringLiteral("The espeak-ng program."),
                                          QStringLiteral("program"), QStringLiteral("espeak-ng"));
    const QCommandLineOption packsOption(QStringLiteral("packs"),
                                         QStringLiteral("Comma-separated packs to make."),
                                         QStringLiteral("names"), allPacks());
    parser.addOptions({outOption, espeakOption, packsOption});
    parser.process(app);
    if (!parser.isSet(outOption) || !parser.positionalArguments().isEmpty())
        parser.showHelp(2);

    QList<VoiceSpec> specs;
    for (const QString &name : parser.value(packsOption).split(u',', Qt::SkipEmptyParts)) {
        const auto spec = std::find_if(voiceSpecs().cbegin(), voiceSpecs().cend(),
                                       [&](const VoiceSpec &s) { return s.packName == name; });
        if (spec == voiceSpecs().cend()) {
            std::fprintf(stderr, "voicegen: no pack called %s\n", qPrintable(name));
            return 2;
        }
        specs << *spec;
    }

    QString program = parser.value(espeakOption);
    if (!program.contains(u'/'))
        program = QStandardPaths::findExecutable(program);
    if (program.isEmpty()) {
        std::fprintf(stderr, "voicegen: espeak-ng not found\n");
        return 1;
    }
    const Espeak espeak(program);
    VoicePackMaker maker(espeak);
    if (!maker.make(parser.value(outOption), specs, voiceTexts())) {
        std::fprintf(stderr, "voicegen: %s\n", qPrintable(maker.errorString()));
        return 1;
    }
    return 0;
}

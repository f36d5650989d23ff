// voicegen: synthesises the voice packs with Open JTalk and an HTS voice.
//
//   voicegen --out DIR --dictionary DIR --voice FILE.htsvoice
//            [--open-jtalk PROGRAM] [--packs voice,male,female]
//
// writes DIR/voice.pack, DIR/male.pack and DIR/female.pack (or those named),
// each with one sound per syllable of the grid and per yoo-on.
#include "open_jtalk.h"
#include "voice_pack_maker.h"
#include "voice_texts.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdio>

namespace {
// Built from voiceSpecs(), the same list main() looks names up in, so the default of --packs
// always matches known packs.
QString allPacks()
{
    QStringList names;
    for (const VoiceSpec &spec : voiceSpecs())
        names << spec.packName;
    return names.join(u',');
}
} // namespace

// Checks the arguments and paths before any synthesis starts. The exit code is 2 for missing
// options, stray arguments or an unknown pack, and 1 when a program or file is not found or making
// the packs fails.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Synthesises Miravel's voice packs."));
    parser.addHelpOption();
    const QCommandLineOption outOption(QStringLiteral("out"),
                                       QStringLiteral("Directory the packs are written to."),
                                       QStringLiteral("dir"));
    const QCommandLineOption programOption(QStringLiteral("open-jtalk"),
                                           QStringLiteral("The open_jtalk program."),
                                           QStringLiteral("program"), QStringLiteral("open_jtalk"));
    const QCommandLineOption dictionaryOption(
        QStringLiteral("dictionary"), QStringLiteral("Open JTalk's MeCab dictionary directory."),
        QStringLiteral("dir"));
    const QCommandLineOption voiceOption(QStringLiteral("voice"),
                                         QStringLiteral("The HTS voice (.htsvoice file)."),
                                         QStringLiteral("file"));
    const QCommandLineOption packsOption(QStringLiteral("packs"),
                                         QStringLiteral("Comma-separated packs to make."),
                                         QStringLiteral("names"), allPacks());
    parser.addOptions({outOption, programOption, dictionaryOption, voiceOption, packsOption});
    parser.process(app);
    // The parser has no notion of a required option, so presence is tested here. showHelp() ends
    // the program, so the code below can rely on all three being set.
    if (!parser.isSet(outOption) || !parser.isSet(dictionaryOption) || !parser.isSet(voiceOption) ||
        !parser.positionalArguments().isEmpty())
        parser.showHelp(2);

    QList<VoiceSpec> specs;
    // Empty parts are dropped, so "male,,female" gives two packs, but spaces are kept: "voice,
    // male" fails on " male". The order given is kept, and a name given twice is added twice.
    for (const QString &name : parser.value(packsOption).split(u',', Qt::SkipEmptyParts)) {
        // Both iterators must come from one list. That holds because voiceSpecs() returns a
        // reference to a static list; returned by value, the two calls would yield iterators of
        // different copies.
        const auto spec = std::find_if(voiceSpecs().cbegin(), voiceSpecs().cend(),
                                       [&](const VoiceSpec &s) { return s.packName == name; });
        if (spec == voiceSpecs().cend()) {
            std::fprintf(stderr, "voicegen: no pack called %s\n", qPrintable(name));
            return 2;
        }
        specs << *spec;
    }

    QString program = parser.value(programOption);
    // A bare name is searched for in PATH and becomes empty when nothing is found. Anything with a
    // slash is taken as a path and not checked here.
    if (!program.contains(u'/'))
        program = QStandardPaths::findExecutable(program);
    if (program.isEmpty()) {
        std::fprintf(stderr, "voicegen: open_jtalk not found\n");
        return 1;
    }
    // Only existence is tested, so a directory given as the voice, or a file given as the
    // dictionary, gets past this loop.
    for (const QString &file : {parser.value(dictionaryOption), parser.value(voiceOption)}) {
        if (!QFileInfo::exists(file)) {
            std::fprintf(stderr, "voicegen: %s not found\n", qPrintable(file));
            return 1;
        }
    }
    const OpenJTalk openJTalk(program, parser.value(dictionaryOption), parser.value(voiceOption));
    VoicePackMaker maker(openJTalk, parser.value(voiceOption));
    if (!maker.make(parser.value(outOption), specs, voiceTexts())) {
        std::fprintf(stderr, "voicegen: %s\n", qPrintable(maker.errorString()));
        return 1;
    }
    return 0;
}

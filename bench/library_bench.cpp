// library_bench: what showing a kana costs. A selection or an animation
// frame opens the font library and decodes one picture; a pronunciation
// opens the voice library and fetches one sound.
//
//   library_bench [PACKS_DIR]
#include "catalogue/kana_catalogue.h"
#include "catalogue/resource_names.h"
#include "platform/resources/resource_library.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
double medianUs(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples.empty() ? 0 : samples[samples.size() / 2];
}

// One line of the table; a negative figure is printed as "-".
void printRow(const QString &library, const QString &dir, double openUs, double fetchUs,
              double frameUs)
{
    const auto figure = [](double us) {
        return us < 0 ? QStringLiteral("-") : QString::number(us, 'f', 0);
    };
    const QString file = ResourceLibrary::packFileName(library);
    std::printf("%-14s %10lld %12s %14s %14s\n", qPrintable(file),
                QFileInfo(dir + "/" + file).size(), qPrintable(figure(openUs)),
                qPrintable(figure(fetchUs)), qPrintable(figure(frameUs)));
}

template <typename F> double timeUs(F &&f)
{
    QElapsedTimer timer;
    timer.start();
    f();
    return timer.nsecsElapsed() / 1000.0;
}
} // namespace

int main(int argc, char **argv)
{
    using ResourceNames::KanaFont;
    using ResourceNames::Voice;
    QCoreApplication app(argc, argv);
    const QString dir =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(MIRAVEL_BENCH_PACKS_DIR);
    std::printf("%-14s %10s %12s %14s %14s\n", "pack", "bytes", "open (us)", "picture (us)",
                "frame+open (us)");
    for (Syllabary syllabary : {Syllabary::Hiragana, Syllabary::Katakana}) {
        for (KanaFont font : {KanaFont::Font1, KanaFont::Font2}) {
            const QString name = ResourceNames::fontLibrary(syllabary, font);
            std::vector<double> opens, pictures, frames;
            // As in the program's library slot: each unchanged pack is checked in full once.
            PackChecks checks;
            for (int round = 0; round < 3; ++round) {
                for (int index = 1; index <= KanaCatalogue::kCells; ++index) {
                    const GridCell cell = GridCell::fromIndex(index);
                    if (KanaCatalogue::isEmpty(cell))
                        continue;
                    const std::string_view romaji = KanaCatalogue::romaji(cell);
                    std::unique_ptr<ResourceLibrary> library;
                    opens.push_back(
                        timeUs([&] { library = ResourceLibrary::open(dir, name, &checks); }));
                    if (!library) {
                        std::fprintf(stderr, "%s does not open in %s\n", qPrintable(name),
                                     qPrintable(dir));
                        return 1;
                    }
                    pictures.push_back(
                        timeUs([&] { library->picture(ResourceNames::stillPicture(romaji)); }));
                    const int last = KanaCatalogue::lastFrame(cell, syllabary);
                    frames.push_back(timeUs([&] {
                        auto again = ResourceLibrary::open(dir, name, &checks);
                        again->picture(ResourceNames::framePicture(romaji, last));
                    }));
                }
            }
            printRow(name, dir, medianUs(opens), medianUs(pictures), medianUs(frames));
        }
    }
    for (Voice voice : {Voice::Mixed, Voice::Male, Voice::Female}) {
        const QString name = ResourceNames::voiceLibrary(voice);
        std::vector<double> fetches;
        auto library = ResourceLibrary::open(dir, name);
        if (!library) {
            std::fprintf(stderr, "%s does not open in %s\n", qPrintable(name), qPrintable(dir));
            return 1;
        }
        for (int index = 1; index <= KanaCatalogue::kCells; ++index) {
            const GridCell cell = GridCell::fromIndex(index);
            if (!KanaCatalogue::isEmpty(cell))
                fetches.push_back(timeUs([&] { library->data(ResourceNames::cellSound(cell)); }));
        }
        printRow(name, dir, -1, medianUs(fetches), -1);
    }
    return 0;
}

// library_bench: what showing a kana costs. A selection or an animation
// frame opens the font library and decodes one picture; a pronunciation
// opens the voice library and fetches one sound.
//
//   library_bench [PACKS_DIR]
#include "catalogue/kana_catalogue.h"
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
    QCoreApplication app(argc, argv);
    const QString dir =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(MIRAVEL_BENCH_PACKS_DIR);
    std::printf("%-10s %10s %12s %14s %14s\n", "pack", "bytes", "open (us)", "picture (us)",
                "frame+open (us)");
    for (const char *name : {"hiralib1", "hiralib2", "katalib1", "katalib2"}) {
        const Syllabary syllabary = name[0] == 'h' ? Syllabary::Hiragana : Syllabary::Katakana;
        std::vector<double> opens, pictures, frames;
        for (int round = 0; round < 3; ++round) {
            for (int cell = 1; cell <= KanaCatalogue::kCells; ++cell) {
                if (KanaCatalogue::isEmpty(cell))
                    continue;
                const QString romaji = QString::fromLatin1(KanaCatalogue::romaji(cell).data());
                std::unique_ptr<ResourceLibrary> library;
                opens.push_back(timeUs([&] { library = ResourceLibrary::open(dir, name); }));
                if (!library) {
                    std::fprintf(stderr, "%s does not open in %s\n", name, qPrintable(dir));
                    return 1;
                }
                pictures.push_back(timeUs([&] { library->picture(romaji); }));
                const int last = KanaCatalogue::lastFrame(cell, syllabary);
                frames.push_back(timeUs([&] {
                    auto again = ResourceLibrary::open(dir, name);
                    again->picture(romaji + QString::number(last));
                }));
            }
        }
        std::printf("%-10s %10lld %12.0f %14.0f %14.0f\n", name,
                    QFileInfo(dir + "/" + name + ".pack").size(), medianUs(opens),
                    medianUs(pictures), medianUs(frames));
    }
    for (const char *name : {"voice", "male", "female"}) {
        std::vector<double> fetches;
        auto library = ResourceLibrary::open(dir, name);
        if (!library) {
            std::fprintf(stderr, "%s does not open in %s\n", name, qPrintable(dir));
            return 1;
        }
        for (int cell = 1; cell <= KanaCatalogue::kCells; ++cell)
            if (!KanaCatalogue::isEmpty(cell))
                fetches.push_back(timeUs([&] {
                    library->data(QString::fromLatin1(KanaCatalogue::romaji(cell).data()));
                }));
        std::printf("%-10s %10lld %12s %14.0f %14s\n", name,
                    QFileInfo(dir + "/" + name + ".pack").size(), "-", medianUs(fetches),
                    "(sound)");
    }
    return 0;
}

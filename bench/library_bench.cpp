// library_bench: what showing a kana and saying it cost, against reading the
// same bytes from a plain file. A selection or an animation frame opens the
// font library and fetches one picture; a pronunciation opens the voice
// library and fetches one sound. For each pack, medians over every kana:
//   first open   - opening it with its full integrity check (a pack the
//                  program has not yet found sound in this run)
//   open again   - opening it once it has been found sound (the check is remembered)
//   fetch        - fetching one picture (fonts) or one sound (voices) from the open pack
//   plain file   - opening and reading the same bytes from a file of their own
//   decode       - decoding the fetched picture (fonts)
// All files are in the page cache: these are the program's own costs.
//
//   library_bench [PACKS_DIR]
#include "catalogue/kana_catalogue.h"
#include "catalogue/resource_names.h"
#include "platform/resources/resource_library.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
double medianUs(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples.empty() ? -1 : samples[samples.size() / 2];
}

template <typename F> double timeUs(F &&f)
{
    QElapsedTimer timer;
    timer.start();
    f();
    return double(timer.nsecsElapsed()) / 1000.0;
}

QString figure(double us)
{
    return us < 0 ? QStringLiteral("-") : QString::number(us, 'f', us < 100 ? 1 : 0);
}

struct Row
{
    QString library;
    std::vector<double> firstOpens, opens, fetches, plainReads, decodes;
};

void printRow(const QString &dir, const Row &row)
{
    const QString file = ResourceLibrary::packFileName(row.library);
    std::printf("| %s | %lld | %s | %s | %s | %s | %s |\n", qPrintable(file),
                QFileInfo(dir + "/" + file).size(), qPrintable(figure(medianUs(row.firstOpens))),
                qPrintable(figure(medianUs(row.opens))), qPrintable(figure(medianUs(row.fetches))),
                qPrintable(figure(medianUs(row.plainReads))),
                qPrintable(figure(medianUs(row.decodes))));
}

// The same bytes from a file of their own, opened and read whole.
double plainReadUs(const QString &path)
{
    return timeUs([&] {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            file.readAll();
    });
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
} // namespace

int main(int argc, char **argv)
{
    using ResourceNames::KanaFont;
    using ResourceNames::Voice;
    QCoreApplication app(argc, argv);
    const QString dir =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(MIRAVEL_BENCH_PACKS_DIR);
    QTemporaryDir plain;
    if (!plain.isValid())
        return 1;
    std::printf("| pack | bytes | first open (µs) | open again (µs) | fetch (µs) | same bytes, "
                "plain file (µs) | decode picture (µs) |\n|---|---|---|---|---|---|---|\n");
    for (Syllabary syllabary : {Syllabary::Hiragana, Syllabary::Katakana}) {
        for (KanaFont font : {KanaFont::Font1, KanaFont::Font2}) {
            Row row{ResourceNames::fontLibrary(syllabary, font), {}, {}, {}, {}, {}};
            // As in the program's library slot: each unchanged pack is checked in full once.
            PackChecks checks;
            for (int round = 0; round < 3; ++round) {
                for (int index = 1; index <= KanaCatalogue::kCells; ++index) {
                    const GridCell cell = GridCell::fromIndex(index);
                    if (KanaCatalogue::isEmpty(cell))
                        continue;
                    const QString picture =
                        ResourceNames::stillPicture(KanaCatalogue::romaji(cell));
                    if (index % 8 == 1) {
                        PackChecks fresh;
                        row.firstOpens.push_back(
                            timeUs([&] { ResourceLibrary::open(dir, row.library, &fresh); }));
                    }
                    std::unique_ptr<ResourceLibrary> library;
                    row.opens.push_back(timeUs(
                        [&] { library = ResourceLibrary::open(dir, row.library, &checks); }));
                    if (!library) {
                        std::fprintf(stderr, "%s does not open in %s\n", qPrintable(row.library),
                                     qPrintable(dir));
                        return 1;
                    }
                    QByteArray bytes;
                    row.fetches.push_back(timeUs([&] { bytes = library->data(picture); }));
                    row.decodes.push_back(timeUs([&] { QImage::fromData(bytes, "PNG"); }));
                    const QString path = plain.filePath(row.library + picture + ".png");
                    if (round == 0 && !writeFile(path, bytes))
                        return 1;
                    row.plainReads.push_back(plainReadUs(path));
                }
            }
            printRow(dir, row);
        }
    }
    for (Voice voice : {Voice::Mixed, Voice::Male, Voice::Female}) {
        Row row{ResourceNames::voiceLibrary(voice), {}, {}, {}, {}, {}};
        PackChecks checks;
        for (int round = 0; round < 3; ++round) {
            for (int index = 1; index <= KanaCatalogue::kCells; ++index) {
                const GridCell cell = GridCell::fromIndex(index);
                if (KanaCatalogue::isEmpty(cell))
                    continue;
                if (index % 8 == 1) {
                    PackChecks fresh;
                    row.firstOpens.push_back(
                        timeUs([&] { ResourceLibrary::open(dir, row.library, &fresh); }));
                }
                std::unique_ptr<ResourceLibrary> library;
                row.opens.push_back(
                    timeUs([&] { library = ResourceLibrary::open(dir, row.library, &checks); }));
                if (!library) {
                    std::fprintf(stderr, "%s does not open in %s\n", qPrintable(row.library),
                                 qPrintable(dir));
                    return 1;
                }
                const QString sound = ResourceNames::cellSound(cell);
                QByteArray bytes;
                row.fetches.push_back(timeUs([&] { bytes = library->data(sound); }));
                const QString path = plain.filePath(row.library + sound + ".snd");
                if (round == 0 && !writeFile(path, bytes))
                    return 1;
                row.plainReads.push_back(plainReadUs(path));
            }
        }
        printRow(dir, row);
    }
    return 0;
}

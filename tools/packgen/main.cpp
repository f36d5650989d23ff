// packgen: makes the four kana font packs (stills and stroke frames), a
// contact sheet of each for review, or both.
//
//   packgen --strokes DIR [--packs DIR] [--sheets DIR]
//
// Missing or mismatched stroke data only costs the frames of the syllables
// concerned: the packs still get every still picture, and a warning says
// what is missing.
#include "contact_sheet.h"
#include "font_pack.h"
#include "parallel.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
struct Options
{
    QString strokesDir;
    QString packsDir;
    QString sheetsDir;
};

// Takes the arguments as pairs of option and value; a repeated option keeps its last value.
bool parseOptions(const QStringList &args, Options *o)
{
    // An option without a value at the end is not looked at here; the odd count makes the final
    // check fail. With "--strokes s --packs" the loop reads one pair and stops, and 3 % 2 rejects
    // the line.
    for (qsizetype i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--strokes"))
            o->strokesDir = args[i + 1];
        else if (args[i] == QLatin1String("--packs"))
            o->packsDir = args[i + 1];
        else if (args[i] == QLatin1String("--sheets"))
            o->sheetsDir = args[i + 1];
        else
            return false;
    }
    // The strokes directory is required, and at least one kind of output.
    return args.size() % 2 == 0 && !o->strokesDir.isEmpty() &&
           !(o->packsDir.isEmpty() && o->sheetsDir.isEmpty());
}

// One syllable to draw, with the pack whose half-width it needs. Both pointers are borrowed from
// the packs in main().
struct Job
{
    FontPack *pack;
    KanaArtwork *kana;
};
} // namespace

int main(int argc, char **argv)
{
    // Must come before the application object, which picks its platform plugin when constructed;
    // offscreen lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Options options;
    if (!parseOptions(app.arguments().mid(1), &options)) {
        std::fprintf(stderr, "usage: packgen --strokes DIR [--packs DIR] [--sheets DIR]\n");
        return 2;
    }
    QElapsedTimer timer;
    timer.start();

    // Held by pointer so that a pack keeps its address while the vector grows; the jobs point into
    // them.
    std::vector<std::unique_ptr<FontPack>> packs;
    QList<Job> jobs;
    for (const FontPackSpec &spec : fontPackSpecs()) {
        packs.push_back(std::make_unique<FontPack>(spec, options.strokesDir));
        FontPack &pack = *packs.back();
        for (const QString &w : pack.warnings())
            std::fprintf(stderr, "packgen: warning: %s: %s\n", qPrintable(spec.name),
                         qPrintable(w));
        // Checked after the warnings are printed, so the reason is seen, and before anything is
        // written.
        if (!pack.isValid())
            return 1;
        for (KanaArtwork &k : pack.kana())
            jobs << Job{&pack, &k};
    }

    // One flat list of syllables from all packs keeps the cores busy. The call returns only when
    // every still is done, which measureHalfWidth() relies on.
    parallelFor(int(jobs.size()), [&](int i) { jobs[i].kana->renderStill(); });
    for (auto &pack : packs) {
        pack->measureHalfWidth();
        std::printf("packgen: %s: stroke half-width %.2f px at 100 × 100, %.2f px at 200 × 200\n",
                    qPrintable(pack->spec().name), pack->halfWidth()[0], pack->halfWidth()[1]);
    }
    // Runs after the widths of all packs are known; threads only read them.
    parallelFor(int(jobs.size()),
                [&](int i) { jobs[i].kana->makeFrames(jobs[i].pack->halfWidth()); });

    if (!options.packsDir.isEmpty()) {
        if (!QDir().mkpath(options.packsDir)) {
            std::fprintf(stderr, "packgen: cannot create %s\n", qPrintable(options.packsDir));
            return 1;
        }
        // Packs go one after another, since write() itself spreads the encoding over the cores.
        // The first failure ends the run.
        for (auto &pack : packs) {
            QString error;
            if (!pack->write(options.packsDir, &error)) {
                std::fprintf(stderr, "packgen: %s: %s\n", qPrintable(pack->spec().name),
                             qPrintable(error));
                return 1;
            }
        }
    }
    if (!options.sheetsDir.isEmpty()) {
        QDir().mkpath(options.sheetsDir);
        // A QList<bool> has a separate element per flag, so threads can set theirs side by side;
        // the packed bits of std::vector<bool> would not allow that.
        QList<bool> saved(qsizetype(packs.size()), false);
        parallelFor(int(packs.size()), [&](int i) {
            const QString path = QDir(options.sheetsDir).filePath(packs[i]->spec().name + ".png");
            saved[i] = contactSheet(*packs[i]).save(path);
        });
        // Reported after the parallel part, in pack order. A sheet that cannot be saved does not
        // change the exit code.
        for (size_t i = 0; i < packs.size(); ++i)
            if (!saved[qsizetype(i)])
                std::fprintf(stderr, "packgen: warning: cannot write the contact sheet of %s\n",
                             qPrintable(packs[i]->spec().name));
    }
    std::printf("packgen: %d font packs %s in %.1f s\n", int(packs.size()),
                options.packsDir.isEmpty() ? "drawn" : "made", timer.elapsed() / 1000.0);
    return 0;
}

// strokecheck: grades drawings of kana stroke by stroke.
//
//   strokecheck [--syllabary hiragana|katakana] [--leniency lenient|normal|strict]
//               [--notes] [--text] FILE...
//
// FILE holds drawings in the stroke-data text format ("-" reads standard
// input). One line per drawing: the romaji, the verdict and the mark of
// each of the kana's strokes in order, then "+extra" for each drawn stroke
// the kana does not have. Without --syllabary each drawing's syllabary is
// taken from its kana character.
#include "strokecheck/drawing_file.h"
#include "strokecheck/stroke_checker.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>

namespace {
// Failure is told through error, not through the result, because an empty file also reads as an
// empty string. Nothing here clears error, so the caller must pass one that is empty.
QString readAll(const QString &path, QString *error)
{
    QFile file;
    // For a named file the comma expression sets the name first and then yields what open returns.
    // Standard input has no file name, so the message below is built from path, which is "-"
    // there.
    const bool ok = path == QLatin1String("-")
                        ? file.open(stdin, QIODevice::ReadOnly)
                        : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    if (!ok) {
        *error = path + ": " + file.errorString();
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

// Three judged strokes and one drawn stroke left over give six words: romaji, verdict, three marks
// and "+extra". The note follows a tab, so it can hold blanks and still be split from the words.
QString line(const Drawing &drawing, const DrawingCheck &check, bool notes, bool text)
{
    QStringList words{drawing.romaji, verdictName(check.verdict)};
    for (const StrokeJudgement &j : check.strokes) {
        const QString hint = hintName(j.hint);
        words << (notes && !hint.isEmpty() ? markName(j.mark) + '/' + hint : markName(j.mark));
    }
    for (const DrawnJudgement &d : check.drawn) {
        // A negative stroke index marks a drawn stroke that was matched to no stroke of the kana.
        if (d.stroke < 0)
            words << QStringLiteral("+extra");
    }
    QString out = words.join(' ');
    if (text)
        out += QStringLiteral("\t") + check.text;
    return out;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("strokecheck"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Grades drawings of kana stroke by stroke: count, order, direction, "
                       "shape and place."));
    parser.addHelpOption();
    const QCommandLineOption syllabaryOption(
        QStringLiteral("syllabary"),
        QStringLiteral("hiragana or katakana (default: from each drawing's kana)."),
        QStringLiteral("name"));
    const QCommandLineOption leniencyOption(QStringLiteral("leniency"),
                                            QStringLiteral("lenient, normal or strict."),
                                            QStringLiteral("name"), QStringLiteral("normal"));
    const QCommandLineOption notesOption(QStringLiteral("notes"),
                                         QStringLiteral("Add each mark's detail (mark/detail)."));
    const QCommandLineOption textOption(QStringLiteral("text"),
                                        QStringLiteral("Add the learner's note after a tab."));
    parser.addOptions({syllabaryOption, leniencyOption, notesOption, textOption});
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("Drawings in the stroke-data format; - for "
                                                "standard input."));
    // process() answers --help and unknown options itself by ending the program, so the code below
    // sees a command line that parsed.
    parser.process(app);

    QTextStream err(stderr);
    // Stays empty without --syllabary, which lets each drawing choose for itself further down.
    std::optional<Syllabary> forced;
    if (parser.isSet(syllabaryOption)) {
        const QString name = parser.value(syllabaryOption);
        if (name == QLatin1String("hiragana"))
            forced = Syllabary::Hiragana;
        else if (name == QLatin1String("katakana"))
            forced = Syllabary::Katakana;
        else {
            err << "strokecheck: unknown syllabary '" << name << "'\n";
            // Status 2 means a wrong command line and is returned before any file is read; 1 means
            // that some file or drawing failed.
            return 2;
        }
    }
    Leniency leniency = Leniency::Normal;
    if (!leniencyFromName(parser.value(leniencyOption), &leniency)) {
        err << "strokecheck: unknown leniency '" << parser.value(leniencyOption) << "'\n";
        return 2;
    }
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty()) {
        err << "strokecheck: no drawings given (see --help)\n";
        return 2;
    }

    StrokeChecker checker;
    checker.setLeniency(leniency);
    QTextStream out(stdout);
    int status = 0;
    for (const QString &path : files) {
        QString error;
        const QString text = readAll(path, &error);
        QList<Drawing> drawings;
        // If reading failed, parse is not called and error keeps the message from opening the
        // file. A file that fails to parse is left out whole, even if drawings was partly filled,
        // and the next file still runs.
        if (!error.isEmpty() || !DrawingFile::parse(text, path, &drawings, &error)) {
            err << "strokecheck: " << error << '\n';
            status = 1;
            continue;
        }
        for (const Drawing &drawing : drawings) {
            // The option wins, then the syllabary of the drawing's kana character; hiragana is the
            // fallback when the character gives none.
            const Syllabary syllabary = forced.value_or(
                DrawingFile::syllabaryOf(drawing.kana).value_or(Syllabary::Hiragana));
            // Asked before checkDrawing, so that a romaji the checker lacks costs one message and
            // its own result line, while the file's other drawings are still graded.
            if (!checker.knows(syllabary, drawing.romaji)) {
                err << "strokecheck: " << path << ':' << drawing.line << ": no kana "
                    << drawing.romaji << '\n';
                status = 1;
                continue;
            }
            // The drawing's points are already on the 100 × 100 box of the stroke-data format, so
            // that box is passed as it is and nothing is scaled.
            const DrawingCheck check = checker.checkDrawing(drawing.strokes, QRectF(0, 0, 100, 100),
                                                            syllabary, drawing.romaji);
            out << line(drawing, check, parser.isSet(notesOption), parser.isSet(textOption))
                << '\n';
        }
    }
    // Once set to 1, status is not reset by later files that succeed.
    return status;
}

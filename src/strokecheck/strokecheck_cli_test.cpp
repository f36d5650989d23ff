// The strokecheck command on small drawing files.
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
// What one run of the command left behind. The exit code is 0 when all drawings could be read, 1
// when some could not, and 2 for bad options.
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts the command, feeds it the input, if any, and waits until it ends before collecting both
// outputs.
Run run(const QStringList &arguments, const QByteArray &input = {})
{
    QProcess process;
    process.start(QStringLiteral(STROKECHECK_PROGRAM), arguments);
    if (!input.isEmpty())
        process.write(input);
    // Needed even without input: a command told to read "-" goes on waiting until its standard
    // input ends.
    process.closeWriteChannel();
    // Waits a minute at most, so a hanging command cannot block the tests for good.
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// A heading with romaji and kana, then one indented line per stroke.
const QByteArray kRightE = "E エ\n"
                           "  20,30 50,30 80,30\n"
                           "  48,30 48,54 48,78\n"
                           "  14,78 50,78 84,78\n";
// Must stay below kRightE, which it copies when the program starts: globals of one file are set up
// in the order they are written. The second drawing has its stem upside down, and the third has a
// fourth line that belongs to no stroke.
const QByteArray kDrawings = "# three drawings\n" + kRightE +
                             "E エ\n"
                             "  20,30 50,30 80,30\n"
                             "  48,78 48,54 48,30\n"
                             "  14,78 50,78 84,78\n"
                             "E エ\n"
                             "  20,30 50,30 80,30\n"
                             "  48,30 48,54 48,78\n"
                             "  14,78 50,78 84,78\n"
                             "  70,50 85,60\n";
} // namespace

class StrokecheckCliTest : public QObject
{
    Q_OBJECT
private slots:
    void oneLinePerDrawing();
    void notesAndText();
    void standardInputAndForcedSyllabary();
    void badFileAndUnknownKana();
    void badOptions_data();
    void badOptions();
};

void StrokecheckCliTest::oneLinePerDrawing()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("drawings.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kDrawings);
    // Closing writes out what is still buffered, so the command finds the whole file.
    file.close();
    const Run result = run({file.fileName()});
    QCOMPARE(result.err, QString());
    // A failed drawing is a result, not an error: two of the three fail and the exit code is still
    // 0.
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QStringLiteral("E pass right right right\n"
                                        "E fail right reversed right\n"
                                        "E fail right right right +extra\n"));
}

void StrokecheckCliTest::notesAndText()
{
    // --notes adds the hint to the mark after a slash, and --text adds a tab and a sentence. The
    // second foot is 52 − 14 = 38 long where 70 is usual, little more than half.
    const Run result =
        run({QStringLiteral("--notes"), QStringLiteral("--text"), QStringLiteral("--leniency"),
             QStringLiteral("strict"), QStringLiteral("-")},
            "E エ\n  20,30 80,30\n  48,78 48,30\n  14,78 84,78\n"
            "E エ\n  20,30 80,30\n  48,30 48,78\n  14,78 52,78\n");
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out,
             QStringLiteral("E fail right reversed right\tStroke 2: start at the top\n"
                            "E fail right right wrong-shape/too-short\tStroke 3: too short\n"));
}

void StrokecheckCliTest::standardInputAndForcedSyllabary()
{
    // The kana character says hiragana; --syllabary overrides it.
    const QByteArray ka = "KA か\n  14.5,34.5 74.5,34.5 77.5,36.5 75.5,63 72.5,78.5 67.5,83.5 "
                          "51,83.5\n  45,13.5 44.5,34 40.5,54 29,75.5 15,86\n";
    // か needs three strokes and this drawing has two, so it fails as hiragana. As katakana カ the
    // same two strokes are complete.
    QVERIFY(run({QStringLiteral("-")}, ka).out.startsWith(QLatin1String("KA fail ")));
    const Run katakana =
        run({QStringLiteral("--syllabary"), QStringLiteral("katakana"), QStringLiteral("-")}, ka);
    QCOMPARE(katakana.exitCode, 0);
    QCOMPARE(katakana.out, QStringLiteral("KA pass right right\n"));
}

void StrokecheckCliTest::badFileAndUnknownKana()
{
    // Text that does not parse gives no results at all, only the message with the line number; "-"
    // stands for standard input.
    const Run bad = run({QStringLiteral("-")}, "KA か\n  1,2 x\n");
    QCOMPARE(bad.exitCode, 1);
    QCOMPARE(bad.err,
             QStringLiteral("strokecheck: -:2: expected points x,y separated by blanks\n"));
    QCOMPARE(bad.out, QString());

    // An unknown kana costs only its own drawing: the エ after it is still graded, but the exit
    // code tells that something was left out.
    const Run unknown = run({QStringLiteral("-")}, "QQ か\n  1,2 3,4\n" + kRightE);
    QCOMPARE(unknown.exitCode, 1);
    QCOMPARE(unknown.err, QStringLiteral("strokecheck: -:1: no kana QQ\n"));
    QCOMPARE(unknown.out, QStringLiteral("E pass right right right\n"));

    const Run missing = run({QStringLiteral("/nonexistent/drawings.txt")});
    QCOMPARE(missing.exitCode, 1);
    // Only the start is compared, as the reason after the file name may be worded differently from
    // system to system.
    QVERIFY(missing.err.startsWith(QLatin1String("strokecheck: /nonexistent/drawings.txt: ")));
}

void StrokecheckCliTest::badOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::newRow("no file") << QStringList{} << "strokecheck: no drawings given (see --help)\n";
    // The "-" supplies a source of drawings, so the syllabary is the only thing wrong; likewise in
    // the next row.
    QTest::newRow("syllabary") << QStringList{"--syllabary", "kanji", "-"}
                               << "strokecheck: unknown syllabary 'kanji'\n";
    QTest::newRow("leniency") << QStringList{"--leniency", "gentle", "-"}
                              << "strokecheck: unknown leniency 'gentle'\n";
}

void StrokecheckCliTest::badOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    const Run result = run(arguments);
    // 2 tells a wrong call from unreadable drawings, which give 1.
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.err, error);
}

QTEST_GUILESS_MAIN(StrokecheckCliTest)
#include "strokecheck_cli_test.moc"

// The fsrs_replay command on the reference's review histories: the same
// figures, in its own line format, and a refusal of lines it cannot read.
#include <QFile>
#include <QProcess>
#include <QTest>
#include <cmath>

class FsrsReplayTest : public QObject
{
    Q_OBJECT

private slots:
    // Feeds every row of the vector file to one run of the command and compares the answers in
    // order; card and interval must match exactly, stability and difficulty within a millionth.
    void replaysTheVectors();
    void refusesABadLine_data();
    void refusesABadLine();
};

namespace {

struct Run
{
    int exitCode = -1;
    QByteArray out, err;
};

// With no argument the command reads standard input, so the whole input goes there. A command that
// cannot start, crashes or runs past 60 s leaves exitCode at -1, which matches neither the 0 nor
// the 1 the tests expect.
Run replay(const QByteArray &input)
{
    QProcess process;
    process.start(QStringLiteral(MIRAVEL_FSRS_REPLAY), {});
    process.write(input);
    // The command reads until end of input; without this it would wait for more lines until the
    // timeout.
    process.closeWriteChannel();
    Run run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace

void FsrsReplayTest::replaysTheVectors()
{
    QFile file(QStringLiteral(MIRAVEL_SOURCE_DIR "/src/progress/testdata/fsrs6_vectors.csv"));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    // One of each kind of line the command skips. If any were parsed, it would be refused and the
    // exit code would be 1.
    QByteArray input = "card,unix_seconds,rating\n# the reference's histories\n\n";
    QList<QList<QByteArray>> expected;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> f = line.trimmed().split(',');
        // Also drops the empty piece after the file's last newline.
        if (line.startsWith('#') || line.startsWith("history") || f.size() != 6)
            continue;
        input += "h" + f[0] + ',' + f[1] + ',' + f[2] + '\n';
        expected << QList<QByteArray>{"h" + f[0], f[3], f[4], f[5]};
    }
    const Run run = replay(input);
    QCOMPARE(run.exitCode, 0);
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    QCOMPARE(lines.size(), expected.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QList<QByteArray> got = lines.at(i).split(' ');
        const QList<QByteArray> &want = expected.at(i);
        QVERIFY2(got.size() == 4, lines.at(i).constData());
        QCOMPARE(got[0], want[0]);
        // A relative difference: a stability of 2.3065 may be off by about 0.0000023.
        QVERIFY2(std::abs(got[1].toDouble() / want[1].toDouble() - 1) < 1e-6, lines.at(i));
        QVERIFY2(std::abs(got[2].toDouble() / want[2].toDouble() - 1) < 1e-6, lines.at(i));
        QCOMPARE(got[3], want[3]);
    }
}

void FsrsReplayTest::refusesABadLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("rating 5") << QByteArray("ka,1775273992,5");
    QTest::newRow("rating 0") << QByteArray("ka,1775273992,0");
    QTest::newRow("no time") << QByteArray("ka,,3");
    QTest::newRow("a word for a time") << QByteArray("ka,noon,3");
    QTest::newRow("a fourth field") << QByteArray("ka,1775273992,3,1");
    QTest::newRow("no card") << QByteArray(",1775273992,3");
}

// The lines before it are answered; the bad one is named by its number.
void FsrsReplayTest::refusesABadLine()
{
    QFETCH(QByteArray, line);
    // The bad line stands between two good ones a day apart. The command stops at it, so the third
    // line gets no answer and the output holds the first alone.
    const Run run = replay("ka,1775273992,3\n" + line + "\nka,1775360392,3\n");
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray("ka 2.30650000 2.11810397 3\n"));
    QVERIFY2(run.err.contains("line 2"), run.err.constData());
}

QTEST_GUILESS_MAIN(FsrsReplayTest)
#include "fsrs_replay_test.moc"

// The single-instance guard under load and with a block file that is not
// what the guard made: many copies started together, round after round, and
// a block of the wrong size, kind or owner. one_instance_probe starts exactly
// as Miravel does; each test has its own runtime directory.

#include "app/one_instance.h"
#include "app/probe_copy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kHangMs = ProbeCopy::kHangMs;

QString probePath()
{
    return QStringLiteral(MIRAVEL_PROBE);
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class OneInstanceStressTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fiftyCopiesTenRounds();
    void blockOfTheWrongSize_data();
    void blockOfTheWrongSize();
    void blockCutShortUnderARunningCopy();
    void blockThatIsNoFile_data();
    void blockThatIsNoFile();
    void blockOfAnotherUser();

private:
    std::unique_ptr<ProbeCopy> start(const QStringList &arguments = {})
    {
        return std::make_unique<ProbeCopy>(m_dir->path(), probePath(), arguments);
    }
    QString blockPath() const
    {
        return m_dir->filePath(QString::fromLatin1(OneInstance::kBlockName));
    }
    // A first copy starts, a second one brings it to the front, it quits.
    void expectAWorkingGuard();

    std::unique_ptr<QTemporaryDir> m_dir;
};

void OneInstanceStressTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void OneInstanceStressTest::cleanup()
{
    m_dir.reset();
}

void OneInstanceStressTest::expectAWorkingGuard()
{
    auto first = start();
    QCOMPARE(first->waitForLine("first"), QByteArray("first"));
    auto second = start({QStringLiteral("--second")});
    QVERIFY(second->process().waitForFinished(kHangMs));
    QCOMPARE(second->process().exitCode(), 0);
    QVERIFY(first->waitForLine("activated").endsWith(" --second"));
    QCOMPARE(first->quit(), 0);
}

// Fifty copies started together, ten times over: each round exactly one
// becomes the first copy and every other one ends quietly with exit code 0.
void OneInstanceStressTest::fiftyCopiesTenRounds()
{
    constexpr int kCopies = 50;
    for (int round = 0; round < 10; ++round) {
        const QString where = QStringLiteral("round %1: ").arg(round);
        std::vector<std::unique_ptr<ProbeCopy>> copies;
        for (int i = 0; i < kCopies; ++i)
            copies.push_back(start({QStringLiteral("--round=%1").arg(round), QString::number(i)}));

        QDeadlineTimer deadline(kHangMs);
        int running = kCopies;
        while (running > 1 && !deadline.hasExpired()) {
            running = 0;
            for (auto &copy : copies) {
                if (copy->isRunning())
                    copy->process().waitForFinished(10);
                running += copy->isRunning();
            }
        }
        QVERIFY2(running == 1, qPrintable(where + QString::number(running) + " running"));

        ProbeCopy *survivor = nullptr;
        for (auto &copy : copies) {
            if (copy->isRunning()) {
                survivor = copy.get();
                continue;
            }
            QVERIFY2(
                copy->process().exitStatus() == QProcess::NormalExit &&
                    copy->process().exitCode() == 0,
                qPrintable(where + QString::fromLocal8Bit(copy->process().readAllStandardError())));
            QVERIFY2(copy->lines().isEmpty(), qPrintable(where + copy->lines().join(' ')));
        }
        QCOMPARE(survivor->waitForLine("first"), QByteArray("first"));
        QCOMPARE(survivor->quit(), 0);
    }
}

void OneInstanceStressTest::blockOfTheWrongSize_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("empty") << 0;
    QTest::newRow("3 bytes") << 3;
    QTest::newRow("1027 bytes") << 1027;
    QTest::newRow("1029 bytes") << 1029;
    QTest::newRow("1 MiB") << 1024 * 1024;
}

// A block left at any size (an older program, a crash during its making, a
// hand edit) is sized to 1028 bytes and works; what it held does not matter.
void OneInstanceStressTest::blockOfTheWrongSize()
{
    QFETCH(int, size);
    QFile block(blockPath());
    QVERIFY(block.open(QIODevice::WriteOnly));
    QCOMPARE(block.write(QByteArray(size, char(0xEE))), qint64(size));
    block.close();
    QVERIFY(block.setPermissions(QFile::ReadOwner | QFile::WriteOwner));

    expectAWorkingGuard();
    QCOMPARE(QFileInfo(blockPath()).size(), qint64(OneInstance::kBlockSize));
}

// The block cut to nothing while the first copy has it mapped: touching the
// mapping beyond the end of the file would kill the first copy (SIGBUS). The
// next second copy and the first copy's own ending find it whole again.
void OneInstanceStressTest::blockCutShortUnderARunningCopy()
{
    auto first = start();
    QCOMPARE(first->waitForLine("first"), QByteArray("first"));
    QVERIFY(QFile::resize(blockPath(), 0));

    auto second = start({QStringLiteral("--after-cut")});
    QVERIFY(second->process().waitForFinished(kHangMs));
    QCOMPARE(second->process().exitCode(), 0);
    QVERIFY(first->isRunning());

    QVERIFY(QFile::resize(blockPath(), 0));
    first->process().write("quit\n");
    QVERIFY(first->process().waitForFinished(kHangMs));
    QCOMPARE(first->process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(first->process().exitCode(), 0);

    expectAWorkingGuard();
}

void OneInstanceStressTest::blockThatIsNoFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("directory") << "directory"
                               << QByteArray(
                                      "OneInstance failed to create file mapping, Error #21");
    QTest::newRow("link") << "link"
                          << QByteArray("OneInstance failed to create file mapping, Error #40");
    QTest::newRow("dangling link")
        << "dangling link" << QByteArray("OneInstance failed to create file mapping, Error #40");
    QTest::newRow("named pipe") << "named pipe"
                                << QByteArray(
                                       "OneInstance failed to create file mapping, Error #13");
}

// Something else under the block's name is never followed, opened for use
// or replaced: the start-up ends with the "Application Error" box and exit
// code 1, and the thing stays as it was.
void OneInstanceStressTest::blockThatIsNoFile()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, text);
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("target");
    const QByteArray targetBytes("someone else's file");
    {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(targetBytes);
    }
    const QByteArray path = QFile::encodeName(blockPath());
    if (kind == "directory")
        QVERIFY(QDir().mkdir(blockPath()));
    else if (kind == "link")
        QVERIFY(QFile::link(target, blockPath()));
    else if (kind == "dangling link")
        QVERIFY(QFile::link(elsewhere.filePath("missing"), blockPath()));
    else
        QVERIFY(::mkfifo(path.constData(), 0600) == 0);

    auto copy = start();
    QVERIFY(copy->process().waitForFinished(kHangMs));
    QCOMPARE(copy->process().exitCode(), 1);
    QCOMPARE(copy->lines(), QList<QByteArray>{"Application Error: " + text});

    QCOMPARE(contentOf(target), targetBytes);
    QVERIFY(!QFile::exists(elsewhere.filePath("missing")));
    struct stat st;
    QVERIFY(::lstat(path.constData(), &st) == 0);
    if (kind == "directory")
        QVERIFY(S_ISDIR(st.st_mode));
    else if (kind.endsWith("link"))
        QVERIFY(S_ISLNK(st.st_mode));
    else
        QVERIFY(S_ISFIFO(st.st_mode));
}

// A block that belongs to another user (only root can leave one in a
// private directory) is neither used nor changed.
void OneInstanceStressTest::blockOfAnotherUser()
{
    if (::geteuid() != 0)
        QSKIP("only root can give a file to another user");
    const QByteArray bytes(OneInstance::kBlockSize, char(0x5A));
    {
        QFile block(blockPath());
        QVERIFY(block.open(QIODevice::WriteOnly));
        QCOMPARE(block.write(bytes), qint64(bytes.size()));
    }
    const QByteArray path = QFile::encodeName(blockPath());
    constexpr uid_t kNobody = 65534;
    QVERIFY(::chown(path.constData(), kNobody, kNobody) == 0);

    auto copy = start();
    QVERIFY(copy->process().waitForFinished(kHangMs));
    QCOMPARE(copy->process().exitCode(), 1);
    QCOMPARE(copy->lines(),
             QList<QByteArray>{"Application Error: OneInstance failed to create file mapping, "
                               "Error #13"});
    struct stat st;
    QVERIFY(::stat(path.constData(), &st) == 0);
    QCOMPARE(st.st_uid, kNobody);
    QCOMPARE(contentOf(blockPath()), bytes);
}

QTEST_GUILESS_MAIN(OneInstanceStressTest)
#include "one_instance_stress_test.moc"

// The single-instance guard between real processes: one_instance_probe
// starts exactly as Miravel does, so these runs exercise the guard, the
// block and the channel as the program uses them. Each test has its own
// runtime directory, so the tests never meet the user's own block.

#include "app/activation_channel.h"
#include "app/one_instance.h"
#include "app/probe_copy.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <memory>
#include <unistd.h>

namespace {

constexpr int kHangMs = ProbeCopy::kHangMs;

QString probePath()
{
    return QStringLiteral(MIRAVEL_PROBE);
}

} // namespace

class OneInstanceProcessTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void secondCopyActivatesFirst();
    void twentyCopiesAtOnce();
    void killedFirstCopyDoesNotBlock();
    void longCommandLine();
    void secondCopyBeforeChannelListens();
    void garbageIsIgnored_data();
    void garbageIsIgnored();
    void injectedFailures_data();
    void injectedFailures();

private:
    std::unique_ptr<ProbeCopy> start(const QStringList &arguments = {})
    {
        return std::make_unique<ProbeCopy>(m_dir->path(), probePath(), arguments);
    }
    QString blockPath() const
    {
        return m_dir->filePath(QString::fromLatin1(OneInstance::kBlockName));
    }
    QByteArray readBlock() const;
    void writeBlock(qint64 offset, const QByteArray &bytes) const;
    quint32 activationId() const;

    std::unique_ptr<QTemporaryDir> m_dir;
};

void OneInstanceProcessTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void OneInstanceProcessTest::cleanup()
{
    // The copies are locals of the test function, so they are destroyed before this deletes the
    // directory under them.
    m_dir.reset();
}

QByteArray OneInstanceProcessTest::readBlock() const
{
    QFile file(blockPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void OneInstanceProcessTest::writeBlock(qint64 offset, const QByteArray &bytes) const
{
    QFile file(blockPath());
    // ReadWrite creates a missing file but keeps the bytes of an existing one. WriteOnly would cut
    // it to nothing, and a running first copy has this file mapped.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.seek(offset));
    QCOMPARE(file.write(bytes), bytes.size());
}

quint32 OneInstanceProcessTest::activationId() const
{
    const QByteArray block = readBlock();
    // The id is read in the host's own byte order, as this runs on the same machine as the copy
    // that wrote it.
    return block.size() >= 4 ? *reinterpret_cast<const quint32 *>(block.constData()) : 0;
}

void OneInstanceProcessTest::secondCopyActivatesFirst()
{
    auto first = start();
    // Without this wait the two processes would race for the lock, and either could become the
    // first copy.
    QCOMPARE(first->waitForLine("first"), QByteArray("first"));

    auto second = start({QStringLiteral("--hello"), QStringLiteral("world")});
    // Returns as soon as the copy ends; the bound only stops a hung copy.
    QVERIFY(second->process().waitForFinished(60000));
    QCOMPARE(second->process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->process().exitCode(), 0);
    // Nothing is shown or said by a second copy.
    QCOMPARE(second->process().readAllStandardOutput(), QByteArray());

    // The second copy's whole command line is expected, program path included, joined by single
    // spaces: a probe at /b/probe gives "activated /b/probe --hello world".
    const QByteArray expected = "activated " + QFile::encodeName(probePath()) + " --hello world";
    QCOMPARE(first->waitForLine("activated"), expected);
    QCOMPARE(first->quit(), 0);
}

// Started together with no copy running, exactly one becomes the first copy.
void OneInstanceProcessTest::twentyCopiesAtOnce()
{
    std::vector<std::unique_ptr<ProbeCopy>> copies;
    for (int i = 0; i < 20; ++i)
        copies.push_back(start({QString::number(i)}));

    QDeadlineTimer deadline(kHangMs);
    int finished = 0;
    while (finished < 19 && !deadline.hasExpired()) {
        // Each pass counts afresh, because a copy that has ended would otherwise be counted again.
        // The winner keeps running, so 19 is the goal; if all 20 ended, the loop would stop too
        // and the comparison below would fail.
        finished = 0;
        for (auto &copy : copies) {
            // No event loop runs here, so QProcess notices an exit only inside a wait like this
            // one. Twenty running copies cost at most about 400 ms a pass.
            if (copy->process().state() != QProcess::NotRunning)
                copy->process().waitForFinished(20);
            if (copy->process().state() == QProcess::NotRunning)
                ++finished;
        }
    }
    QCOMPARE(finished, 19);

    ProbeCopy *running = nullptr;
    for (auto &copy : copies) {
        if (copy->process().state() != QProcess::NotRunning) {
            running = copy.get();
            continue;
        }
        QCOMPARE(copy->process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(copy->process().exitCode(), 0);
        // No copy that ended may have said it was first; with the survivor's own "first" below,
        // that makes exactly one.
        QVERIFY(!copy->lines().contains("first"));
    }
    QVERIFY(running);
    QCOMPARE(running->waitForLine("first"), QByteArray("first"));
    QCOMPARE(running->quit(), 0);
}

// The kernel drops a dead copy's lock, so the next start is a first copy.
void OneInstanceProcessTest::killedFirstCopyDoesNotBlock()
{
    auto crashed = start();
    QCOMPARE(crashed->waitForLine("first"), QByteArray("first"));
    // kill() sends SIGKILL, so the copy cannot tear anything down: its id stays in the block and
    // only the kernel releases the lock.
    crashed->process().kill();
    QVERIFY(crashed->process().waitForFinished(kHangMs));

    auto next = start();
    QCOMPARE(next->waitForLine("first"), QByteArray("first"));
    auto second = start({QStringLiteral("--after-crash")});
    QVERIFY(second->process().waitForFinished(kHangMs));
    QCOMPARE(second->process().exitCode(), 0);
    QVERIFY(next->waitForLine("activated").endsWith(" --after-crash"));
    QCOMPARE(next->quit(), 0);
}

// The block gets the first 1022 characters and a NUL; its last byte stays as it was.
void OneInstanceProcessTest::longCommandLine()
{
    const char marker = char(0xAB);
    // Filling the block first makes untouched bytes recognisable, since 0xAB is neither a letter
    // of the argument nor NUL. It also leaves a meaningless non-zero id that the first copy has to
    // replace.
    writeBlock(0, QByteArray(OneInstance::kBlockSize, marker));
    auto first = start();
    QCOMPARE(first->waitForLine("first"), QByteArray("first"));

    QString argument;
    for (int i = 0; i < 5000; ++i)
        argument += QChar(u'a' + i % 26);
    auto second = start({argument});
    QVERIFY(second->process().waitForFinished(kHangMs));
    QCOMPARE(second->process().exitCode(), 0);

    // The path counts towards the limit: with a path of 40 bytes and the space, 981 of the 5000
    // letters remain.
    const QByteArray expected =
        (QFile::encodeName(probePath()) + ' ' + argument.toLatin1()).left(1022);
    QCOMPARE(first->waitForLine("activated"), "activated " + expected);
    const QByteArray block = readBlock();
    QCOMPARE(block.size(), OneInstance::kBlockSize);
    QCOMPARE(block.mid(4, 1022), expected);
    // Text fills offsets 4 to 1025, so the NUL lands on 1026 and 1027 is the byte left alone.
    QCOMPARE(block.at(1026), '\0');
    QCOMPARE(block.at(1027), marker);
    QCOMPARE(first->quit(), 0);
}

// A second copy that finds no id yet ends all the same and activates nothing.
void OneInstanceProcessTest::secondCopyBeforeChannelListens()
{
    auto first = start();
    QCOMPARE(first->waitForLine("first"), QByteArray("first"));
    const QByteArray id = readBlock().left(4);
    QVERIFY(id != QByteArray(4, '\0'));

    // The first copy maps this file shared, so it and later copies see the zeroed id at once.
    writeBlock(0, QByteArray(4, '\0'));
    auto early = start({QStringLiteral("--early")});
    QVERIFY(early->process().waitForFinished(kHangMs));
    QCOMPARE(early->process().exitCode(), 0);

    // The next activation the first copy reports is the one that found the id.
    writeBlock(0, id);
    auto late = start({QStringLiteral("--late")});
    QVERIFY(late->process().waitForFinished(kHangMs));
    // Had --early activated the first copy, its line would come first and this ending would not
    // match.
    QVERIFY(first->waitForLine("activated").endsWith(" --late"));
    QCOMPARE(first->quit(), 0);
}

void OneInstanceProcessTest::garbageIsIgnored_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // True where enough bytes arrive to be judged and the server hangs up; false where the message
    // is still incomplete and the test does not look for a close.
    QTest::addColumn<bool>("closedByServer");

    const auto message = [](quint32 number, quint32 first, quint32 second) {
        QByteArray bytes(12, '\0');
        qToLittleEndian(number, bytes.data());
        qToLittleEndian(first, bytes.data() + 4);
        qToLittleEndian(second, bytes.data() + 8);
        return bytes;
    };
    QTest::newRow("nothing") << QByteArray() << false;
    QTest::newRow("too short") << ActivationChannel::message().left(11) << false;
    QTest::newRow("other message") << message(11025, 0, 0) << true;
    QTest::newRow("first parameter") << message(11024, 1, 0) << true;
    QTest::newRow("second parameter") << message(11024, 0, 1) << true;
    // On a little-endian host 11024 (0x2B10) is swapped to 0x102B0000, so the bytes sent are 00 00
    // 2B 10 instead of 10 2B 00 00.
    QTest::newRow("big-endian") << message(qToBigEndian<quint32>(11024), 0, 0) << true;
    QTest::newRow("text") << QByteArray("activate yourself please") << true;
    QTest::newRow("64 KiB") << QByteArray(64 * 1024, 'x') << true;
}

// Only the activation message is acted on; anything else is dropped unread.
void OneInstanceProcessTest::garbageIsIgnored()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, closedByServer);

    auto first = start();
    QCOMPARE(first->waitForLine("first"), QByteArray("first"));
    // Rebuilt from the id in the block, so it names the channel only once the first copy has
    // published that id.
    const QString server = ActivationChannel::serverName(QFile::encodeName(m_dir->path()),
                                                         ::geteuid(), activationId());
    QLocalSocket socket;
    socket.connectToServer(server);
    QVERIFY(socket.waitForConnected(kHangMs));
    socket.write(bytes);
    socket.flush();
    // The server may hang up while the bytes are still being flushed. waitForDisconnected()
    // returns false on a socket that is already unconnected, so the state is looked at first.
    if (closedByServer)
        QVERIFY(socket.state() == QLocalSocket::UnconnectedState ||
                socket.waitForDisconnected(kHangMs));
    socket.abort();

    auto second = start({QStringLiteral("--genuine")});
    QVERIFY(second->process().waitForFinished(kHangMs));
    // The garbage must have caused no activation: one would be reported ahead of this one, with
    // another ending.
    QVERIFY(first->waitForLine("activated").endsWith(" --genuine"));
    QCOMPARE(first->process().state(), QProcess::Running);
    QCOMPARE(first->quit(), 0);
}

void OneInstanceProcessTest::injectedFailures_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QByteArray>("text");

    // The numbers are Linux errno values matching what the probe's --fail raises. Open, size and
    // lock share one text, so only the number tells them apart.
    QTest::newRow("open") << QStringLiteral("open")
                          << QByteArray("OneInstance failed to create file mapping, Error #13");
    QTest::newRow("size") << QStringLiteral("ftruncate")
                          << QByteArray("OneInstance failed to create file mapping, Error #28");
    QTest::newRow("lock") << QStringLiteral("flock")
                          << QByteArray("OneInstance failed to create file mapping, Error #37");
    QTest::newRow("map") << QStringLiteral("mmap")
                         << QByteArray("OneInstance failed to map file view, Error #12");
    QTest::newRow("class") << QStringLiteral("class")
                           << QByteArray("OneInstance failed to create window class, Error #16");
    QTest::newRow("listen") << QStringLiteral("listen")
                            << QByteArray("OneInstance failed to create window, Error #98");
}

// A failing step is shown in the "Application Error" box and ends the start-up
// with exit code 1 before any window exists; the guard has let go of the block.
void OneInstanceProcessTest::injectedFailures()
{
    QFETCH(QString, step);
    QFETCH(QByteArray, text);

    auto failing = start({QStringLiteral("--fail=") + step});
    QVERIFY(failing->process().waitForFinished(kHangMs));
    QCOMPARE(failing->process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(failing->process().exitCode(), 1);
    // The whole output is compared, so a "first" line would fail the test. The probe tries the
    // lock while still running, so "lock free" shows that the guard let go, not the kernel at
    // process end.
    const QList<QByteArray> expected{"Application Error: " + text, "lock free"};
    QCOMPARE(failing->lines(), expected);

    auto next = start();
    QCOMPARE(next->waitForLine("first"), QByteArray("first"));
    QCOMPARE(next->quit(), 0);
}

QTEST_GUILESS_MAIN(OneInstanceProcessTest)
#include "one_instance_process_test.moc"

/*
 * Writes small packs with PackWriter and looks at what is left on disk, once from a second thread
 * while the writes go on. Packs reach their path through create, add and commit, in that order,
 * and the tests examine the outcome of commit, of a missing commit and of a failed one.
 */
#include "platform/resources/pack_format.h"
#include "platform/resources/resource_library.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <sys/stat.h>
#include <thread>

namespace {
// The chain stops at the first failure, so commit is not reached after a failed create or add.
bool writePack(const QString &path, const QByteArray &contents)
{
    PackWriter writer;
    return writer.create(path, QStringLiteral("voice"), QStringLiteral("t"), QStringLiteral("s")) &&
           writer.add(QStringLiteral("A"), 1, contents) && writer.commit();
}
} // namespace

class PackWriterTest : public QObject
{
    Q_OBJECT
private slots:
    void replacesAPackInOneStep();
    void leavesNoTemporaryFile();
    void failedReplaceKeepsTheOldPack();
};

// A reader looking for the pack all the while it is replaced again and again
// always finds one; a library open on the old pack keeps reading it.
void PackWriterTest::replacesAPackInOneStep()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("voice.pack"));
    QVERIFY(writePack(path, "old"));
    const auto old = ResourceLibrary::open(dir.path(), QStringLiteral("voice"));
    QVERIFY(old);

    std::atomic<bool> writing{true};
    std::atomic<int> looks{0};
    std::atomic<int> misses{0};
    const QByteArray encoded = QFile::encodeName(path);
    std::thread reader([&] {
        struct stat st
        {
        };
        while (writing) {
            ++looks;
            if (::stat(encoded.constData(), &st) != 0)
                ++misses;
        }
    });
    bool written = true;
    for (int i = 0; i < 40 && written; ++i)
        written = writePack(path, QByteArray::number(i));
    // Nothing between the thread's start and join may return early: destroying a joinable
    // std::thread ends the program. The outcome is therefore kept in written and verified after
    // the join.
    writing = false;
    reader.join();
    QVERIFY(written);
    // Without a single look, zero misses would prove nothing.
    QVERIFY(looks > 0);
    QCOMPARE(misses.load(), 0);

    QCOMPARE(old->data(QStringLiteral("A")), QByteArray("old"));
    const auto fresh = ResourceLibrary::open(dir.path(), QStringLiteral("voice"));
    QVERIFY(fresh);
    // The loop's last round writes number 39.
    QCOMPARE(fresh->data(QStringLiteral("A")), QByteArray("39"));
}

void PackWriterTest::leavesNoTemporaryFile()
{
    QTemporaryDir dir;
    QVERIFY(writePack(dir.filePath(QStringLiteral("a.pack")), "x"));
    {
        PackWriter abandoned; // never committed
        QVERIFY(abandoned.create(dir.filePath(QStringLiteral("b.pack")), QStringLiteral("voice"),
                                 QStringLiteral("t"), QStringLiteral("s")));
    }
    // Hidden is listed too, so a leftover with a leading dot would show.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.pack"});
}

// Where the new pack cannot take the old one's place, the old one stays.
void PackWriterTest::failedReplaceKeepsTheOldPack()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("voice.pack"));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("voice.pack/inside"))); // a directory in the way
    PackWriter writer;
    QVERIFY(writer.create(path, QStringLiteral("voice"), QStringLiteral("t"), QStringLiteral("s")));
    QVERIFY(!writer.commit());
    QVERIFY2(writer.errorString().contains(path), qPrintable(writer.errorString()));
    QVERIFY(QFileInfo(path + QStringLiteral("/inside")).isDir());
    // The directory itself is not a file and is not listed. The writer is still alive, so its
    // temporary file must have gone with the failed commit.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

QTEST_GUILESS_MAIN(PackWriterTest)
#include "pack_writer_test.moc"

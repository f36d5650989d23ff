/*
 * Checks which directory openRuntimeDir() settles on, and when it refuses, against real entries
 * built in a temporary directory. make() puts one kind of entry at a path, and the data rows pair
 * it with the expected outcome. In xdgRuntimeDir() the entry stands where the environment points,
 * and a refusal shows as the fallback path being returned. In privateDir() it stands where the
 * fallback directory belongs, and a refusal shows as fd -1 with an errno.
 */
#include "app/runtime_dir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Entry
{
    Missing,
    Dir0700,
    Dir0755,
    Dir0770,
    Dir0701,
    SymlinkToDir0700,
    File,
    OtherOwner
};

// Makes path into the given kind of entry.
void make(const QByteArray &path, Entry entry)
{
    const auto makeDir = [&](mode_t mode) {
        // mkdir() is subject to the umask and chmod() is not, so the second call gives exactly the
        // mode asked for, such as 0770 under a umask of 022.
        QVERIFY(::mkdir(path.constData(), 0700) == 0);
        QVERIFY(::chmod(path.constData(), mode) == 0);
    };
    switch (entry) {
    case Entry::Missing:
        break;
    case Entry::Dir0700:
        makeDir(0700);
        break;
    case Entry::Dir0755:
        makeDir(0755);
        break;
    case Entry::Dir0770:
        makeDir(0770);
        break;
    case Entry::Dir0701:
        makeDir(0701);
        break;
    case Entry::SymlinkToDir0700: {
        // The target has mode 0700 and the right owner, so a refusal can come only from the link
        // itself.
        const QByteArray target = path + "-target";
        QVERIFY(::mkdir(target.constData(), 0700) == 0);
        QVERIFY(::symlink(target.constData(), path.constData()) == 0);
        break;
    }
    case Entry::File: {
        QFile file(QString::fromLocal8Bit(path));
        QVERIFY(file.open(QIODevice::WriteOnly));
        break;
    }
    case Entry::OtherOwner:
        if (::geteuid() != 0)
            QSKIP("only root can give a directory to another user");
        makeDir(0700);
        QVERIFY(::chown(path.constData(), 65534, 65534) == 0);
        break;
    }
}

} // namespace

class RuntimeDirTest : public QObject
{
    Q_OBJECT
private slots:
    void xdgRuntimeDir_data();
    void xdgRuntimeDir();
    void privateDir_data();
    void privateDir();
};

void RuntimeDirTest::xdgRuntimeDir_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QByteArray>("suffix");
    QTest::addColumn<bool>("relative");
    QTest::addColumn<bool>("used");

    QTest::newRow("private") << Entry::Dir0700 << QByteArray() << false << true;
    // Only write access for others counts against this directory: 0755 & 022 is 0, while 0770 &
    // 022 is 020. The private directory is held to exactly 0700 instead, so the same 0755 is
    // refused in privateDir_data().
    QTest::newRow("readable by all") << Entry::Dir0755 << QByteArray() << false << true;
    QTest::newRow("trailing slash") << Entry::Dir0700 << QByteArray("/") << false << true;
    QTest::newRow("group-writable") << Entry::Dir0770 << QByteArray() << false << false;
    QTest::newRow("missing") << Entry::Missing << QByteArray() << false << false;
    QTest::newRow("symbolic link") << Entry::SymlinkToDir0700 << QByteArray() << false << false;
    QTest::newRow("a file") << Entry::File << QByteArray() << false << false;
    QTest::newRow("relative") << Entry::Dir0700 << QByteArray() << true << false;
    QTest::newRow("another user's") << Entry::OtherOwner << QByteArray() << false << false;
}

// $XDG_RUNTIME_DIR is used only when it is safe; otherwise the private directory is.
void RuntimeDirTest::xdgRuntimeDir()
{
    QFETCH(Entry, entry);
    QFETCH(QByteArray, suffix);
    QFETCH(bool, relative);
    QFETCH(bool, used);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QByteArray xdg = QFile::encodeName(root.filePath(QStringLiteral("xdg")));
    make(xdg, entry);
    // The fallback lies beside the entry in the same temporary root, so the test leaves
    // /tmp/miravel-<uid> alone.
    const QByteArray fallbackParent = QFile::encodeName(root.path());

    QByteArray given = xdg + suffix;
    // This names the same directory with mode 0700, so the missing leading slash is the one ground
    // for refusal.
    if (relative)
        given = QFile::encodeName(QDir::current().relativeFilePath(QString::fromLocal8Bit(xdg)));
    const RuntimeDir dir = openRuntimeDir(given, fallbackParent, ::geteuid());
    // Holds in rows with used false too, since the fallback can then be created in the fresh root.
    QVERIFY(dir.fd >= 0);
    ::close(dir.fd);
    const QByteArray privateDir = fallbackParent + "/miravel-" + QByteArray::number(::geteuid());
    // The comparison is with xdg, not given, so the "trailing slash" row also checks that the
    // slash is removed from the path.
    QCOMPARE(dir.path, used ? xdg : privateDir);
}

void RuntimeDirTest::privateDir_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<bool>("accepted");
    // The errno expected on refusal; accepted rows return from openRuntimeDir() without it being
    // compared.
    QTest::addColumn<int>("error");

    QTest::newRow("created") << Entry::Missing << true << 0;
    QTest::newRow("already there") << Entry::Dir0700 << true << 0;
    QTest::newRow("readable by all") << Entry::Dir0755 << false << EACCES;
    QTest::newRow("group-writable") << Entry::Dir0770 << false << EACCES;
    QTest::newRow("searchable by others") << Entry::Dir0701 << false << EACCES;
    // mkdir() reports EEXIST for a link or a file, which is let through; the open that follows
    // then fails because of O_DIRECTORY.
    QTest::newRow("symbolic link") << Entry::SymlinkToDir0700 << false << ENOTDIR;
    QTest::newRow("a file") << Entry::File << false << ENOTDIR;
    QTest::newRow("another user's") << Entry::OtherOwner << false << EACCES;
}

// With no $XDG_RUNTIME_DIR the directory is miravel-<uid>, private or refused.
void RuntimeDirTest::privateDir()
{
    QFETCH(Entry, entry);
    QFETCH(bool, accepted);
    QFETCH(int, error);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QByteArray parent = QFile::encodeName(root.path());
    const QByteArray path = parent + "/miravel-" + QByteArray::number(::geteuid());
    make(path, entry);

    // A fixed mask makes the result independent of the shell that runs the test. It is set after
    // make() and put back before the checks, which may leave the function early.
    const mode_t oldMask = ::umask(022);
    errno = 0;
    const RuntimeDir dir = openRuntimeDir(QByteArray(), parent, ::geteuid());
    // Copied at once, as later calls may change errno.
    const int openError = errno;
    ::umask(oldMask);

    // Checked before the outcome, because the path is filled in on refusal as well.
    QCOMPARE(dir.path, path);
    if (!accepted) {
        QCOMPARE(dir.fd, -1);
        QCOMPARE(openError, error);
        return;
    }
    QVERIFY(dir.fd >= 0);
    struct stat st;
    QVERIFY(::fstat(dir.fd, &st) == 0);
    ::close(dir.fd);
    QCOMPARE(st.st_mode & 07777, mode_t(0700));
    QCOMPARE(st.st_uid, ::geteuid());
}

QTEST_GUILESS_MAIN(RuntimeDirTest)
#include "runtime_dir_test.moc"

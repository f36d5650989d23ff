// kana.ini as a learner's directory may hold it after an accident or a
// prank: not a text file, not a file at all, or a link to somewhere else.
// Reading always gives the defaults at once; writing never touches anything
// but the settings file's own directory entry.
#include "platform/ini/ini_file.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char *const kKeys[] = {"font", "allfont", "voice", "audio", "romaji"};

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void putContent(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

QByteArray noise(quint32 seed, int size)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (char &byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

// Every entry below a directory with its kind and its bytes.
QStringList snapshot(const QString &root)
{
    QStringList lines;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString kind = info.isSymLink() ? "link to " + info.symLinkTarget()
                             : info.isDir()   ? QStringLiteral("dir")
                                              : QString::fromLatin1(contentOf(path).toHex());
        lines << path + ':' + kind;
    }
    lines.sort();
    return lines;
}

} // namespace

class IniFileHostileTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void randomBytes_data();
    void randomBytes();
    void megabyteLine();
    void cutValueKeepsWholeCharacters();
    void hugeSparseFile();
    void directoryNamedLikeTheFile();
    void fileWithoutReadPermission();
    void fifoDoesNotBlock();
    void linkToAFileElsewhere_data();
    void linkToAFileElsewhere();

private:
    QString settingsPath() const { return m_start->filePath("kana.ini"); }
    // Reads the five keys and checks they come back as the defaults.
    void expectDefaults(const IniFile &ini);

    std::unique_ptr<QTemporaryDir> m_start;   // the directory Miravel starts in
    std::unique_ptr<QTemporaryDir> m_outside; // somewhere else entirely
};

void IniFileHostileTest::init()
{
    m_start = std::make_unique<QTemporaryDir>();
    m_outside = std::make_unique<QTemporaryDir>();
    QVERIFY(m_start->isValid() && m_outside->isValid());
}

void IniFileHostileTest::cleanup()
{
    // A test may leave an entry it made unreadable.
    QDirIterator it(m_start->path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    while (it.hasNext())
        ::chmod(QFile::encodeName(it.next()).constData(), 0700);
    m_start.reset();
    m_outside.reset();
}

void IniFileHostileTest::expectDefaults(const IniFile &ini)
{
    for (const char *key : kKeys)
        QCOMPARE(ini.readString("parameters", key, "dflt"), QString("dflt"));
}

void IniFileHostileTest::randomBytes_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("size");
    QTest::newRow("1 byte") << 11u << 1;
    QTest::newRow("4 KiB") << 12u << 4096;
    QTest::newRow("4 MiB") << 13u << 4 * 1024 * 1024;
}

// Noise reads as defaults, and a key written into it leaves every byte of the
// noise in place.
void IniFileHostileTest::randomBytes()
{
    QFETCH(quint32, seed);
    QFETCH(int, size);
    const QByteArray bytes = noise(seed, size);
    putContent(settingsPath(), bytes);
    IniFile ini(settingsPath());
    expectDefaults(ini);

    QVERIFY(ini.writeString("parameters", "font", "hiralib2"));
    QCOMPARE(ini.readString("parameters", "font", "dflt"), QString("hiralib2"));
    const QByteArray after = contentOf(settingsPath());
    QVERIFY(after.startsWith(bytes));
    QVERIFY(after.endsWith("[parameters]\nfont=hiralib2\n") ||
            after.endsWith("[parameters]\r\nfont=hiralib2\r\n"));
}

// A line of a million characters before, inside and after the section: the
// values around it are found, a value read from it is cut to 1023
// characters, and writing keeps it whole.
void IniFileHostileTest::megabyteLine()
{
    const QByteArray line(1024 * 1024, 'x');
    const QByteArray text = line + "\n[parameters]\n" + line + "\nfont=katalib2\nromaji=" + line +
                            "\n[other]\n" + line + '\n';
    putContent(settingsPath(), text);
    IniFile ini(settingsPath());
    QCOMPARE(ini.readString("parameters", "font", "dflt"), QString("katalib2"));
    QCOMPARE(ini.readString("parameters", "romaji", "dflt"),
             QString(IniFile::kMaxValueLength, 'x'));
    QCOMPARE(ini.readString("parameters", "audio", "dflt"), QString("dflt"));
    QCOMPARE(ini.readString("parameters", QString(line), "dflt"), QString());

    QVERIFY(ini.writeString("parameters", "audio", "false"));
    QCOMPARE(contentOf(settingsPath()), line + "\n[parameters]\n" + line +
                                            "\nfont=katalib2\nromaji=" + line +
                                            "\naudio=false\n[other]\n" + line + '\n');
}

// A value cut at 1023 UTF-16 units does not end in half a character, which
// would turn into a replacement character when written back.
void IniFileHostileTest::cutValueKeepsWholeCharacters()
{
    const QString value = QString(IniFile::kMaxValueLength - 1, 'a') + QStringLiteral("\U0001F338");
    putContent(settingsPath(), "[parameters]\nfont=" + value.toUtf8() + '\n');
    IniFile ini(settingsPath());
    const QString read = ini.readString("parameters", "font", "dflt");
    QCOMPARE(read, QString(IniFile::kMaxValueLength - 1, 'a'));
    QVERIFY(ini.writeString("parameters", "font", read));
    QCOMPARE(ini.readString("parameters", "font", "dflt"), read);
}

// A file of gigabytes (sparse, so it costs no disk) is no settings file: it is
// not read into memory, gives the defaults, and is not rewritten.
void IniFileHostileTest::hugeSparseFile()
{
    const qint64 size = qint64(3) * 1024 * 1024 * 1024;
    {
        QFile file(settingsPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (!file.resize(size))
            QSKIP("the file system holds no sparse file this large");
    }
    IniFile ini(settingsPath());
    expectDefaults(ini);
    QVERIFY(!ini.writeString("parameters", "font", "hiralib2"));
    QCOMPARE(ini.errorString(), "Unable to write to " + settingsPath());
    QCOMPARE(QFileInfo(settingsPath()).size(), size);
}

void IniFileHostileTest::directoryNamedLikeTheFile()
{
    QVERIFY(QDir(m_start->path()).mkdir("kana.ini"));
    putContent(settingsPath() + "/inside", "[parameters]\nfont=katalib1\n");
    const QStringList before = snapshot(m_start->path());
    IniFile ini(settingsPath());
    expectDefaults(ini);
    QVERIFY(!ini.writeString("parameters", "font", "hiralib2"));
    QCOMPARE(ini.errorString(), "Unable to write to " + settingsPath());
    QCOMPARE(snapshot(m_start->path()), before);
}

// A file that cannot be read gives the defaults and is not replaced: writing
// it would lose what it holds.
void IniFileHostileTest::fileWithoutReadPermission()
{
    putContent(settingsPath(), "[parameters]\nfont=katalib1\n");
    QVERIFY(::chmod(QFile::encodeName(settingsPath()).constData(), 0200) == 0);
    if (QFile(settingsPath()).open(QIODevice::ReadOnly))
        QSKIP("this user reads files without read permission (root)");
    IniFile ini(settingsPath());
    expectDefaults(ini);
    QVERIFY(!ini.writeString("parameters", "font", "hiralib2"));
    QCOMPARE(ini.errorString(), "Unable to write to " + settingsPath());
    ::chmod(QFile::encodeName(settingsPath()).constData(), 0600);
    QCOMPARE(contentOf(settingsPath()), QByteArray("[parameters]\nfont=katalib1\n"));
}

// Opening a named pipe for reading would wait for a writer forever.
void IniFileHostileTest::fifoDoesNotBlock()
{
    QVERIFY(::mkfifo(QFile::encodeName(settingsPath()).constData(), 0600) == 0);
    IniFile ini(settingsPath());
    expectDefaults(ini);
    QVERIFY(!ini.writeString("parameters", "font", "hiralib2"));
    QVERIFY(QFileInfo(settingsPath()).exists());
}

void IniFileHostileTest::linkToAFileElsewhere_data()
{
    QTest::addColumn<bool>("relative");
    QTest::newRow("absolute link") << false;
    QTest::newRow("relative link") << true;
}

// kana.ini as a link to a file somewhere else (another program's settings, a
// file in the home directory) is not followed: it reads as the defaults, and
// a write changes neither the target nor the link.
void IniFileHostileTest::linkToAFileElsewhere()
{
    QFETCH(bool, relative);
    const QString target = m_outside->filePath("victim.ini");
    const QByteArray victim = "[parameters]\nfont=katalib2\naudio=false\n# keep me\n";
    putContent(target, victim);
    const QString linkTarget = relative ? QDir(m_start->path()).relativeFilePath(target) : target;
    QVERIFY(QFile::link(linkTarget, settingsPath()));
    const QStringList before = snapshot(m_start->path());

    IniFile ini(settingsPath());
    expectDefaults(ini);
    QVERIFY(!ini.writeString("parameters", "font", "hiralib2"));
    QCOMPARE(ini.errorString(), "Unable to write to " + settingsPath());
    QCOMPARE(contentOf(target), victim);
    QCOMPARE(
        QDir(m_outside->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{"victim.ini"});
    QCOMPARE(snapshot(m_start->path()), before);
}

QTEST_GUILESS_MAIN(IniFileHostileTest)
#include "ini_file_hostile_test.moc"

/*
 * Checks IniFile::writeString by comparing the file's bytes after the call with the expected ones,
 * not just the value read back. Before a test function or table row runs, init() supplies a fresh
 * directory, so nothing carries over. The tables cover where a key is replaced or appended, which
 * bytes stay untouched, writes that the file system refuses and entries refused for their form. A
 * refused write must return false, set the error text and leave the disk as it was.
 */
#include "platform/ini/ini_file.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

namespace {

// All the bytes of a literal, NULs included.
template <qsizetype N> QByteArray bytesOf(const char (&literal)[N])
{
    // N counts the NUL that ends the literal, and N - 1 drops it. Passing the length matters:
    // without it QByteArray stops at the first NUL, and the binary row starts with one, so it
    // would come out empty.
    return QByteArray(literal, N - 1);
}

// Gives an empty array for an empty file and also for one that cannot be opened, so empty content
// does not prove that the file exists.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Prepares a file for a test; the run ends if that fails, since later comparisons would mislead.
void putContent(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

class IniFileWriteTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void writesOneKey_data();
    void writesOneKey();
    void theStudyWindowsKeysMakeTheDefaultFile();
    void leavesNoTemporaryFilesBehind();
    void failureChangesNothingOnDisk_data();
    void failureChangesNothingOnDisk();
    void invalidEntriesAreRefused_data();
    void invalidEntriesAreRefused();

private:
    // Held by pointer so that init() can replace it between rows.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void IniFileWriteTest::init()
{
    // The assignment destroys the previous QTemporaryDir, which deletes its directory and files.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void IniFileWriteTest::writesOneKey_data()
{
    // Tells a missing file from an empty one, as "before" is empty for both.
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");
    // All rows write to section "parameters".

    QTest::newRow("new file") << false << QByteArray() << "font"
                              << "hiralib1" << QByteArray("[parameters]\nfont=hiralib1\n");
    QTest::newRow("empty file") << true << QByteArray() << "font"
                                << "hiralib1" << QByteArray("[parameters]\nfont=hiralib1\n");
    // The line is rebuilt as key=value: "  FONT = old " becomes "FONT=Katalib2". Indent and blanks
    // go, while the file's spelling of the key and its \r\n stay.
    QTest::newRow("replace in place, key keeps its spelling")
        << true << QByteArray("[Parameters]\r\n  FONT = old \r\naudio=true\r\n") << "font"
        << "Katalib2" << QByteArray("[Parameters]\r\nFONT=Katalib2\r\naudio=true\r\n");
    QTest::newRow("everything else kept")
        << true
        << QByteArray("; Miravel\n[other]\nfont=keep\n\n[PARAMETERS]\nAudio = 'x'\nfont=old\n"
                      "romaji=true\n\n[later]\nfont=keep too\n")
        << "font"
        << "hiralib2"
        << QByteArray("; Miravel\n[other]\nfont=keep\n\n[PARAMETERS]\nAudio = 'x'\n"
                      "font=hiralib2\nromaji=true\n\n[later]\nfont=keep too\n");
    // The first duplicate is the one readString returns, so changing the second would have no
    // effect on reading.
    QTest::newRow("first of duplicate keys")
        << true << QByteArray("[parameters]\nfont=a\nfont=b\n") << "font"
        << "c" << QByteArray("[parameters]\nfont=c\nfont=b\n");
    // The key is added to the first section although the second has one, because reading looks in
    // the first alone.
    QTest::newRow("first of duplicate sections")
        << true << QByteArray("[parameters]\naudio=x\n[parameters]\nfont=b\n") << "font"
        << "c" << QByteArray("[parameters]\naudio=x\nfont=c\n[parameters]\nfont=b\n");
    // The new line goes after the last line with text, so the empty lines still separate the two
    // sections.
    QTest::newRow("appended at the end of its section")
        << true << QByteArray("[parameters]\nfont=a\n\n\n[later]\nx=1\n") << "audio"
        << "true" << QByteArray("[parameters]\nfont=a\naudio=true\n\n\n[later]\nx=1\n");
    // A byte order mark is only one at the very start of the file: inside,
    // it is a character of the name or the value like any other.
    QTest::newRow("key starting with U+FEFF")
        << true << QByteArray("[parameters]\nfont=a\n") << QStringLiteral("\uFEFFfont") << "x"
        << QByteArray("[parameters]\nfont=a\n\xEF\xBB\xBF"
                      "font=x\n");
    // The literal is split after \xBF because b is a hex digit and would be taken into the escape.
    // The f of font in the row above would be too.
    QTest::newRow("value starting with U+FEFF")
        << true << QByteArray("[parameters]\nfont=a\n") << "font" << QStringLiteral("\uFEFFb")
        << QByteArray("[parameters]\nfont=\xEF\xBB\xBF"
                      "b\n");
    QTest::newRow("appended to an empty section")
        << true << QByteArray("[parameters]\n[later]\n") << "audio"
        << "true" << QByteArray("[parameters]\naudio=true\n[later]\n");
    // The open last line first gets an ending, or the new key would run on from "font=a". Both
    // endings follow the \r\n already in the file.
    QTest::newRow("appended after a last line without ending")
        << true << QByteArray("[parameters]\r\nfont=a") << "audio"
        << "true" << QByteArray("[parameters]\r\nfont=a\r\naudio=true\r\n");
    QTest::newRow("section added at the end, file's line endings")
        << true << QByteArray("[other]\r\nx=1\r\n") << "font"
        << "a" << QByteArray("[other]\r\nx=1\r\n[parameters]\r\nfont=a\r\n");
    QTest::newRow("section added after a last line without ending")
        << true << QByteArray("[other]\nx=1") << "font"
        << "a" << QByteArray("[other]\nx=1\n[parameters]\nfont=a\n");
    // A replaced line keeps its own ending, here \n, even though the line above it ends in \r\n.
    QTest::newRow("mixed line endings kept")
        << true << QByteArray("[parameters]\r\nfont=a\nvoice=male\r\n") << "font"
        << "b" << QByteArray("[parameters]\r\nfont=b\nvoice=male\r\n");
    // The font=top above the first header is outside the section and stays, as do the three bytes
    // of the mark.
    QTest::newRow("byte order mark kept") << true
                                          << QByteArray("\xEF\xBB\xBF"
                                                        "font=top\n[parameters]\nfont=a\n")
                                          << "font"
                                          << "b"
                                          << QByteArray("\xEF\xBB\xBF"
                                                        "font=top\n[parameters]\nfont=b\n");
    // Bytes such as \xff and \x80 are not valid UTF-8, so decoding and encoding the whole file
    // would alter them. The lone \r must stay as well.
    QTest::newRow("binary content kept byte for byte")
        << true << bytesOf("\x00\xff\xfe[\r\x01=\x02\n\x80\x81") << "font"
        << "a" << bytesOf("\x00\xff\xfe[\r\x01=\x02\n\x80\x81\n[parameters]\nfont=a\n");
    // Blanks and quotes reach the file unchanged, but reading would trim and unquote them, so
    // writesOneKey skips reading this value back.
    QTest::newRow("value written as given")
        << true << QByteArray("[parameters]\nfont=a\n") << "font"
        << "  \"quoted\" " << QByteArray("[parameters]\nfont=  \"quoted\" \n");
}

void IniFileWriteTest::writesOneKey()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, before);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    const QString path = m_dir->filePath("kana.ini");
    if (exists)
        putContent(path, before);

    IniFile ini(path);
    QVERIFY(ini.writeString("parameters", key, value));
    // A successful write leaves the error text empty.
    QCOMPARE(ini.errorString(), QString());
    QCOMPARE(contentOf(path), after);
    if (!value.startsWith(' ')) // values are read back trimmed
        QCOMPARE(ini.readString("parameters", key, "dflt"), value);
}

void IniFileWriteTest::theStudyWindowsKeysMakeTheDefaultFile()
{
    const QString path = m_dir->filePath("kana.ini");
    IniFile ini(path);
    // A list and not a map, because the order of the writes decides the order of the lines.
    const QList<std::pair<QString, QString>> keys{{"font", "hiralib1"},
                                                  {"allfont", "false"},
                                                  {"voice", "female"},
                                                  {"audio", "true"},
                                                  {"romaji", "true"}};
    for (int round = 0; round < 2; ++round) { // the second round rewrites the same values
        for (const auto &[key, value] : keys)
            QVERIFY(ini.writeString("parameters", key, value));
    }
    // After two rounds there are still five lines in their first order, so a rewrite replaces
    // lines and does not append.
    QCOMPARE(contentOf(path), QByteArray("[parameters]\nfont=hiralib1\nallfont=false\n"
                                         "voice=female\naudio=true\nromaji=true\n"));
    // Other capitals still find the existing line, which keeps its place and its spelling in the
    // file.
    QVERIFY(ini.writeString("PARAMETERS", "Voice", "male"));
    QCOMPARE(contentOf(path), QByteArray("[parameters]\nfont=hiralib1\nallfont=false\n"
                                         "voice=male\naudio=true\nromaji=true\n"));
}

void IniFileWriteTest::leavesNoTemporaryFilesBehind()
{
    const QString path = m_dir->filePath("kana.ini");
    putContent(path, "[parameters]\nfont=a\n");
    // Group read access is absent from a temporary file as mkstemp makes it (0600), so a
    // replacement that failed to copy the permissions would show.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    IniFile ini(path);
    for (int i = 0; i < 5; ++i)
        QVERIFY(ini.writeString("parameters", "font", QString::number(i)));
    // Hidden entries are listed too, so a leftover whose name starts with a dot is also caught.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"kana.ini"}));
    // The replacement keeps the file's permissions.
    QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
}

void IniFileWriteTest::failureChangesNothingOnDisk_data()
{
    // The place is relative to the temporary directory unless absolute.
    // Rows work for root too, who may write into read-only directories.
    QTest::addColumn<QString>("place");
    QTest::newRow("directory does not exist") << "missing/kana.ini";
    QTest::newRow("path is a directory") << "dir";
    QTest::newRow("below a regular file") << "file.txt/kana.ini";
    QTest::newRow("under /proc") << "/proc/kana.ini";
    // The link lies in a writable directory, so replacing the link itself would succeed. The
    // expected failure shows that the write goes to the link's target.
    QTest::newRow("link to a file under /proc") << "link.ini";
    // The file exists and its directory forbids new entries; the write must fail and not fall back
    // to overwriting the file in place.
    QTest::newRow("read-only directory") << "readonly/kana.ini";
}

void IniFileWriteTest::failureChangesNothingOnDisk()
{
    QFETCH(QString, place);
    const QDir dir(m_dir->path());
    // The whole set is built for each row, so the snapshot also notices damage to places the row
    // does not name.
    QVERIFY(dir.mkdir("dir"));
    putContent(dir.filePath("dir/inside.ini"), "[parameters]\nfont=inside\n");
    putContent(dir.filePath("file.txt"), "[parameters]\nfont=file\n");
    QVERIFY(QFile::link("/proc/version", dir.filePath("link.ini")));
    QVERIFY(dir.mkdir("readonly"));
    putContent(dir.filePath("readonly/kana.ini"), "[parameters]\nfont=old\n");
    // Read and execute let the directory be listed and its file opened, but no entry can be
    // created or removed in it.
    QVERIFY(QFile::setPermissions(dir.filePath("readonly"), QFile::ReadOwner | QFile::ExeOwner));
    // Without write permission the temporary directory could not be deleted. A scope guard also
    // runs when a failed check or QSKIP returns early.
    const auto cleanup = qScopeGuard([&] {
        QFile::setPermissions(dir.filePath("readonly"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    if (place == "readonly/kana.ini" && geteuid() == 0)
        QSKIP("root writes into read-only directories");

    // Records each path with its content in hex. A directory cannot be opened as a file, so it
    // gives just its path and a colon, which still shows that it exists.
    const auto snapshot = [&] {
        QStringList lines;
        QDirIterator it(m_dir->path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            lines << path + ':' + QString::fromUtf8(contentOf(path).toHex());
        }
        // The order of directory iteration is not fixed, so sorting makes two snapshots
        // comparable.
        lines.sort();
        return lines;
    };
    const QStringList before = snapshot();
    const QByteArray procBefore = contentOf("/proc/version");

    const QString path = QDir::isAbsolutePath(place) ? place : dir.filePath(place);
    IniFile ini(path);
    QVERIFY(!ini.writeString("parameters", "font", "hiralib2"));
    // The message holds the absolute path without resolving links, so for link.ini it names the
    // link.
    QCOMPARE(ini.errorString(), "Unable to write to " + QFileInfo(path).absoluteFilePath());
    QCOMPARE(snapshot(), before);
    // /proc lies outside the snapshot's directory and is checked separately.
    QCOMPARE(contentOf("/proc/version"), procBefore);
    QVERIFY(!QFile::exists("/proc/kana.ini"));
}

void IniFileWriteTest::invalidEntriesAreRefused_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // Written as given, this value would add a section x with a key b.
    QTest::newRow("line break in the value") << "parameters"
                                             << "font"
                                             << "a\n[x]\nb=c";
    QTest::newRow("carriage return in the value") << "parameters"
                                                  << "font"
                                                  << "a\rb";
    // The line fo=nt=a would be read back as key fo with value nt=a.
    QTest::newRow("= in the key") << "parameters"
                                  << "fo=nt"
                                  << "a";
    QTest::newRow("empty key") << "parameters"
                               << ""
                               << "a";
    // The line [font]=a would be read as a header, since text after the ] is ignored.
    QTest::newRow("key like a header") << "parameters"
                                       << "[font]"
                                       << "a";
    // Keys are trimmed on reading, so the name with its blank would not be kept.
    QTest::newRow("blank around the key") << "parameters"
                                          << " font"
                                          << "a";
    // The header [para]meters] could be taken for section para with text after it.
    QTest::newRow("] in the section") << "para]meters"
                                      << "font"
                                      << "a";
    QTest::newRow("empty section") << ""
                                   << "font"
                                   << "a";
    QTest::newRow("line break in the section") << "para\nmeters"
                                               << "font"
                                               << "a";
}

void IniFileWriteTest::invalidEntriesAreRefused()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    const QString path = m_dir->filePath("kana.ini");
    // The file exists and is writable, so the refusal can come only from the entry.
    putContent(path, "[parameters]\nfont=a\n");
    IniFile ini(path);
    QVERIFY(!ini.writeString(section, key, value));
    QCOMPARE(ini.errorString(), "Unable to write to " + path);
    QCOMPARE(contentOf(path), QByteArray("[parameters]\nfont=a\n"));
}

QTEST_GUILESS_MAIN(IniFileWriteTest)
#include "ini_file_write_test.moc"

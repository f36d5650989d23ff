/*
 * Writes small INI files byte for byte into a temporary directory and checks what
 * IniFile::readString returns for them. A table gives content, section, key and expected value,
 * and one test body runs row by row: it rewrites kana.ini, builds a fresh IniFile on it and
 * compares. The other tests use paths that cannot be read as a file, and pseudo-random bytes,
 * where the caller's default must come back. The tests share one directory, and a write replaces
 * the previous content of the same file.
 */
#include "platform/ini/ini_file.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

class IniFileReadTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs these slots by name: the one ending in _data runs first and fills the table,
    // then its namesake runs once per row.
    void readsValues_data();
    void readsValues();
    void missingFileOrDirectoryGivesDefault();
    void binaryContentGivesDefaultsWithoutCrashing_data();
    void binaryContentGivesDefaultsWithoutCrashing();

private:
    QString writeFile(const QByteArray &bytes);
    // Created with the test object and removed, files included, when that object is destroyed.
    QTemporaryDir m_dir;
};

// Returns the path so that a call can stand directly as the argument of IniFile. The file name is
// fixed, so an IniFile from an earlier call then points at the new content.
QString IniFileReadTest::writeFile(const QByteArray &bytes)
{
    const QString path = m_dir.filePath("kana.ini");
    QFile file(path);
    // Truncating matters when a row is shorter than the one before. A short write counts as
    // failure, and qFatal ends the whole run, as no comparison would mean anything without the
    // file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    // The QFile is closed by its destructor on return, which flushes the bytes before the caller
    // opens the path.
    return path;
}

void IniFileReadTest::readsValues_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected"); // "<default>" for the default

    const QByteArray params = "[parameters]\n";
    QTest::newRow("plain") << params + "font=hiralib2\n"
                           << "parameters"
                           << "font"
                           << "hiralib2";
    // Case does not matter in section and key names, whether it differs in the file or in the
    // request.
    QTest::newRow("section in capitals") << QByteArray("[PARAMETERS]\nfont=x\n") << "parameters"
                                         << "font"
                                         << "x";
    QTest::newRow("asked in mixed case") << params + "font=x\n"
                                         << "Parameters"
                                         << "FoNt"
                                         << "x";
    QTest::newRow("key in capitals") << params + "FONT=x\n"
                                     << "parameters"
                                     << "font"
                                     << "x";
    // Blanks and tabs around key and value are cut, while the blank inside "hira lib" stays.
    QTest::newRow("blanks around") << params + "  font \t=   hira lib  \t\n"
                                   << "parameters"
                                   << "font"
                                   << "hira lib";
    // Quotes come off after the trimming, so blanks inside them survive.
    QTest::newRow("double quotes") << params + "font=\"  x y \"\n"
                                   << "parameters"
                                   << "font"
                                   << "  x y ";
    QTest::newRow("single quotes") << params + "font='x'\n"
                                   << "parameters"
                                   << "font"
                                   << "x";
    QTest::newRow("quotes inside blanks") << params + "font =  \"x\"  \n"
                                          << "parameters"
                                          << "font"
                                          << "x";
    // The value ""x"" loses its outer pair and comes back as "x" with one pair left.
    QTest::newRow("only one pair of quotes") << params + "font=\"\"x\"\"\n"
                                             << "parameters"
                                             << "font"
                                             << "\"x\"";
    // A pair needs the same character at both ends; otherwise the value stays whole.
    QTest::newRow("unmatched quotes") << params + "font=\"x'\n"
                                      << "parameters"
                                      << "font"
                                      << "\"x'";
    QTest::newRow("quote at one end") << params + "font=\"x\n"
                                      << "parameters"
                                      << "font"
                                      << "\"x";
    // One character cannot be opening and closing quote at once, so unquoting needs a length of at
    // least two.
    QTest::newRow("a lone quote") << params + "font=\"\n"
                                  << "parameters"
                                  << "font"
                                  << "\"";
    // A key that is present with nothing in it gives an empty string and not the default. This and
    // the next two rows hold that difference.
    QTest::newRow("empty quotes") << params + "font=''\n"
                                  << "parameters"
                                  << "font"
                                  << "";
    QTest::newRow("empty value") << params + "font=\n"
                                 << "parameters"
                                 << "font"
                                 << "";
    QTest::newRow("key without =") << params + "font\n"
                                   << "parameters"
                                   << "font"
                                   << "";
    // The first = ends the key; later ones belong to the value.
    QTest::newRow("= in the value") << params + "font=a=b\n"
                                    << "parameters"
                                    << "font"
                                    << "a=b";
    QTest::newRow("blank in the key") << params + "my key = v\n"
                                      << "parameters"
                                      << "my key"
                                      << "v";
    // The \r goes with the line ending; left in place, the value would be "x\r".
    QTest::newRow("CRLF") << QByteArray("[parameters]\r\nfont=x\r\naudio=false\r\n") << "parameters"
                          << "font"
                          << "x";
    QTest::newRow("no final line ending") << params + "font=x"
                                          << "parameters"
                                          << "font"
                                          << "x";
    QTest::newRow("blanks in the header")
        << QByteArray(" [ parameters ] \nfont=x\n") << "parameters"
        << "font"
        << "x";
    // What follows the ] on a header line is ignored.
    QTest::newRow("text after the header")
        << QByteArray("[parameters] ; the study window\nfont=x\n") << "parameters"
        << "font"
        << "x";
    // The mark stands before the [ and has to be skipped, or the first line would not count as a
    // header and the default would come back.
    QTest::newRow("UTF-8 byte order mark")
        << QByteArray("\xEF\xBB\xBF[parameters]\nfont=x\n") << "parameters"
        << "font"
        << "x";
    QTest::newRow("duplicate key: the first") << params + "font=first\nfont=second\n"
                                              << "parameters"
                                              << "font"
                                              << "first";
    // The search ends with the first section of that name. The next row shows that a later one is
    // not consulted even when the first lacks the key.
    QTest::newRow("duplicate section: the first")
        << QByteArray("[parameters]\nfont=first\n[other]\n[parameters]\nfont=second\n")
        << "parameters"
        << "font"
        << "first";
    QTest::newRow("key only in a later duplicate section")
        << QByteArray("[parameters]\naudio=x\n[parameters]\nfont=second\n") << "parameters"
        << "font"
        << "<default>";
    QTest::newRow("missing key") << params + "audio=true\n"
                                 << "parameters"
                                 << "font"
                                 << "<default>";
    QTest::newRow("missing section") << QByteArray("[other]\nfont=x\n") << "parameters"
                                     << "font"
                                     << "<default>";
    QTest::newRow("key of the next section")
        << QByteArray("[parameters]\naudio=1\n[other]\nfont=x\n") << "parameters"
        << "font"
        << "<default>";
    // A key above the first header belongs to no section.
    QTest::newRow("key before any section") << QByteArray("font=x\n[parameters]\n") << "parameters"
                                            << "font"
                                            << "<default>";
    QTest::newRow("commented out") << params + ";font=x\n"
                                   << "parameters"
                                   << "font"
                                   << "<default>";
    QTest::newRow("empty file") << QByteArray() << "parameters"
                                << "font"
                                << "<default>";
    // Without its ] the line opens no section, so font=x below it cannot be found.
    QTest::newRow("header without ]") << QByteArray("[parameters\nfont=x\n") << "parameters"
                                      << "font"
                                      << "<default>";
    // A longer value is cut, not refused: 1500 characters go in and 1023 come out.
    QTest::newRow("1023 characters at most") << params + "font=" + QByteArray(1500, 'k') + "\n"
                                             << "parameters"
                                             << "font" << QString(1023, 'k');
    // The limit applies to the text between the quotes. Here 1025 characters follow the =, and
    // cutting before unquoting would lose the closing quote.
    QTest::newRow("1023 characters inside quotes")
        << params + "font=\"" + QByteArray(1023, 'q') + "\"\n"
        << "parameters"
        << "font" << QString(1023, 'q');
}

void IniFileReadTest::readsValues()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    const IniFile ini(writeFile(content));
    // No row stores "dflt", so getting it back proves that nothing was found, and an empty result
    // proves that the key was.
    if (expected == "<default>")
        QCOMPARE(ini.readString(section, key, "dflt"), QString("dflt"));
    else
        QCOMPARE(ini.readString(section, key, "dflt"), expected);
}

void IniFileReadTest::missingFileOrDirectoryGivesDefault()
{
    // Four ways to have no readable file: no such name, no such parent directory, a path that is a
    // directory, and an empty path.
    QCOMPARE(IniFile(m_dir.filePath("none.ini")).readString("parameters", "font", "hiralib1"),
             QString("hiralib1"));
    QCOMPARE(IniFile(m_dir.filePath("no/such/dir.ini")).readString("parameters", "font", "d"),
             QString("d"));
    QCOMPARE(IniFile(m_dir.path()).readString("parameters", "font", "d"), QString("d"));
    QCOMPARE(IniFile(QString()).readString("parameters", "font", "d"), QString("d"));
}

void IniFileReadTest::binaryContentGivesDefaultsWithoutCrashing_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("size");
    // The seeds are fixed, so a failing row fails again with the same bytes. The 13 byte row is
    // too short to hold a header and a key.
    QTest::newRow("64 KiB") << 1u << 64 * 1024;
    QTest::newRow("1 KiB") << 2u << 1024;
    QTest::newRow("13 bytes") << 3u << 13;
    QTest::newRow("1 MiB") << 4u << 1024 * 1024;
}

void IniFileReadTest::binaryContentGivesDefaultsWithoutCrashing()
{
    QFETCH(quint32, seed);
    QFETCH(int, size);
    QRandomGenerator random(seed);
    QByteArray noise(size, '\0');
    // bounded(256) gives 0 to 255, so NULs, line breaks, brackets and invalid UTF-8 can occur
    // anywhere.
    for (char &byte : noise)
        byte = char(random.bounded(256));

    const IniFile ini(writeFile(noise));
    // A value could be found only if the noise happened to spell a [parameters] header and one of
    // these keys.
    for (const char *key : {"font", "allfont", "voice", "audio", "romaji"})
        QCOMPARE(ini.readString("parameters", key, "dflt"), QString("dflt"));

    // A good section after the noise is still found.
    const IniFile mixed(writeFile(noise + "\n[parameters]\nfont=hiralib2\n"));
    // The line break placed after the noise ends its last line, so that the header starts a line
    // of its own.
    QCOMPARE(mixed.readString("parameters", "font", "dflt"), QString("hiralib2"));
    QCOMPARE(mixed.readString("parameters", "audio", "dflt"), QString("dflt"));
}

QTEST_GUILESS_MAIN(IniFileReadTest)
#include "ini_file_read_test.moc"

/*
 * Builds one sound pack in a temporary directory, keeps its bytes, and derives from them or from
 * hand-written SQL the files that ResourceLibrary must open or refuse. Most checks are tables of
 * rows: a _data slot lists the cases and the slot of the same name runs once for each. The fixture
 * remembers what was stored, so lookups are compared with the original bytes. Tests that damage a
 * pack work on a copy under another name, which leaves good.pack and the kept bytes intact for the
 * tests that follow.
 */
#include "platform/resources/pack_format.h"
#include "platform/resources/resource_library.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

// The picture is one solid colour, so its size and a single pixel are enough to tell which one a
// lookup returned.
QByteArray png(int size, QColor colour)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(colour);
    return PackFormat::encodePicture(image);
}

// The same size and seed give the same bytes on each call, so a failure with these data can be
// repeated.
QByteArray noise(int size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

// A pack of pictures and of enough incompressible data to span many pages.
struct Fixture
{
    // Filled by write. The second KA, at scale 2, is left out, so comparisons with this map hold
    // for scale 1 only.
    QMap<QString, QByteArray> resources; // name → data at scale 1

    bool write(const QString &path)
    {
        PackWriter writer;
        if (!writer.create(path, QString::fromLatin1(PackFormat::kKindFont),
                           QStringLiteral("Test pictures"), QStringLiteral("made by the test")))
            return false;
        resources[QStringLiteral("KA")] = png(100, Qt::red);
        resources[QStringLiteral("KI")] = png(100, Qt::blue);
        // BAD and BMP are stored like the rest and come back whole from data, but picture must
        // give a null image for both. BMP is a readable image in another format: it fails because
        // picture decodes as PNG and nothing else.
        resources[QStringLiteral("BAD")] = QByteArray("not a picture");
        resources[QStringLiteral("BMP")] = [] {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QImage(100, 100, QImage::Format_RGB32).save(&buffer, "BMP");
            return bytes;
        }();
        // Sizes run from 3000 to 3000 + 97 * 59 = 8723 bytes, about 350,000 in all, well above the
        // 40 pages (163,840 bytes) that initTestCase asks for.
        for (int i = 0; i < 60; ++i)
            resources[QStringLiteral("DATA%1").arg(i)] = noise(3000 + 97 * i, quint32(i));
        for (auto it = resources.cbegin(); it != resources.cend(); ++it)
            if (!writer.add(it.key(), 1, it.value()))
                return false;
        // KA is the one name with its own entry at scale 2. It is 200 pixels wide instead of 100,
        // which shows whether a lookup took it or fell back to scale 1.
        return writer.add(QStringLiteral("KA"), 2, png(200, Qt::red)) && writer.commit();
    }
};

// An existing file is truncated and rewritten in place, so it keeps its inode. The in-place case
// of the damaged copy test depends on that.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Overwrites one 4096-byte page with noise.
bool garblePage(const QString &path, qint64 page)
{
    // ReadWrite keeps the rest of the file, where WriteOnly alone would truncate it. Pages count
    // from 0: page 2 starts at byte 8192.
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.seek(page * 4096))
        return false;
    // Adding 1000 keeps the seed apart from the seeds 0 to 59 of the stored data, so the noise
    // written is not a resource's own bytes.
    return file.write(noise(4096, quint32(page) + 1000)) == 4096;
}

// Runs all the statements in sql on one connection. The handle is closed even after a failure,
// since sqlite3_open can hand one back along with an error. Closing also matters for WAL
// databases: the last connection to close folds the log into the file and removes the "-wal" and
// "-shm" files, while the header stays in WAL mode.
bool makeDatabase(const QString &path, const QByteArray &sql)
{
    sqlite3 *db = nullptr;
    const bool ok = sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK &&
                    sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// The schema and its rows come in separate pieces so that a case can leave out or replace just one
// of them and be refused for that reason alone.
constexpr char kPackTable[] = "CREATE TABLE pack (key TEXT PRIMARY KEY, value TEXT NOT NULL);";
// NOCASE on the name is what lets a lookup of "ka" find "KA"; the query itself does nothing about
// case.
constexpr char kResourceTable[] =
    "CREATE TABLE resource (name TEXT NOT NULL COLLATE NOCASE, scale INTEGER NOT NULL DEFAULT 1,"
    " data BLOB NOT NULL, PRIMARY KEY (name, scale));";
constexpr char kFormatRow[] = "INSERT INTO pack VALUES ('format', 'miravel-pack-1');";
// The data is a single zero byte: enough for a pack that opens, but not a picture.
constexpr char kResourceRow[] = "INSERT INTO resource VALUES ('KA', 1, x'00');";

// Every file under dir with its size and contents, to show that nothing changed.
QStringList snapshot(const QString &dir)
{
    // Each entry holds path, size and a hash of the contents, so a file added, removed, resized or
    // rewritten with other bytes changes the list. Times are not part of it.
    QStringList entries;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // Only regular files under 1 MiB are read and hashed; others get 0. Reading a fifo here
        // could wait forever for a writer.
        entries << QStringLiteral("%1 %2 %3")
                       .arg(info.filePath())
                       .arg(info.size())
                       .arg(info.isFile() && !info.isSymLink() && info.size() < (1 << 20)
                                ? qHash(readFile(info.filePath()))
                                : 0);
    }
    // QDirIterator promises no order, so two lists can be compared only after sorting.
    entries.sort();
    return entries;
}

} // namespace

class ResourceLibraryTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void packFileName_data();
    void packFileName();

    void opensOnlyAValidPack_data();
    void opensOnlyAValidPack();
    void pathLikeNamesNeverReachAFile_data();
    void pathLikeNamesNeverReachAFile();
    void openingTouchesNoFile();

    void picture_data();
    void picture();
    void dataAndInfo();

    void damagedPageBeforeOpen_data();
    void damagedPageBeforeOpen();
    void damagedPageWhileOpen_data();
    void damagedPageWhileOpen();

    void slotHoldsTheLastLoad();
    void damagedCopyWithTheSameSizeAndTimeIsChecked_data();
    void damagedCopyWithTheSameSizeAndTimeIsChecked();
    void soundPackIsCheckedOnce();

private:
    // Removed with all its contents when the test object goes. The packs directory lies one level
    // below it, so that "../outside" leads to a real file that still belongs to the test.
    QTemporaryDir m_root;
    QString m_packs;
    Fixture m_fixture;
    // The bytes of good.pack. The _data slots use them too, which works because initTestCase runs
    // before any of them.
    QByteArray m_valid;
};

// Prepares what the other tests share. If a check fails here, Qt Test does not run them.
void ResourceLibraryTest::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_packs = m_root.filePath(QStringLiteral("packs"));
    QVERIFY(QDir().mkpath(m_packs));
    QVERIFY(m_fixture.write(m_packs + QStringLiteral("/good.pack")));
    m_valid = readFile(m_packs + QStringLiteral("/good.pack"));
    // Guarantees that the second, third, middle and last page of the damage tests are four
    // different pages: with 41 pages they are 1, 2, 20 and 40.
    QVERIFY(m_valid.size() > 40 * 4096);

    // Valid packs that a path-like name would reach if it were taken as a path.
    QVERIFY(QDir().mkpath(m_packs + QStringLiteral("/a")));
    // These files must exist: otherwise an opening refused for its name would look the same as one
    // that found no file. A backslash is an ordinary character in a file name here, so "x\y.pack"
    // is one file and not a path.
    for (const QString &path :
         {m_root.filePath(QStringLiteral("outside.pack")), m_packs + QStringLiteral("/a/b.pack"),
          m_packs + QStringLiteral("/.hidden.pack"), m_packs + QStringLiteral("/x\\y.pack"),
          m_packs + QStringLiteral("/.pack"), m_packs + QStringLiteral("/a b.pack")})
        QVERIFY(writeFile(path, m_valid));
}

void ResourceLibraryTest::packFileName_data()
{
    QTest::addColumn<QString>("libraryName");
    QTest::addColumn<QString>("fileName");

    QTest::newRow("plain") << "hiralib2"
                           << "hiralib2.pack";
    QTest::newRow("with .dll") << "hiralib2.dll"
                               << "hiralib2.pack";
    QTest::newRow("mixed case") << "Katalib2"
                                << "katalib2.pack";
    QTest::newRow("upper .DLL") << "VOICE.DLL"
                                << "voice.pack";
    // The suffix is removed once: "x.dll.dll" becomes "x.dll", and ".pack" is added to that.
    QTest::newRow("one .dll stripped") << "x.dll.dll"
                                       << "x.dll.pack";
    // Dots inside a name are harmless, as no slash can stand beside them to form a parent
    // directory.
    QTest::newRow("inner dots") << "a..b"
                                << "a..b.pack";
    QTest::newRow("dash underscore digit") << "my-lib_2"
                                           << "my-lib_2.pack";
    QTest::newRow("empty") << ""
                           << "";
    // Its characters all pass, but removing ".dll" leaves an empty name, which stands for no file.
    QTest::newRow("only .dll") << ".dll"
                               << "";
    QTest::newRow("leading dot") << ".hidden"
                                 << "";
    QTest::newRow("dot") << "."
                         << "";
    // Made only of allowed characters, so it is the rule against a leading dot that refuses it.
    QTest::newRow("dot dot") << ".."
                             << "";
    QTest::newRow("parent") << "../x"
                            << "";
    QTest::newRow("subdirectory") << "a/b"
                                  << "";
    QTest::newRow("absolute") << "/etc/passwd"
                              << "";
    QTest::newRow("backslash") << "x\\y"
                               << "";
    QTest::newRow("space") << "a b"
                           << "";
    QTest::newRow("colon") << "file:x"
                           << "";
    // The explicit length 3 keeps the NUL and the "y" after it; without it the string would end at
    // "x" and be a valid name.
    QTest::newRow("nul") << QString::fromLatin1("x\0y", 3) << "";
    QTest::newRow("non-ASCII letter") << "hiralib\u00e9"
                                      << "";
    // U+212A becomes a plain "k" in lower case. The characters must therefore be checked before
    // the name is lowered, or this would map to katalib2.pack.
    QTest::newRow("Kelvin sign") << "\u212Aatalib2"
                                 << "";
}

void ResourceLibraryTest::packFileName()
{
    QFETCH(QString, libraryName);
    QFETCH(QString, fileName);
    QCOMPARE(ResourceLibrary::packFileName(libraryName), fileName);
}

void ResourceLibraryTest::opensOnlyAValidPack_data()
{
    QTest::addColumn<QString>("kind"); // how the file "<row>.pack" is made
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("opens");

    // The first piece is made a QByteArray because two plain char arrays cannot be added. Tables
    // come before the rows that go into them.
    const QByteArray sql = QByteArray(kPackTable) + kResourceTable + kFormatRow + kResourceRow;
    QTest::newRow("valid") << "bytes" << m_valid << true;
    QTest::newRow("hand-made valid") << "sql" << sql << true;
    QTest::newRow("missing") << "missing" << QByteArray() << false;
    QTest::newRow("zero bytes") << "bytes" << QByteArray("") << false;
    QTest::newRow("random bytes") << "bytes" << noise(50000, 7) << false;
    // The length 16 takes in the closing NUL, which belongs to the SQLite signature. The file
    // passes the signature comparison, so the bytes after it have to give it away.
    QTest::newRow("SQLite header then noise")
        << "bytes" << QByteArray("SQLite format 3", 16) + noise(50000, 8) << false;
    // In the three truncated files the first 100 bytes are whole, so they pass hasRollbackHeader
    // and have to be caught after the database is opened.
    QTest::newRow("truncated to half") << "bytes" << m_valid.left(m_valid.size() / 2) << false;
    QTest::newRow("truncated to one page") << "bytes" << m_valid.left(4096) << false;
    QTest::newRow("truncated mid-page") << "bytes" << m_valid.left(m_valid.size() - 1000) << false;
    QTest::newRow("directory") << "directory" << QByteArray() << false;
    // Opening a fifo for reading waits for a writer. ResourceLibrary::open must turn it away with
    // its isFile test before the header is read, or the test would hang here.
    QTest::newRow("fifo") << "fifo" << QByteArray() << false;
    QTest::newRow("wrong format value")
        << "sql"
        << QByteArray(kPackTable) + kResourceTable + kResourceRow +
               "INSERT INTO pack VALUES ('format', 'miravel-pack-2');"
        << false;
    // The format value is compared byte for byte, unlike resource names, where case does not
    // count.
    QTest::newRow("format in other case")
        << "sql"
        << QByteArray(kPackTable) + kResourceTable + kResourceRow +
               "INSERT INTO pack VALUES ('format', 'MIRAVEL-PACK-1');"
        << false;
    QTest::newRow("no format") << "sql" << QByteArray(kPackTable) + kResourceTable + kResourceRow
                               << false;
    QTest::newRow("no pack table") << "sql" << QByteArray(kResourceTable) + kResourceRow << false;
    QTest::newRow("no resource table") << "sql" << QByteArray(kPackTable) + kFormatRow << false;
    // The table exists but has no data column, so the query that names the three columns cannot be
    // prepared.
    QTest::newRow("resource without data")
        << "sql"
        << QByteArray(kPackTable) + kFormatRow +
               "CREATE TABLE resource (name TEXT COLLATE NOCASE, scale INTEGER, picture BLOB);"
        << false;
    // The view offers all the right columns and would satisfy the column query; only its type in
    // sqlite_schema tells it from a table.
    QTest::newRow("resource is a view")
        << "sql"
        << QByteArray(kPackTable) + kFormatRow +
               "CREATE TABLE r (name TEXT, scale INTEGER, data BLOB);"
               "CREATE VIEW resource AS SELECT name, scale, data FROM r;"
        << false;
    QTest::newRow("WAL mode") << "sql"
                              << "PRAGMA journal_mode = WAL;" + sql << false;
    // A query for the format would get the right answer from this view, so again it is the type
    // that decides.
    QTest::newRow("pack is a view")
        << "sql"
        << QByteArray(kResourceTable) + kResourceRow +
               "CREATE VIEW pack AS SELECT 'format' AS key, 'miravel-pack-1' AS value;"
        << false;
}

void ResourceLibraryTest::opensOnlyAValidPack()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(bool, opens);

    // Row names contain spaces and could not be library names, so each file is named after a hash
    // of its row: "case" and digits, which also has letters for the upper-case spelling below to
    // change.
    const QString name = QStringLiteral("case%1").arg(qHash(QTest::currentDataTag()));
    const QString path = m_packs + u'/' + name + QStringLiteral(".pack");
    // The kind "missing" matches no branch, so no file is made for it.
    if (kind == QLatin1String("bytes"))
        QVERIFY(writeFile(path, content));
    else if (kind == QLatin1String("sql"))
        QVERIFY(makeDatabase(path, content));
    else if (kind == QLatin1String("directory"))
        QVERIFY(QDir().mkpath(path));
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);

    const std::unique_ptr<ResourceLibrary> library = ResourceLibrary::open(m_packs, name);
    QCOMPARE(bool(library), opens);
    // The same file under the name's other spellings.
    QCOMPARE(bool(ResourceLibrary::open(m_packs, name.toUpper() + QStringLiteral(".Dll"))), opens);
    // Two rows open. The one from SQL holds a KA that is no picture and must give a null image;
    // the one from the fixture's bytes must give a real one.
    if (library)
        QCOMPARE(library->picture(QStringLiteral("KA")).isNull(), kind == QLatin1String("sql"));
}

void ResourceLibraryTest::pathLikeNamesNeverReachAFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reachable"); // the pack the name would reach as a path

    QTest::newRow("parent") << "../outside" << m_root.filePath(QStringLiteral("outside.pack"));
    QTest::newRow("parent with .dll")
        << "../outside.dll" << m_root.filePath(QStringLiteral("outside.pack"));
    // QDir::absoluteFilePath returns an absolute path unchanged, so without the name check this
    // would leave the packs directory altogether.
    QTest::newRow("absolute") << m_root.filePath(QStringLiteral("outside"))
                              << m_root.filePath(QStringLiteral("outside.pack"));
    QTest::newRow("subdirectory") << "a/b" << m_packs + QStringLiteral("/a/b.pack");
    QTest::newRow("dot slash") << "./good" << m_packs + QStringLiteral("/good.pack");
    QTest::newRow("hidden") << ".hidden" << m_packs + QStringLiteral("/.hidden.pack");
    QTest::newRow("backslash") << "x\\y" << m_packs + QStringLiteral("/x\\y.pack");
    QTest::newRow("empty") << "" << m_packs + QStringLiteral("/.pack");
    QTest::newRow("space") << "a b" << m_packs + QStringLiteral("/a b.pack");
}

void ResourceLibraryTest::pathLikeNamesNeverReachAFile()
{
    QFETCH(QString, name);
    QFETCH(QString, reachable);
    // The target has to be there, so that the null result below comes from the name and not from a
    // missing file.
    QVERIFY(QFileInfo(reachable).isFile());
    QVERIFY(!ResourceLibrary::open(m_packs, name));
    LibrarySlot slot;
    QVERIFY(!slot.load(m_packs, name));
    QVERIFY(!slot.current());
}

// Opens sound, broken, WAL, missing and badly named packs, reads from those that open, and expects
// the directory to look the same afterwards.
void ResourceLibraryTest::openingTouchesNoFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeFile(dir.filePath(QStringLiteral("voice.pack")), m_valid));
    // 10,000 bytes are two full pages of 4096 and part of a third.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("broken.pack")), m_valid.left(10000)));
    QVERIFY(makeDatabase(dir.filePath(QStringLiteral("wal.pack")),
                         QByteArray("PRAGMA journal_mode = WAL;") + kPackTable + kResourceTable +
                             kFormatRow + kResourceRow));
    const QStringList before = snapshot(dir.path());
    // Three files and no more: the WAL database was closed properly, so nothing lies beside it
    // yet, and a "-wal" or "-shm" file appearing later must come from an opening.
    QCOMPARE(before.size(), 3);
    for (const char *name : {"voice", "VOICE.DLL", "broken", "wal", "missing", "../voice", ""}) {
        std::unique_ptr<ResourceLibrary> library =
            ResourceLibrary::open(dir.path(), QString::fromLatin1(name));
        // Reading is part of the test, since SQLite could also create files at the first query and
        // not at the opening.
        if (library) {
            library->picture(QStringLiteral("KA"), 2);
            library->data(QStringLiteral("DATA1"));
        }
    }
    QCOMPARE(snapshot(dir.path()), before);
}

void ResourceLibraryTest::picture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("width"); // 0: a null image
    QTest::addColumn<QColor>("colour");

    QTest::newRow("KA") << "KA" << 1 << 100 << QColor(Qt::red);
    QTest::newRow("lower case") << "ka" << 1 << 100 << QColor(Qt::red);
    QTest::newRow("mixed case at 2") << "kA" << 2 << 200 << QColor(Qt::red);
    QTest::newRow("no scale 2: scale 1") << "KI" << 2 << 100 << QColor(Qt::blue);
    // The fallback goes straight to scale 1 and not to the nearest scale: KA exists at 2, yet
    // asking for 3 gives the picture 100 wide.
    QTest::newRow("no scale 3: scale 1") << "ka" << 3 << 100 << QColor(Qt::red);
    QTest::newRow("missing") << "KU" << 1 << 0 << QColor();
    QTest::newRow("missing at 2") << "KU" << 2 << 0 << QColor();
    QTest::newRow("empty name") << "" << 1 << 0 << QColor();
    QTest::newRow("not a picture") << "BAD" << 1 << 0 << QColor();
    QTest::newRow("BMP is not PNG") << "BMP" << 1 << 0 << QColor();
    QTest::newRow("raw data") << "DATA3" << 1 << 0 << QColor();
    // Names are compared with "=". With LIKE, the underscore would match any character and "K_"
    // would find KA and KI.
    QTest::newRow("LIKE pattern") << "K_" << 1 << 0 << QColor();
    // The name is bound as a parameter, so its quotes are part of the name and cannot change the
    // query.
    QTest::newRow("quote") << "KA' OR '1'='1" << 1 << 0 << QColor();
}

void ResourceLibraryTest::picture()
{
    QFETCH(QString, name);
    QFETCH(int, scale);
    QFETCH(int, width);
    QFETCH(QColor, colour);

    const auto library = ResourceLibrary::open(m_packs, QStringLiteral("Good.dll"));
    QVERIFY(library);
    const QImage image = library->picture(name, scale);
    if (width == 0) {
        QVERIFY(image.isNull());
        return;
    }
    // The width shows which scale was taken, the centre pixel which picture.
    QCOMPARE(image.size(), QSize(width, width));
    QCOMPARE(image.pixelColor(width / 2, width / 2), colour);
}

void ResourceLibraryTest::dataAndInfo()
{
    const auto library = ResourceLibrary::open(m_packs, QStringLiteral("good"));
    QVERIFY(library);
    QCOMPARE(library->fileName(), QStringLiteral("good.pack"));
    for (auto it = m_fixture.resources.cbegin(); it != m_fixture.resources.cend(); ++it) {
        QCOMPARE(library->data(it.key()), it.value());
        // Asking in lower case at scale 2 tests two things at once: the name matches in any case,
        // and the missing scale falls back to the bytes stored at 1. KA would return its own
        // larger picture instead.
        if (it.key() != QLatin1String("KA")) // the one name with a picture at scale 2
            QCOMPARE(library->data(it.key().toLower(), 2), it.value());
    }
    QVERIFY(library->data(QStringLiteral("NOPE")).isEmpty());
    QCOMPARE(library->info(QStringLiteral("format")), QStringLiteral("miravel-pack-1"));
    QCOMPARE(library->info(QStringLiteral("kind")), QStringLiteral("font"));
    QCOMPARE(library->info(QStringLiteral("title")), QStringLiteral("Test pictures"));
    QCOMPARE(library->info(QStringLiteral("source")), QStringLiteral("made by the test"));
    QVERIFY(library->info(QStringLiteral("nope")).isEmpty());
}

void ResourceLibraryTest::damagedPageBeforeOpen_data()
{
    QTest::addColumn<qint64>("page");
    const qint64 pages = m_valid.size() / 4096;
    // Page numbers start at 0, so the second page is 1. Page 0, which holds the file header, is
    // not among the rows.
    QTest::newRow("second") << qint64(1);
    QTest::newRow("third") << qint64(2);
    QTest::newRow("middle") << pages / 2;
    QTest::newRow("last") << pages - 1;
}

// A damaged pack either does not open or answers every lookup without
// crashing. (A page of picture or sound bytes carries no checksum, so what
// comes back for the resource it belongs to may be wrong.)
void ResourceLibraryTest::damagedPageBeforeOpen()
{
    QFETCH(qint64, page);
    const QString path = m_packs + QStringLiteral("/damaged.pack");
    QVERIFY(writeFile(path, m_valid));
    QVERIFY(garblePage(path, page));
    const auto library = ResourceLibrary::open(m_packs, QStringLiteral("damaged"));
    if (!library)
        return;
    // The results are ignored because damaged bytes may come back wrong or empty; the point is
    // that each call returns.
    for (const QString &name : m_fixture.resources.keys()) {
        library->data(name);
        library->picture(name, 2);
    }
    library->info(QStringLiteral("title"));
}

void ResourceLibraryTest::damagedPageWhileOpen_data()
{
    damagedPageBeforeOpen_data();
}

// The file changes under an open library (the change counter moves, so the
// library rereads what it had cached).
void ResourceLibraryTest::damagedPageWhileOpen()
{
    QFETCH(qint64, page);
    const QString path = m_packs + QStringLiteral("/changing.pack");
    QVERIFY(writeFile(path, m_valid));
    const auto library = ResourceLibrary::open(m_packs, QStringLiteral("changing"));
    QVERIFY(library);
    // The page is overwritten in the same file, not in a new one renamed over it. A new file would
    // leave the open library reading the old, sound one.
    QVERIFY(garblePage(path, page));
    QFile file(path);
    // Bytes 24 to 27 of the header hold SQLite's change counter. The connection compares it when a
    // read begins and drops its cached pages if it differs.
    QVERIFY(file.open(QIODevice::ReadWrite) && file.seek(24));
    QVERIFY(file.write(QByteArray("\x7f\x7f\x7f\x7f", 4)) == 4);
    // Closing writes out what QFile still buffers; the lookups below must find the new counter on
    // disk.
    file.close();

    // Counts the answers that differ from what was stored, wrong or empty alike. Pictures are
    // fetched only to show that decoding damaged bytes does not crash.
    int changed = library->info(QStringLiteral("title")) != QLatin1String("Test pictures");
    for (auto it = m_fixture.resources.cbegin(); it != m_fixture.resources.cend(); ++it) {
        changed += library->data(it.key()) != it.value();
        library->picture(it.key(), 2);
    }
    QVERIFY(changed > 0); // the damage was read, not hidden by a cache
}

void ResourceLibraryTest::slotHoldsTheLastLoad()
{
    LibrarySlot slot;
    ResourceLibrary *first = slot.load(m_packs, QStringLiteral("good"));
    QVERIFY(first);
    QCOMPARE(slot.current(), first);
    // This load destroys the library that first points to, so first must not be used from here on.
    ResourceLibrary *second = slot.load(m_packs, QStringLiteral("GOOD.dll"));
    QVERIFY(second);
    QCOMPARE(slot.current(), second);
    // A failed load empties the slot; it does not keep the library held before.
    QVERIFY(!slot.load(m_packs, QStringLiteral("missing")));
    QVERIFY(!slot.current());
    // Loaded again so that release has something to let go of.
    QVERIFY(slot.load(m_packs, QStringLiteral("good")));
    slot.release();
    QVERIFY(!slot.current());
}

void ResourceLibraryTest::damagedCopyWithTheSameSizeAndTimeIsChecked_data()
{
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("written over it, as cp -p does") << true;
    QTest::newRow("renamed into its place") << false;
}

// A slot has found a pack sound. A damaged copy of the same size then takes
// its place with the same modification time, to the nanosecond: the slot
// checks it again and does not open it.
void ResourceLibraryTest::damagedCopyWithTheSameSizeAndTimeIsChecked()
{
    QFETCH(bool, inPlace);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("copied.pack"));
    // A page whose damage only the full check finds: the pack opens when
    // taken as found sound before.
    QByteArray damaged;
    // Tries page after page until one fits. An opening without checks must refuse the file, and an
    // opening that takes it as already verified must accept it; together they prove that only
    // quick_check sees the damage. A page that breaks the schema would fail both openings and is
    // passed over.
    for (qint64 page = 1; page < m_valid.size() / 4096 && damaged.isEmpty(); ++page) {
        QVERIFY(writeFile(path, m_valid));
        QVERIFY(garblePage(path, page));
        PackChecks pretended;
        // The stamp is taken after the page was garbled, so it describes the damaged file and the
        // opening skips its full check.
        pretended.markVerified(*PackChecks::stampOf(path));
        if (!ResourceLibrary::open(dir.path(), QStringLiteral("copied")) &&
            ResourceLibrary::open(dir.path(), QStringLiteral("copied"), &pretended))
            damaged = readFile(path);
    }
    // Also fails when no page fitted, since damaged is then empty.
    QCOMPARE(damaged.size(), m_valid.size());

    QVERIFY(QFile::remove(path));
    QVERIFY(writeFile(path, m_valid));
    LibrarySlot slot;
    QVERIFY(slot.load(dir.path(), QStringLiteral("copied")));
    QCOMPARE(slot.checks().size(), 1);
    // Kept from before the exchange: its modification time is put back on the damaged copy below.
    const std::optional<PackChecks::Stamp> sound = PackChecks::stampOf(path);
    QVERIFY(sound);

    if (inPlace) {
        QVERIFY(writeFile(path, damaged));
    } else {
        const QString beside = dir.filePath(QStringLiteral("beside"));
        QVERIFY(writeFile(beside, damaged));
        QCOMPARE(
            ::rename(QFile::encodeName(beside).constData(), QFile::encodeName(path).constData()),
            0);
    }
    // The two entries are access time and modification time. Writing the copy changed the latter,
    // and utimensat can restore it to the nanosecond.
    const timespec times[2] = {sound->modified, sound->modified};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    const std::optional<PackChecks::Stamp> copy = PackChecks::stampOf(path);
    QVERIFY(copy);
    QCOMPARE(copy->size, sound->size);
    QCOMPARE(copy->modified.tv_sec, sound->modified.tv_sec);
    QCOMPARE(copy->modified.tv_nsec, sound->modified.tv_nsec);
    // Written over, the file keeps its inode, so size, time and inode all match the sound pack. A
    // stamp of these three alone would let the damaged copy pass as verified.
    QCOMPARE(copy->inode == sound->inode, inPlace);

    QVERIFY(!slot.load(dir.path(), QStringLiteral("copied")));
}

// Loading an unchanged pack again takes it as found sound.
void ResourceLibraryTest::soundPackIsCheckedOnce()
{
    LibrarySlot slot;
    QVERIFY(slot.load(m_packs, QStringLiteral("good")));
    const std::optional<PackChecks::Stamp> stamp =
        PackChecks::stampOf(m_packs + QStringLiteral("/good.pack"));
    QVERIFY(stamp);
    // The stamp was taken after the load, so a match shows that the load recorded the file as it
    // still is.
    QVERIFY(slot.checks().isVerified(*stamp));
    QVERIFY(slot.load(m_packs, QStringLiteral("GOOD.dll")));
    // The other spelling leads to the same file, so the record stays at one entry.
    QCOMPARE(slot.checks().size(), 1);
    // A pack that does not open is not recorded.
    QVERIFY(!slot.load(m_packs, QStringLiteral("missing")));
    QCOMPARE(slot.checks().size(), 1);
}

// Supplies main with a QCoreApplication and no display, which is enough for QImage. The moc file
// is included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(ResourceLibraryTest)
#include "resource_library_test.moc"

// A pack replaced while the program runs, the way an update or a package
// manager replaces it: a new file renamed over the old one. A library that
// is open keeps answering from the file it opened; the next opening reads
// the new file, and checks it afresh.
#include "platform/resources/pack_format.h"
#include "platform/resources/resource_library.h"

#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <sqlite3.h>

namespace {

QByteArray noise(int size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

// A pack whose title and picture "KA" say which edition it is, with enough
// data to span many pages.
bool writePack(const QString &path, int edition)
{
    PackWriter writer;
    if (!writer.create(path, QString::fromLatin1(PackFormat::kKindFont),
                       QStringLiteral("edition %1").arg(edition), QStringLiteral("the test")))
        return false;
    QImage picture(100, 100, QImage::Format_RGB32);
    picture.fill(QColor::fromHsv(edition * 37 % 360, 255, 255));
    if (!writer.add(QStringLiteral("KA"), 1, PackFormat::encodePicture(picture)))
        return false;
    for (int i = 0; i < 40; ++i)
        if (!writer.add(QStringLiteral("DATA%1").arg(i), 1, noise(3000 + 89 * i, quint32(i))))
            return false;
    return writer.commit();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Puts bytes in place of path by renaming a new file over it.
bool replaceByRename(const QString &path, const QByteArray &bytes, const QDateTime &modified = {})
{
    const QString temporary = path + QStringLiteral(".new");
    if (!writeFile(temporary, bytes))
        return false;
    if (modified.isValid()) {
        QFile file(temporary);
        if (!file.open(QIODevice::ReadWrite) ||
            !file.setFileTime(modified, QFileDevice::FileModificationTime))
            return false;
    }
    return std::rename(QFile::encodeName(temporary).constData(),
                       QFile::encodeName(path).constData()) == 0;
}

QRgb colourOf(const ResourceLibrary &library)
{
    const QImage picture = library.picture(QStringLiteral("KA"));
    return picture.isNull() ? 0 : picture.pixel(50, 50);
}

QRgb colourOf(int edition)
{
    return QColor::fromHsv(edition * 37 % 360, 255, 255).rgb();
}

// Whether the file at path reads as a pack of the right format whose pages
// PRAGMA quick_check finds damaged: damage only the check finds.
bool hidesItsDamage(const QString &path)
{
    sqlite3 *db = nullptr;
    bool hidden = false;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt *format = nullptr;
        sqlite3_stmt *check = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM pack WHERE key = 'format'", -1, &format, nullptr);
        sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
        const auto text = [](sqlite3_stmt *stmt) {
            return stmt && sqlite3_step(stmt) == SQLITE_ROW
                       ? QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)))
                       : QByteArray();
        };
        hidden = text(format) == PackFormat::kFormat && text(check) != "ok";
        sqlite3_finalize(format);
        sqlite3_finalize(check);
    }
    sqlite3_close(db);
    return hidden;
}

} // namespace

class ResourceLibraryReplaceTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void nextOpeningSeesTheNewPack();
    void openLibraryKeepsAnswering();
    void damagedReplacementWithTheSameSizeAndTime();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    QList<QByteArray> m_editions; // the bytes of editions 0, 1, 2 …
};

void ResourceLibraryReplaceTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("font.pack"));
    m_editions.clear();
    for (int edition = 0; edition < 3; ++edition) {
        const QString path = m_dir->filePath(QStringLiteral("edition%1.pack").arg(edition));
        QVERIFY(writePack(path, edition));
        m_editions << readFile(path);
        QVERIFY(QFile::remove(path));
    }
    QVERIFY(writeFile(m_path, m_editions[0]));
}

// Each use after a replacement shows the new edition, however quickly the
// replacements follow each other.
void ResourceLibraryReplaceTest::nextOpeningSeesTheNewPack()
{
    LibrarySlot slot;
    for (int round = 0; round < 30; ++round) {
        const int edition = round % int(m_editions.size());
        QVERIFY(replaceByRename(m_path, m_editions[edition]));
        ResourceLibrary *library = slot.load(m_dir->path(), QStringLiteral("font"));
        QVERIFY2(library, qPrintable(QString::number(round)));
        QCOMPARE(library->info(QStringLiteral("title")), QStringLiteral("edition %1").arg(edition));
        QCOMPARE(colourOf(*library), colourOf(edition));
    }
}

// A library opened before the replacement still reads the file it opened,
// whole, until it is released: no mix of the two editions, no crash.
void ResourceLibraryReplaceTest::openLibraryKeepsAnswering()
{
    const auto before = ResourceLibrary::open(m_dir->path(), QStringLiteral("font"));
    QVERIFY(before);
    QCOMPARE(colourOf(*before), colourOf(0));
    QVERIFY(replaceByRename(m_path, m_editions[1]));
    const auto after = ResourceLibrary::open(m_dir->path(), QStringLiteral("font"));
    QVERIFY(after);

    QCOMPARE(before->info(QStringLiteral("title")), QStringLiteral("edition 0"));
    QCOMPARE(colourOf(*before), colourOf(0));
    QCOMPARE(after->info(QStringLiteral("title")), QStringLiteral("edition 1"));
    QCOMPARE(colourOf(*after), colourOf(1));
    for (int i = 0; i < 40; ++i) {
        const QString name = QStringLiteral("DATA%1").arg(i);
        QCOMPARE(before->data(name), noise(3000 + 89 * i, quint32(i)));
        QCOMPARE(after->data(name), noise(3000 + 89 * i, quint32(i)));
    }
}

// A damaged copy renamed over a pack that passed its check, with the same
// size and modification time (a copy that kept the time stamp), is checked
// again and does not open.
void ResourceLibraryReplaceTest::damagedReplacementWithTheSameSizeAndTime()
{
    QVERIFY(ResourceLibrary::open(m_dir->path(), QStringLiteral("font")));
    const QDateTime modified = QFileInfo(m_path).lastModified();

    // A page whose damage only the check finds: the pack still reads as one.
    QByteArray damaged;
    const qint64 pages = m_editions[0].size() / 4096;
    for (qint64 page = pages - 1; page > 0 && damaged.isEmpty(); --page) {
        QByteArray bytes = m_editions[0];
        bytes.replace(page * 4096, 4096, noise(4096, quint32(page)));
        const QString probe = m_dir->filePath(QStringLiteral("probe.pack"));
        QVERIFY(writeFile(probe, bytes));
        if (hidesItsDamage(probe))
            damaged = bytes;
    }
    QVERIFY(!damaged.isEmpty());

    QVERIFY(replaceByRename(m_path, damaged, modified));
    QCOMPARE(QFileInfo(m_path).lastModified(), modified);
    QCOMPARE(QFileInfo(m_path).size(), qint64(m_editions[0].size()));
    QVERIFY(!ResourceLibrary::open(m_dir->path(), QStringLiteral("font")));
}

QTEST_GUILESS_MAIN(ResourceLibraryReplaceTest)
#include "resource_library_replace_test.moc"

#include "platform/resources/resource_library.h"

#include "platform/program_data.h"
#include "platform/resources/pack_format.h"
#include "platform/sqlite_statement.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

// Nothing in a pack is near this size; a larger value is a broken or hostile file.
constexpr int kMaxValueBytes = 64 * 1024 * 1024;

constexpr QLatin1String kPackSuffix(".pack");

bool isBareNameChar(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'_' || c == u'-' || c == u'.';
}

// The file starts as an SQLite 3 database in rollback-journal mode. Reading
// a database in WAL mode would create "-wal" and "-shm" files beside it,
// even read-only, so such a file is not taken as a pack.
bool hasRollbackHeader(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(100);
    return header.size() == 100 && header.startsWith(QByteArray("SQLite format 3", 16)) &&
           header[18] == 1 && header[19] == 1;
}

bool isTable(sqlite3 *db, const char *name)
{
    SqliteStatement stmt(db, "SELECT type FROM sqlite_schema WHERE name = ?1");
    if (!stmt)
        return false;
    stmt.bind(1, QString::fromLatin1(name));
    const std::optional<QByteArray> type = stmt.firstColumn();
    return type && *type == "table";
}

bool hasPackSchema(sqlite3 *db)
{
    if (!isTable(db, "pack") || !isTable(db, "resource"))
        return false;
    // Preparing fails unless the columns exist.
    if (!SqliteStatement(db, "SELECT name, scale, data FROM resource WHERE 0"))
        return false;
    SqliteStatement format(db, "SELECT value FROM pack WHERE key = 'format'");
    if (!format)
        return false;
    const std::optional<QByteArray> value = format.firstColumn();
    return value && *value == PackFormat::kFormat;
}

// A pack shorter or longer than its header says was cut off or appended to.
bool hasItsFullLength(sqlite3 *db, qint64 fileSize)
{
    SqliteStatement count(db, "PRAGMA page_count");
    SqliteStatement size(db, "PRAGMA page_size");
    if (!count || !size || sqlite3_step(count.get()) != SQLITE_ROW ||
        sqlite3_step(size.get()) != SQLITE_ROW)
        return false;
    return sqlite3_column_int64(count.get(), 0) * sqlite3_column_int64(size.get(), 0) == fileSize;
}

// A damaged page inside a pack is found by PRAGMA quick_check.
bool passesQuickCheck(sqlite3 *db)
{
    SqliteStatement check(db, "PRAGMA quick_check");
    const std::optional<QByteArray> result = check ? check.firstColumn() : std::nullopt;
    return result && *result == "ok" && sqlite3_step(check.get()) == SQLITE_DONE;
}

// Whether the pack at path, opened as db when it had the stamp before, is
// sound: known to checks as it is, or found so now. The stamp is taken again
// after the opening and after the check, so a file replaced or changed on the
// way is neither skipped nor recorded.
bool isSound(sqlite3 *db, const QString &path, const PackChecks::Stamp &before, PackChecks *checks)
{
    if (!checks)
        return passesQuickCheck(db);
    if (checks->isVerified(before) && PackChecks::stampOf(path) == before)
        return true;
    if (!passesQuickCheck(db))
        return false;
    if (PackChecks::stampOf(path) == before)
        checks->markVerified(before);
    return true;
}

// The pack at path as a connection that has passed every check, or nullptr.
sqlite3 *openPack(const QString &path, const PackChecks::Stamp &stamp, PackChecks *checks)
{
    if (!hasRollbackHeader(path))
        return nullptr;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    // A pack is data, not code: no schema-defined functions, no huge values.
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kMaxValueBytes);
    if (hasPackSchema(db) && hasItsFullLength(db, stamp.size) && isSound(db, path, stamp, checks))
        return db;
    sqlite3_close(db);
    return nullptr;
}

} // namespace

ResourceLibrary::ResourceLibrary(sqlite3 *db, const QString &fileName)
    : m_db(db), m_fileName(fileName)
{
}

ResourceLibrary::~ResourceLibrary()
{
    sqlite3_close(m_db);
}

QString ResourceLibrary::packFileName(const QString &libraryName)
{
    QString name = libraryName;
    if (!std::all_of(name.cbegin(), name.cend(), isBareNameChar))
        return {};
    name = name.toLower();
    if (name.endsWith(QLatin1String(".dll")))
        name.chop(4);
    if (name.isEmpty() || name.startsWith(u'.'))
        return {};
    return name + kPackSuffix;
}

QString ResourceLibrary::packName(const QString &libraryName)
{
    const QString file = packFileName(libraryName);
    return file.isEmpty() ? file : file.chopped(kPackSuffix.size());
}

std::unique_ptr<ResourceLibrary>
ResourceLibrary::open(const QString &packsDir, const QString &libraryName, PackChecks *checks)
{
    const QString fileName = packFileName(libraryName);
    if (fileName.isEmpty() || packsDir.isEmpty())
        return nullptr;
    // An absolute path never reads as an SQLite "file:" URI.
    const QString path = QDir(packsDir).absoluteFilePath(fileName);
    // A pack replaced while it was being opened (a new file renamed over
    // it) is opened again: the opening may have met both files.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::optional<PackChecks::Stamp> stamp = PackChecks::stampOf(path);
        if (!stamp || !QFileInfo(path).isFile())
            return nullptr;
        if (sqlite3 *db = openPack(path, *stamp, checks))
            return std::unique_ptr<ResourceLibrary>(new ResourceLibrary(db, fileName));
        if (PackChecks::stampOf(path) == stamp)
            return nullptr;
    }
    return nullptr;
}

std::optional<QByteArray> ResourceLibrary::lookup(const QString &name, int scale) const
{
    SqliteStatement stmt(m_db, "SELECT data FROM resource WHERE name = ?1 AND scale = ?2");
    if (!stmt)
        return std::nullopt;
    stmt.bind(1, name);
    sqlite3_bind_int(stmt.get(), 2, scale);
    return stmt.firstColumn();
}

QByteArray ResourceLibrary::data(const QString &name, int scale) const
{
    std::optional<QByteArray> bytes = lookup(name, scale);
    if (!bytes && scale != 1)
        bytes = lookup(name, 1);
    return bytes.value_or(QByteArray());
}

QImage ResourceLibrary::picture(const QString &name, int scale) const
{
    const QByteArray png = data(name, scale);
    if (png.isEmpty())
        return {};
    return QImage::fromData(png, "PNG");
}

QString ResourceLibrary::info(const QString &key) const
{
    SqliteStatement stmt(m_db, "SELECT value FROM pack WHERE key = ?1");
    if (!stmt)
        return {};
    stmt.bind(1, key);
    return QString::fromUtf8(stmt.firstColumn().value_or(QByteArray()));
}

ResourceLibrary *LibrarySlot::load(const QString &packsDir, const QString &libraryName)
{
    m_library = ResourceLibrary::open(packsDir, libraryName, &m_checks);
    return m_library.get();
}

QString defaultPacksDir()
{
    return programDataDir(QStringLiteral("packs"));
}

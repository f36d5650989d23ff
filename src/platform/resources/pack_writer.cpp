#include "platform/resources/pack_format.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {
// Flushes a file or a directory to the disk; on failure errno says why.
bool syncToDisk(const QByteArray &path, int flags)
{
    const int fd = ::open(path.constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}
} // namespace

QByteArray PackFormat::encodePicture(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

PackWriter::~PackWriter()
{
    if (m_db) {
        sqlite3_close(m_db);
        QFile::remove(m_tempPath);
    }
}

bool PackWriter::fail()
{
    m_error = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
    return false;
}

bool PackWriter::exec(const char *sql)
{
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK || fail();
}

bool PackWriter::create(const QString &path, const QString &kind, const QString &title,
                        const QString &source)
{
    m_path = path;
    m_tempPath = path + QStringLiteral(".tmp");
    QFile::remove(m_tempPath);
    if (sqlite3_open_v2(m_tempPath.toUtf8().constData(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return fail();
    // A fixed page size and no journal keep the output identical from run to run.
    return exec("PRAGMA page_size = 4096; PRAGMA journal_mode = OFF; BEGIN;"
                "CREATE TABLE pack (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                "CREATE TABLE resource (name TEXT NOT NULL COLLATE NOCASE,"
                " scale INTEGER NOT NULL DEFAULT 1, data BLOB NOT NULL,"
                " PRIMARY KEY (name, scale));") &&
           setInfo(QStringLiteral("format"), QString::fromLatin1(PackFormat::kFormat)) &&
           setInfo(QStringLiteral("kind"), kind) && setInfo(QStringLiteral("title"), title) &&
           setInfo(QStringLiteral("source"), source);
}

bool PackWriter::setInfo(const QString &key, const QString &value)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO pack (key, value) VALUES (?1, ?2)", -1,
                           &stmt, nullptr) != SQLITE_OK)
        return fail();
    const QByteArray k = key.toUtf8();
    const QByteArray v = value.toUtf8();
    sqlite3_bind_text(stmt, 1, k.constData(), int(k.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    const bool ok = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_finalize(stmt);
    return ok || fail();
}

bool PackWriter::add(const QString &name, int scale, const QByteArray &data)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, "INSERT INTO resource (name, scale, data) VALUES (?1, ?2, ?3)", -1,
                           &stmt, nullptr) != SQLITE_OK)
        return fail();
    const QByteArray n = name.toUtf8();
    sqlite3_bind_text(stmt, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(stmt, 2, scale);
    sqlite3_bind_blob(stmt, 3, data.constData(), int(data.size()), SQLITE_TRANSIENT);
    const bool ok = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_finalize(stmt);
    return ok || fail();
}

bool PackWriter::commit()
{
    if (!exec("COMMIT; VACUUM;"))
        return false;
    sqlite3_close(m_db);
    m_db = nullptr;
    // The new pack is on the disk before its name is. rename(2) then puts it
    // in the place of the old one in one step: a reader finds the old pack or
    // the new one, never none, and one that has the old pack open keeps it.
    const QByteArray temp = QFile::encodeName(m_tempPath);
    if (!syncToDisk(temp, O_RDONLY) || ::rename(temp.constData(), QFile::encodeName(m_path)) != 0) {
        m_error = QStringLiteral("cannot put %1 in place: %2")
                      .arg(m_path, QString::fromLocal8Bit(std::strerror(errno)));
        QFile::remove(m_tempPath);
        return false;
    }
    // The new name itself is made durable with its directory.
    syncToDisk(QFile::encodeName(QFileInfo(m_path).absolutePath()), O_RDONLY | O_DIRECTORY);
    return true;
}

#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <sqlite3.h>

// A prepared SQLite statement, finalized however the call that made it ends.
// A statement that did not prepare is false; binding to it does nothing.
class SqliteStatement
{
public:
    SqliteStatement(sqlite3 *db, const char *sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
        }
    }
    ~SqliteStatement() { sqlite3_finalize(m_stmt); }
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    explicit operator bool() const { return m_stmt != nullptr; }
    sqlite3_stmt *get() const { return m_stmt; }

    // A null string binds SQL NULL.
    void bind(int index, const QString &text)
    {
        if (text.isNull()) {
            sqlite3_bind_null(m_stmt, index);
            return;
        }
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    void bind(int index, qint64 value) { sqlite3_bind_int64(m_stmt, index, value); }
    void bindNull(int index) { sqlite3_bind_null(m_stmt, index); }

    int step() { return sqlite3_step(m_stmt); }
    bool run() { return m_stmt && step() == SQLITE_DONE; }

    QString text(int column) const
    {
        const auto *chars = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        return chars ? QString::fromUtf8(chars, sqlite3_column_bytes(m_stmt, column)) : QString();
    }
    qint64 integer(int column) const { return sqlite3_column_int64(m_stmt, column); }
    bool isNull(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }

    // One row's first column as bytes; nullopt when there is no row or the read fails.
    std::optional<QByteArray> firstColumn()
    {
        if (sqlite3_step(m_stmt) != SQLITE_ROW)
            return std::nullopt;
        const void *blob = sqlite3_column_blob(m_stmt, 0);
        const int size = sqlite3_column_bytes(m_stmt, 0);
        if (sqlite3_errcode(sqlite3_db_handle(m_stmt)) == SQLITE_NOMEM)
            return std::nullopt;
        return size > 0 && blob ? QByteArray(static_cast<const char *>(blob), size) : QByteArray();
    }

private:
    sqlite3_stmt *m_stmt = nullptr;
};

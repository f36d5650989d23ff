#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <sqlite3.h>

// A second connection to a record, as an outside reader (the sqlite3 shell)
// has: for the tests, which check what is in the file, not what the program
// believes it wrote.
class ProgressDbReader
{
public:
    explicit ProgressDbReader(const QString &path)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE,
                            nullptr) != SQLITE_OK) {
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }
    ~ProgressDbReader() { sqlite3_close(m_db); }
    ProgressDbReader(const ProgressDbReader &) = delete;
    ProgressDbReader &operator=(const ProgressDbReader &) = delete;

    bool isOpen() const { return m_db != nullptr; }

    // Every row of a query, its columns joined by "|", NULL as "∅".
    QStringList rows(const char *sql) const
    {
        QStringList result;
        sqlite3_stmt *stmt = nullptr;
        if (!m_db || sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            result << QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(m_db));
            sqlite3_finalize(stmt);
            return result;
        }
        int code;
        while ((code = sqlite3_step(stmt)) == SQLITE_ROW) {
            QStringList columns;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c));
                columns << (text ? QString::fromUtf8(text) : QStringLiteral("∅"));
            }
            result << columns.join(u'|');
        }
        if (code != SQLITE_DONE)
            result << QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_finalize(stmt);
        return result;
    }
    QString value(const char *sql) const { return rows(sql).value(0); }
    bool exec(const char *sql) const
    {
        return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

private:
    sqlite3 *m_db = nullptr;
};

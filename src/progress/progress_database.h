#pragma once

#include "progress/progress_types.h"

#include <QString>
#include <memory>

struct sqlite3;

// The record's SQLite file, used from one thread at a time. It is kept in
// WAL mode, so the sqlite3 shell can read it while Miravel writes, with every
// commit synced to the disk (synchronous=FULL): an answer once committed
// survives a crash or a power cut. Each write is one transaction.
class ProgressDatabase
{
public:
    enum class Status
    {
        Opened,
        Damaged,      // an SQLite file that fails its check or is not a progress record
        NotADatabase, // a file that is not SQLite at all
        Unwritable,   // the directory or the file cannot be written
        Newer         // written by a newer Miravel: left untouched
    };
    struct OpenResult
    {
        std::unique_ptr<ProgressDatabase> database; // null unless Opened
        Status status = Status::Damaged;
        QString detail; // SQLite's or the system's words, for the message
    };

    ~ProgressDatabase();
    ProgressDatabase(const ProgressDatabase &) = delete;
    ProgressDatabase &operator=(const ProgressDatabase &) = delete;

    // Opens the file, creating it and its directory when missing, and
    // brings its schema up to the current version.
    static OpenResult open(const QString &path);
    // Opens a record that cannot be written (its folder or file read-only)
    // for reading only, when it is of this version: the file is not touched.
    static std::unique_ptr<ProgressDatabase> openForReading(const QString &path);

    // The whole record, oldest first; false when it cannot be read.
    bool load(ProgressHistory &history);

    bool insertSession(const SessionRecord &session);
    bool endSession(const SessionRecord &session);
    // A recognition answer or a drawing, by its test.
    bool insertAnswer(const AnswerRecord &answer);
    // Deletes every session and answer; the deleted pages are overwritten.
    bool forget();
    // The highest session id in the file, 0 when there is none.
    qint64 lastSessionId();

    // What SQLite said about the last failure.
    QString lastError() const;

private:
    explicit ProgressDatabase(sqlite3 *db) : m_db(db) {}
    bool exec(const char *sql);

    sqlite3 *m_db;
};

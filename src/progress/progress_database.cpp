/*
 * Opens, checks and upgrades the SQLite file of the practice record, and reads and writes its
 * sessions and answers. open() takes the file through its checks and migrations and hands out a
 * database only if they succeed; openForReading() accepts a file of the current schema and changes
 * nothing in it. A session is inserted at its start, its answers are added one by one, and
 * endSession() fills in the end. load() rebuilds the history in memory, sessions first, because an
 * answer's test and syllabary are taken from its session.
 */
#include "progress/progress_database.h"

#include "platform/sqlite_statement.h"
#include "progress/progress_schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>
#include <sqlite3.h>

namespace {

constexpr int kBusyTimeoutMs = 2000; // a reader in the sqlite3 shell holds a lock for a moment

QString timeText(const QDateTime &time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

// Text that cannot be parsed gives an invalid QDateTime, not an error, so one bad time does not
// stop load().
QDateTime parseTime(const QString &text)
{
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    return time.isValid() ? time.toUTC() : QDateTime();
}

// The first bytes of every SQLite 3 file.
bool hasSqliteHeader(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true; // unreadable: let SQLite report why
    if (file.size() == 0)
        return true; // SQLite takes an empty file as a new database
    // The 16 bytes are the 15 characters and the zero that ends the literal. A shorter file yields
    // fewer bytes and does not match.
    return file.read(16) == QByteArray("SQLite format 3", 16);
}

ProgressDatabase::Status statusOfError(int code)
{
    // Extended result codes carry the primary code in their low byte: SQLITE_READONLY_DIRECTORY,
    // 1544, is 6 * 256 + 8, and the mask leaves 8, SQLITE_READONLY.
    switch (code & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return ProgressDatabase::Status::Unwritable;
    case SQLITE_NOTADB:
        return ProgressDatabase::Status::NotADatabase;
    default:
        return ProgressDatabase::Status::Damaged;
    }
}

// Success is told by code alone: it is SQLITE_OK only if a row came. A query without a row leaves
// SQLITE_DONE there, which callers treat as a failure.
int singleInteger(sqlite3 *db, const char *sql, int *code)
{
    SqliteStatement stmt(db, sql);
    if (!stmt) {
        *code = sqlite3_extended_errcode(db);
        return -1;
    }
    *code = stmt.step();
    if (*code != SQLITE_ROW)
        return -1;
    *code = SQLITE_OK;
    return int(stmt.integer(0));
}

bool hasAnyTable(sqlite3 *db)
{
    SqliteStatement stmt(db, "SELECT 1 FROM sqlite_schema LIMIT 1");
    return stmt && stmt.step() == SQLITE_ROW;
}

QStringList splitMarks(const QString &text)
{
    // Splitting an empty string would give a list with one empty mark, as if one stroke had been
    // recorded.
    return text.isEmpty() ? QStringList() : text.split(u',');
}

// The five columns both kinds of answer begin with: the session, the
// question, when it was answered and the kana asked, in romaji and in kana.
void bindAsked(SqliteStatement &stmt, const AnswerRecord &a)
{
    // Both INSERT statements in insertAnswer() must keep these five parameters first and in this
    // order; their own columns start at 6.
    stmt.bind(1, a.sessionId);
    stmt.bind(2, qint64(a.question));
    stmt.bind(3, timeText(a.answeredAt));
    stmt.bind(4, a.asked);
    stmt.bind(5, ProgressNames::kana(a.asked, a.syllabary));
}

} // namespace

// sqlite3_close() does nothing on null, so an object made from a failed open can be destroyed too.
ProgressDatabase::~ProgressDatabase()
{
    sqlite3_close(m_db);
}

// Tells of the latest call on this connection, so it must be read before another statement runs.
QString ProgressDatabase::lastError() const
{
    return QString::fromUtf8(sqlite3_errmsg(m_db));
}

// Runs several statements separated by semicolons and stops at the first that fails.
bool ProgressDatabase::exec(const char *sql)
{
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The checks run from the least to the most invasive: the path and the file header before SQLite
// touches the file, then the version and the integrity, and only then the steps that write to it.
// result.database is set on success alone; otherwise status and detail tell why.
ProgressDatabase::OpenResult ProgressDatabase::open(const QString &path)
{
    OpenResult result;
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) {
        result.status = Status::Unwritable;
        result.detail = QStringLiteral("the folder cannot be made");
        return result;
    }
    if (info.exists() && !info.isFile()) {
        result.status = Status::NotADatabase;
        result.detail = QStringLiteral("not a file");
        return result;
    }
    if (!hasSqliteHeader(path)) {
        result.status = Status::NotADatabase;
        result.detail = QStringLiteral("not an SQLite file");
        return result;
    }

    sqlite3 *raw = nullptr;
    // SQLITE_OPEN_NOMUTEX leaves out the connection's own lock, so two threads must not use it at
    // the same time.
    const int opened =
        sqlite3_open_v2(QFile::encodeName(info.absoluteFilePath()).constData(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Takes ownership before the result is looked at, because SQLite usually returns a handle even
    // when opening fails, and that handle must be closed.
    std::unique_ptr<ProgressDatabase> db(new ProgressDatabase(raw));
    // raw is null only when SQLite had no memory for a handle; the message then comes from the
    // code itself. The lambda moves result away, so it is used only in a return statement.
    const auto fail = [&](int code) {
        result.status = statusOfError(code);
        result.detail = raw ? db->lastError() : QString::fromUtf8(sqlite3_errstr(code));
        return std::move(result);
    };
    if (opened != SQLITE_OK)
        return fail(opened);
    sqlite3_extended_result_codes(raw, 1);
    // The record is data, not code: no schema-defined functions or views that run them.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // Set before the first query, so that reading the version already waits for another program's
    // lock.
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);

    int code = SQLITE_OK;
    const int version = singleInteger(raw, "PRAGMA user_version", &code);
    if (code != SQLITE_OK)
        return fail(code);
    // Comes before the journal mode and the migrations, so a record with a newer schema is turned
    // away before those can alter it.
    if (version > ProgressSchema::kVersion) {
        result.status = Status::Newer;
        result.detail = QStringLiteral("version %1").arg(version);
        return result;
    }
    // A new database has version 0 and an empty schema. Version 0 with something in the schema is
    // some other program's database, and the migrations must not run on it.
    if (version == 0 && hasAnyTable(raw)) {
        result.status = Status::Damaged;
        result.detail = QStringLiteral("not a progress record");
        return result;
    }
    {
        // A sound file gives the single row "ok"; otherwise the first row describes a problem and
        // becomes the detail. The block ends the statement before the next step, since SQLite will
        // not switch to WAL while another statement is running.
        SqliteStatement check(raw, "PRAGMA quick_check");
        if (!check)
            return fail(sqlite3_extended_errcode(raw));
        const int stepped = check.step();
        if (stepped != SQLITE_ROW)
            return fail(stepped);
        if (check.text(0) != QLatin1String("ok")) {
            result.status = Status::Damaged;
            result.detail = check.text(0);
            return result;
        }
    }

    // WAL needs the -wal and -shm files beside the record: this is where an
    // unwritable folder or file shows.
    {
        SqliteStatement wal(raw, "PRAGMA journal_mode = WAL");
        if (!wal)
            return fail(sqlite3_extended_errcode(raw));
        const int stepped = wal.step();
        if (stepped != SQLITE_ROW)
            return fail(stepped);
        // SQLite answers with the mode now in force, so a refused switch can show as another name,
        // not as an error.
        if (wal.text(0).compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
            result.status = Status::Unwritable;
            result.detail = QStringLiteral("journal mode %1").arg(wal.text(0));
            return result;
        }
    }
    // Foreign keys are a setting of the connection, not of the file, and cannot be changed inside
    // a transaction, so this stands before the first BEGIN. With secure_delete, SQLite overwrites
    // deleted content with zeros, which forget() builds on.
    if (!db->exec("PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON;"
                  " PRAGMA secure_delete = ON;"))
        return fail(sqlite3_extended_errcode(raw));

    const QList<const char *> steps = ProgressSchema::migrations();
    // The step at index n leads from version n to n + 1. With kVersion 3, a file of version 1
    // would run steps 1 and 2, and a new file steps 0, 1 and 2.
    for (int from = version; from < ProgressSchema::kVersion; ++from) {
        // The new version number is committed together with its step. After a crash in between,
        // the file still has the old version and the old schema, and the step runs again at the
        // next open.
        const QByteArray setVersion = "PRAGMA user_version = " + QByteArray::number(from + 1);
        // Takes the write lock at once, so a lock held elsewhere shows here and not half-way
        // through a step.
        if (!db->exec("BEGIN IMMEDIATE"))
            return fail(sqlite3_extended_errcode(raw));
        if (!db->exec(steps.at(from)) || !db->exec(setVersion.constData()) || !db->exec("COMMIT")) {
            // Code and message are read before the ROLLBACK, which would replace them with its
            // own.
            const int failed = sqlite3_extended_errcode(raw);
            result.detail = db->lastError();
            db->exec("ROLLBACK");
            result.status = statusOfError(failed);
            return result;
        }
    }
    // The statement is only prepared, not run: SQLite looks up table and column names while
    // preparing, so a missing one shows without reading a row.
    if (!SqliteStatement(raw, ProgressSchema::kShapeCheck)) {
        result.status = Status::Damaged;
        result.detail = db->lastError();
        return result;
    }
    result.status = Status::Opened;
    result.database = std::move(db);
    return result;
}

// Gives null for a file that cannot be read or has another schema version. It neither creates nor
// migrates, so an older record has to go through open() first.
std::unique_ptr<ProgressDatabase> ProgressDatabase::openForReading(const QString &path)
{
    if (!QFileInfo(path).isFile() || !hasSqliteHeader(path))
        return nullptr;
    // Read-only first; where SQLite cannot make the WAL index beside the
    // file (the folder is read-only), as an immutable file: nothing can
    // write in that folder either. The path goes in as an encoded URI, so
    // no character of it is taken for a parameter.
    const QByteArray uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded();
    for (const char *query : {"?mode=ro", "?mode=ro&immutable=1"}) {
        sqlite3 *raw = nullptr;
        const int opened =
            sqlite3_open_v2((uri + query).constData(), &raw,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        std::unique_ptr<ProgressDatabase> db(new ProgressDatabase(raw));
        if (opened != SQLITE_OK)
            continue;
        sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        int code = SQLITE_OK;
        // Opening alone may succeed where reading does not, so this first read decides whether the
        // mode works or the next one is tried.
        const int version = singleInteger(raw, "PRAGMA user_version", &code);
        if (code != SQLITE_OK)
            continue;
        // Returns instead of trying the other mode, which would find the same version and tables.
        if (version != ProgressSchema::kVersion ||
            !SqliteStatement(raw, ProgressSchema::kShapeCheck))
            return nullptr;
        return db;
    }
    return nullptr;
}

// Clears history first. After a false return it may hold part of the record, so the caller must
// not take it as complete.
bool ProgressDatabase::load(ProgressHistory &history)
{
    history = ProgressHistory();
    SqliteStatement sessions(m_db, "SELECT id, started_at, test, syllabary, full_alphabet,"
                                   " question_count, timer_speed, audio_only, weak_kana, ended_at,"
                                   " outcome FROM session ORDER BY id");
    if (!sessions)
        return false;
    int code;
    while ((code = sessions.step()) == SQLITE_ROW) {
        const auto test = ProgressNames::parseTest(sessions.text(2));
        const auto syllabary = ProgressNames::parseSyllabary(sessions.text(3));
        if (!test || !syllabary)
            continue; // written by hand: not one of ours
        SessionRecord s;
        s.id = sessions.integer(0);
        s.startedAt = parseTime(sessions.text(1));
        s.info.test = *test;
        s.info.syllabary = *syllabary;
        s.info.fullAlphabet = sessions.integer(4) != 0;
        s.info.questionCount = int(sessions.integer(5));
        s.info.timerSpeed = sessions.isNull(6) ? 0 : int(sessions.integer(6));
        s.info.audioOnly = sessions.integer(7) != 0;
        s.info.weakKana = sessions.integer(8) != 0;
        s.endedAt = parseTime(sessions.text(9));
        s.outcome = ProgressNames::parseOutcome(sessions.text(10));
        history.sessions.append(s);
    }
    // The loop also ends on an error; only SQLITE_DONE means that the last row was reached.
    if (code != SQLITE_DONE)
        return false;

    // Both tables are brought to the same ten columns, with NULL where one has no such value.
    // ORDER BY counts columns from 1, while the reads below count from 0: it sorts by session,
    // then question, then row id, which settles two rows with the same question.
    SqliteStatement answers(
        m_db, "SELECT session_id, question, answered_at, asked, clicked, right, answer_ms,"
              " NULL, NULL, id FROM answer"
              " UNION ALL SELECT session_id, question, answered_at, asked, NULL, NULL,"
              " drawing_ms, verdict, stroke_marks, id FROM drawing"
              " ORDER BY 1, 2, 10");
    if (!answers)
        return false;
    while ((code = answers.step()) == SQLITE_ROW) {
        const SessionRecord *session = history.session(answers.integer(0));
        // Covers the sessions passed over above: their answers are left out with them.
        if (!session)
            continue;
        AnswerRecord a;
        a.sessionId = session->id;
        a.test = session->info.test;
        a.syllabary = session->info.syllabary;
        a.question = int(answers.integer(1));
        a.answeredAt = parseTime(answers.text(2));
        a.asked = answers.text(3);
        a.ms = int(answers.integer(6));
        if (a.test == TestKind::Recognition) {
            if (!answers.isNull(7))
                continue; // a drawing row in a recognition session
            a.clicked = answers.text(4);
            // A missing click is how insertAnswer() records a time-out.
            a.timedOut = answers.isNull(4);
            a.right = answers.integer(5) != 0;
        } else {
            const auto verdict = ProgressNames::parseVerdict(answers.text(7));
            if (!verdict)
                continue;
            a.verdict = *verdict;
            a.strokeMarks = splitMarks(answers.text(8));
            // A drawing that was only shown keeps right empty, so it counts neither way; of the
            // others, every verdict but Fail is right.
            if (a.verdict != DrawingVerdict::Shown)
                a.right = a.verdict != DrawingVerdict::Fail;
        }
        history.answers.append(a);
    }
    return code == SQLITE_DONE;
}

// The id comes from the caller, not from SQLite. ended_at and outcome are not written until
// endSession(), so a session cut short has no end.
bool ProgressDatabase::insertSession(const SessionRecord &session)
{
    SqliteStatement stmt(m_db,
                         "INSERT INTO session (id, started_at, test, syllabary, full_alphabet,"
                         " question_count, timer_speed, audio_only, weak_kana)"
                         " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    if (!stmt)
        return false;
    stmt.bind(1, session.id);
    stmt.bind(2, timeText(session.startedAt));
    stmt.bind(3, ProgressNames::test(session.info.test));
    stmt.bind(4, ProgressNames::syllabary(session.info.syllabary));
    stmt.bind(5, qint64(session.info.fullAlphabet));
    stmt.bind(6, qint64(session.info.questionCount));
    // No timer is stored as null, which load() turns back into 0.
    if (session.info.timerSpeed > 0)
        stmt.bind(7, qint64(session.info.timerSpeed));
    else
        stmt.bindNull(7);
    stmt.bind(8, qint64(session.info.audioOnly));
    stmt.bind(9, qint64(session.info.weakKana));
    return stmt.run();
}

bool ProgressDatabase::endSession(const SessionRecord &session)
{
    SqliteStatement stmt(m_db, "UPDATE session SET ended_at = ?2, outcome = ?3 WHERE id = ?1");
    if (!stmt)
        return false;
    stmt.bind(1, session.id);
    stmt.bind(2, timeText(session.endedAt));
    stmt.bind(3, ProgressNames::outcome(session.outcome));
    return stmt.run();
}

bool ProgressDatabase::insertAnswer(const AnswerRecord &a)
{
    // The test decides the table. load() relies on this: it passes over a drawing row that belongs
    // to a recognition session.
    if (a.test == TestKind::Drawing) {
        SqliteStatement stmt(m_db, "INSERT INTO drawing (session_id, question, answered_at, asked,"
                                   " asked_kana, verdict, stroke_marks, drawing_ms)"
                                   " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
        if (!stmt)
            return false;
        bindAsked(stmt, a);
        stmt.bind(6, ProgressNames::verdict(a.verdict));
        // A drawing that was only shown stores no marks. Otherwise they are joined with commas,
        // which splitMarks() undoes.
        if (a.verdict == DrawingVerdict::Shown)
            stmt.bindNull(7);
        else
            stmt.bind(7, a.strokeMarks.join(u','));
        stmt.bind(8, qint64(a.ms));
        return stmt.run();
    }
    SqliteStatement stmt(m_db, "INSERT INTO answer (session_id, question, answered_at, asked,"
                               " asked_kana, clicked, clicked_kana, right, answer_ms)"
                               " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    if (!stmt)
        return false;
    bindAsked(stmt, a);
    // Both columns are null on a time-out; load() knows it by the first.
    if (a.timedOut) {
        stmt.bindNull(6);
        stmt.bindNull(7);
    } else {
        stmt.bind(6, a.clicked);
        stmt.bind(7, ProgressNames::kana(a.clicked, a.syllabary));
    }
    stmt.bind(8, qint64(a.right.value_or(false)));
    stmt.bind(9, qint64(a.ms));
    return stmt.run();
}

bool ProgressDatabase::forget()
{
    if (!exec("BEGIN IMMEDIATE"))
        return false;
    // Drawings and answers go before the sessions they point to, as foreign keys are enforced. The
    // transaction makes it all or nothing: if a delete or the commit fails, the whole record is
    // kept.
    if (!exec("DELETE FROM drawing; DELETE FROM answer; DELETE FROM session;") || !exec("COMMIT")) {
        exec("ROLLBACK");
        return false;
    }
    // The WAL still holds the deleted rows until it is checkpointed.
    exec("PRAGMA wal_checkpoint(TRUNCATE)");
    // The deletion is already committed here, so the answer does not depend on the checkpoint.
    return true;
}

qint64 ProgressDatabase::lastSessionId()
{
    // max() over an empty table is null, which coalesce() turns into 0. Ids 3 and 7 give 7; a
    // failed query gives 0 as well.
    SqliteStatement stmt(m_db, "SELECT coalesce(max(id), 0) FROM session");
    return stmt && stmt.step() == SQLITE_ROW ? stmt.integer(0) : 0;
}

/*
 * Keeps the answers of the tests in memory and passes them on to the database file. Opening loads
 * the file into m_memory and hands the database to a ProgressWriter; from then on a session or
 * answer goes into memory first and is then posted as a closure for the writer to run. m_state
 * decides whether post() passes a write on or drops it, so the recording methods work the same
 * without a usable file. Messages for the learner go through report(), which holds them back
 * during a test.
 */
#include "progress/progress_store.h"

#include "progress/progress_csv.h"
#include "progress/progress_database.h"
#include "progress/progress_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

ProgressStore::ProgressStore(const QString &directory, WallClock clock)
    : m_directory(directory),
      m_path(QDir(directory).absoluteFilePath(QString::fromLatin1(ProgressLocation::kFileName))),
      m_clock(std::move(clock))
{
}

ProgressStore::~ProgressStore()
{
    // The writer ends first, while the other members and the QObject that its failure callback
    // refers to still exist.
    m_writer.reset();
}

QDateTime ProgressStore::now() const
{
    return m_clock ? m_clock().toUTC() : QDateTime::currentDateTimeUtc();
}

// Takes effect once: each way through openFile() leaves Closed, so a failed opening is not tried
// again in this run.
void ProgressStore::open()
{
    if (m_state != State::Closed)
        return;
    openFile();
}

void ProgressStore::openFile()
{
    ProgressDatabase::OpenResult opened = ProgressDatabase::open(m_path);
    QString aside;
    if ((opened.status == ProgressDatabase::Status::Damaged ||
         opened.status == ProgressDatabase::Status::NotADatabase) &&
        QFileInfo(m_path).isFile()) {
        // Nothing in it can be used; kept for whoever wants to look, a new record in its place.
        if (setAside()) {
            aside = m_setAsidePath;
            opened = ProgressDatabase::open(m_path);
        }
    }

    ProgressHistory loaded;
    if (opened.status == ProgressDatabase::Status::Opened && !opened.database->load(loaded)) {
        opened.status = ProgressDatabase::Status::Damaged;
        // Fetched before the reset below, which destroys the database that is asked for it.
        opened.detail = opened.database->lastError();
        opened.database.reset();
    }

    if (opened.status == ProgressDatabase::Status::Opened) {
        m_memory.reset(loaded, opened.database->lastSessionId());
        m_state = State::Recording;
        m_writer = std::make_unique<ProgressWriter>(
            std::move(opened.database), [this](const QString &error) {
                // Queued so that writeFailed() runs on the store's own thread, where m_writeFailed
                // and the messages are used, and not on the writer's.
                QMetaObject::invokeMethod(
                    this, [this, error] { writeFailed(error); }, Qt::QueuedConnection);
            });
        if (!aside.isEmpty())
            report(tr("Your progress record could not be read, so it has been put aside as "
                      "\"%1\". Miravel has started a new record.")
                       .arg(QDir::toNativeSeparators(aside)));
        return;
    }

    m_state = State::NotRecording;
    const QString file = QDir::toNativeSeparators(m_path);
    if (opened.status == ProgressDatabase::Status::Unwritable) {
        // A record in a read-only folder, say one kept on another disk, is
        // still the learner's: shown as it is, with nothing added to it.
        if (const std::unique_ptr<ProgressDatabase> reader =
                ProgressDatabase::openForReading(m_path)) {
            // The list is still empty at this point: with an Unwritable status the load further up
            // was skipped.
            if (reader->load(loaded)) {
                m_memory.reset(loaded, reader->lastSessionId());
                m_state = State::ReadOnly;
                report(tr("Your progress record \"%1\" cannot be written (%2). It is shown as "
                          "it is, but this run's answers are not recorded.")
                           .arg(file, opened.detail));
                return;
            }
        }
    }
    switch (opened.status) {
    case ProgressDatabase::Status::Newer:
        report(tr("Your progress record \"%1\" was made by a newer version of Miravel and is left "
                  "as it is. The tests run on, but their answers are not recorded.")
                   .arg(file));
        break;
    case ProgressDatabase::Status::Unwritable:
        report(tr("Your progress record \"%1\" cannot be written (%2). The tests run on, but "
                  "their answers are not recorded.")
                   .arg(file, opened.detail));
        break;
    default:
        report(tr("Your progress record \"%1\" could not be read (%2). The tests run on, but "
                  "their answers are not recorded.")
                   .arg(file, opened.detail));
        break;
    }
}

// Renames the record, with its -wal and -shm files, to
// progress-damaged-<date>-<time>.db beside it.
bool ProgressStore::setAside()
{
    const QString stamp = now().toLocalTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QDir dir(m_directory);
    QString target;
    // The first name tried has no number, the second ends in -2, and so on. A leftover -wal file
    // also rules a name out, since SQLite would take it for part of the renamed database.
    for (int n = 1;; ++n) {
        const QString suffix = n == 1 ? QString() : QStringLiteral("-%1").arg(n);
        target =
            dir.absoluteFilePath(QStringLiteral("progress-damaged-%1%2.db").arg(stamp, suffix));
        if (!QFileInfo::exists(target) && !QFileInfo::exists(target + QLatin1String("-wal")))
            break;
    }
    // The main file goes first: if it cannot be renamed, its companions stay beside it.
    if (!QFile::rename(m_path, target))
        return false;
    // SQLite finds these files by name. Left behind, they would lie beside the new progress.db and
    // be lost to the old record.
    for (const char *extra : {"-wal", "-shm"}) {
        const QString from = m_path + QLatin1String(extra);
        if (QFileInfo::exists(from))
            QFile::rename(from, target + QLatin1String(extra));
    }
    m_setAsidePath = target;
    return true;
}

// The first message wins: once one has been told or is waiting, later ones are dropped.
void ProgressStore::report(const QString &text)
{
    if (m_reported || !m_pendingMessage.isEmpty())
        return;
    // Never in the middle of a test: the message waits for its end.
    if (m_starting || m_memory.hasOpenSession()) {
        m_pendingMessage = text;
        return;
    }
    m_reported = true;
    emit problem(text);
}

void ProgressStore::writeFailed(const QString &error)
{
    if (m_state != State::Recording || m_writeFailed)
        return;
    m_writeFailed = true;
    report(tr("Your progress record \"%1\" could not be written (%2). Miravel keeps your "
              "answers and writes them as soon as it can: at your next answer, at the end of "
              "a test, or when it closes.")
               .arg(QDir::toNativeSeparators(m_path), error));
}

// Drops the write unless the store is recording, so callers need not check the state themselves.
void ProgressStore::post(std::function<bool(ProgressDatabase &)> write)
{
    if (m_state == State::Recording && m_writer)
        m_writer->post(std::move(write));
}

// The writes that failed go first, in their order, before what comes next.
void ProgressStore::retryWrites()
{
    if (m_writer)
        m_writer->retry();
}

bool ProgressStore::hasUnwrittenAnswers() const
{
    // The pending count alone would not do, as a write just posted also waits for a moment.
    return m_writeFailed && m_writer && m_writer->pending() > 0;
}

void ProgressStore::flush()
{
    if (m_writer)
        m_writer->flush();
}

void ProgressStore::beginSession(const SessionInfo &session)
{
    // No session is open yet while the file is being opened, so this flag is what makes report()
    // hold its message back.
    m_starting = true;
    open();
    m_starting = false;
    if (m_memory.hasOpenSession())
        endSession(SessionOutcome::Stopped);
    const SessionRecord record = m_memory.begin(session, now());
    // Posted ahead of the session's answers, whose rows refer to it by id. The record is copied,
    // as the closure runs later on the writer thread.
    post([record](ProgressDatabase &db) { return db.insertSession(record); });
}

void ProgressStore::recordRecognitionAnswer(const RecognitionAnswer &answer)
{
    retryWrites();
    // An answer that m_memory does not accept gives no record, and then nothing is written.
    if (const std::optional<AnswerRecord> kept = m_memory.add(answer, now()))
        post([a = *kept](ProgressDatabase &db) { return db.insertAnswer(a); });
}

void ProgressStore::recordDrawing(const DrawingAnswer &answer)
{
    retryWrites();
    if (const std::optional<AnswerRecord> kept = m_memory.add(answer, now()))
        post([a = *kept](ProgressDatabase &db) { return db.insertAnswer(a); });
}

void ProgressStore::endSession(SessionOutcome outcome)
{
    // The session must be closed in memory before report() is called below, which would otherwise
    // put the message back to wait.
    const std::optional<SessionRecord> ended = m_memory.end(outcome, now());
    if (!ended)
        return;
    retryWrites();
    post([s = *ended](ProgressDatabase &db) { return db.endSession(s); });
    if (!m_pendingMessage.isEmpty()) {
        const QString text = m_pendingMessage;
        // Cleared before report(), which drops its text while a message is pending.
        m_pendingMessage.clear();
        report(text);
    }
    emit changed();
}

void ProgressStore::forget()
{
    // Opened first, as without a writer the file would keep its answers.
    open();
    m_memory.reset(ProgressHistory(), 0);
    post([](ProgressDatabase &db) { return db.forget(); });
    emit changed();
}

bool ProgressStore::exportCsv(const QString &path, QString *error) const
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failure
    // leaves an earlier export as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(ProgressCsv::write(m_memory.history(), localNow())) < 0 || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

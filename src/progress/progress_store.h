#pragma once

#include "progress/progress_location.h"
#include "progress/progress_memory.h"
#include "progress/progress_recorder.h"

#include <QObject>
#include <functional>
#include <memory>

class ProgressDatabase;
class ProgressWriter;

// The program's progress record: the answers of every test, kept in memory
// for the statistics and written to progress.db as each is judged, one
// transaction per answer, on a writer thread. A record that cannot be kept
// (damaged, not a database, an unwritable folder, a newer version's file) is
// told once, by problem(); the tests run on, and this run's answers stay in
// memory only. A damaged file is set aside under a dated name and a new
// record started in its place; a record in a read-only folder is read and
// shown as it is. An answer that cannot be written (a full disk, the file
// locked) stays queued and is tried again at the next answer and at the end
// of the test.
class ProgressStore : public QObject, public ProgressRecorder
{
    Q_OBJECT
public:
    using WallClock = std::function<QDateTime()>;

    // directory: where progress.db lives; clock: the date and time of sessions
    // and answers (the system's UTC time when empty).
    explicit ProgressStore(const QString &directory = ProgressLocation::defaultDirectory(),
                           WallClock clock = {});
    // Finishes every write still queued.
    ~ProgressStore() override;

    // Opens the record, once: the program calls it when its window is up;
    // every other call opens it first when needed.
    void open();
    bool isRecording() const { return m_state == State::Recording; }
    // The file's answers are shown, but none is added to it.
    bool isReadOnly() const { return m_state == State::ReadOnly; }
    // Answers wait in memory for the file to take them again.
    bool hasUnwrittenAnswers() const;
    QString path() const { return m_path; }
    // Where a damaged record was put; empty when none was.
    QString setAsidePath() const { return m_setAsidePath; }

    // ProgressRecorder.
    void beginSession(const SessionInfo &session) override;
    void recordRecognitionAnswer(const RecognitionAnswer &answer) override;
    void recordDrawing(const DrawingAnswer &answer) override;
    void endSession(SessionOutcome outcome) override;
    const ProgressHistory &history() const override { return m_memory.history(); }
    QDateTime localNow() const override { return now().toLocalTime(); }

    // Writes the whole record as CSV; false with the reason when it cannot.
    bool exportCsv(const QString &path, QString *error) const;
    // Empties the record, in memory and in the file.
    void forget();
    // Returns once every write queued so far is in the file.
    void flush();

signals:
    // The record has changed as a whole: a session ended, or it was forgotten.
    void changed();
    // What the learner is to be told about the record, once a run and never
    // in the middle of a test: the window that owns the record shows it.
    void problem(const QString &message);

private:
    enum class State
    {
        Closed,
        Recording,
        ReadOnly,
        NotRecording
    };

    void openFile();
    bool setAside();
    void post(std::function<bool(ProgressDatabase &)> write);
    void retryWrites();
    void writeFailed(const QString &error);
    void report(const QString &text);
    QDateTime now() const;

    QString m_directory;
    QString m_path;
    QString m_setAsidePath;
    WallClock m_clock;
    State m_state = State::Closed;
    ProgressMemory m_memory;
    bool m_reported = false;    // the one message has been told
    bool m_writeFailed = false; // a write has failed this run
    bool m_starting = false;    // a test is starting: a message waits for its end
    QString m_pendingMessage;   // waits for the end of the session under way
    std::unique_ptr<ProgressWriter> m_writer;
};

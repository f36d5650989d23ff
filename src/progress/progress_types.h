#pragma once

#include "catalogue/kana_catalogue.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What the progress record holds: test sessions and the answers given in
// them. A kana is named by its romaji in the test list ("KA", "SHI") and the
// syllabary of its session.

enum class TestKind
{
    Recognition, // reading: pick the kana named by its romaji
    Drawing      // writing: draw the kana named by its romaji
};

// How a test run was set up when it started.
struct SessionInfo
{
    TestKind test = TestKind::Recognition;
    Syllabary syllabary = Syllabary::Hiragana;
    bool fullAlphabet = false;
    int questionCount = 0; // kana in the test
    int timerSpeed = 0;    // seconds on the speed slider; 0 when the timer is off
    bool audioOnly = false;
    bool weakKana = false; // "Practise Weak Kana" chose the kana

    bool operator==(const SessionInfo &) const = default;
};

// One judged question of the recognition test.
struct RecognitionAnswer
{
    int question = 0; // 1 … questions in the test
    QString asked;    // romaji of the kana asked for
    QString clicked;  // romaji on the cell clicked; empty for a time-out
    bool right = false;
    int answerMs = 0; // from the question being put to the click or the time-out

    bool timedOut() const { return clicked.isEmpty(); }
    bool operator==(const RecognitionAnswer &) const = default;
};

// The stroke check's overall verdict on a drawing; Shown when it was not graded.
enum class DrawingVerdict
{
    Shown,
    Pass,
    PassWithNotes,
    Fail
};

// One kana of the drawing test, from its naming to its reveal.
struct DrawingAnswer
{
    int question = 0;
    QString asked;
    DrawingVerdict verdict = DrawingVerdict::Shown;
    QStringList strokeMarks; // one mark per model stroke ("right", "reversed" …); empty when shown
    int drawingMs = 0;       // from the kana being named to its answer being revealed

    bool operator==(const DrawingAnswer &) const = default;
};

enum class SessionOutcome
{
    Running,   // not ended yet, or the program ended first
    Completed, // every question was asked
    Stopped    // stopped or closed part-way
};

struct SessionRecord
{
    qint64 id = 0;
    SessionInfo info;
    QDateTime startedAt; // UTC
    QDateTime endedAt;   // null while running
    SessionOutcome outcome = SessionOutcome::Running;
};

// One answer of either test as the record keeps it, with its session's test
// and syllabary. For a drawing, clicked is empty and right holds the verdict
// (nullopt when the drawing was only shown).
struct AnswerRecord
{
    qint64 sessionId = 0;
    TestKind test = TestKind::Recognition;
    Syllabary syllabary = Syllabary::Hiragana;
    int question = 0;
    QDateTime answeredAt; // UTC
    QString asked;
    QString clicked;
    bool timedOut = false;
    std::optional<bool> right;
    int ms = 0;
    DrawingVerdict verdict = DrawingVerdict::Shown;
    QStringList strokeMarks;
};

// The whole record, oldest first.
struct ProgressHistory
{
    QList<SessionRecord> sessions;
    QList<AnswerRecord> answers;

    bool isEmpty() const { return sessions.isEmpty() && answers.isEmpty(); }
    const SessionRecord *session(qint64 id) const;
};

namespace ProgressNames {
// The words the record stores and exports.
QString test(TestKind test);
QString syllabary(Syllabary syllabary);
QString verdict(DrawingVerdict verdict);
QString outcome(SessionOutcome outcome);
std::optional<TestKind> parseTest(const QString &text);
std::optional<Syllabary> parseSyllabary(const QString &text);
std::optional<DrawingVerdict> parseVerdict(const QString &text);
SessionOutcome parseOutcome(const QString &text);

// The kana of a test-list romaji ("KA" → "か" or "カ"); empty for an unknown romaji.
QString kana(const QString &romaji, Syllabary syllabary);
// The grid cell (1 … 80) of a test-list romaji; 0 for an unknown romaji.
int gridCell(const QString &romaji);
// The test-list romaji, list numbers 1 … 71.
QStringList testList(int poolSize);
} // namespace ProgressNames

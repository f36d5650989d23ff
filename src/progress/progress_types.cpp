/*
 * Turns the enums of the progress record into the words it stores and exports, and those words
 * back into enums. The parse functions compare against the writing functions, so each word is
 * spelled in one place. Romaji lookups share one table, built from the kana catalogue on first
 * use.
 */
#include "progress/progress_types.h"

#include "catalogue/resource_names.h"

#include <QHash>

// Searches from the front and returns null for an unknown id. The pointer leads into the sessions
// list, so it must not be kept across a change to that list.
const SessionRecord *ProgressHistory::session(qint64 id) const
{
    for (const SessionRecord &s : sessions) {
        if (s.id == id)
            return &s;
    }
    return nullptr;
}

namespace ProgressNames {

QString test(TestKind test)
{
    return test == TestKind::Recognition ? QStringLiteral("recognition")
                                         : QStringLiteral("drawing");
}

QString syllabary(Syllabary syllabary)
{
    return syllabary == Syllabary::Hiragana ? QStringLiteral("hiragana")
                                            : QStringLiteral("katakana");
}

QString verdict(DrawingVerdict verdict)
{
    switch (verdict) {
    case DrawingVerdict::Pass:
        return QStringLiteral("pass");
    case DrawingVerdict::PassWithNotes:
        return QStringLiteral("pass with notes");
    case DrawingVerdict::Fail:
        return QStringLiteral("fail");
    // Shown leaves the switch for the return at the end, which also gives any value outside the
    // enum a word.
    case DrawingVerdict::Shown:
        break;
    }
    return QStringLiteral("shown");
}

QString outcome(SessionOutcome outcome)
{
    switch (outcome) {
    case SessionOutcome::Completed:
        return QStringLiteral("completed");
    case SessionOutcome::Stopped:
        return QStringLiteral("stopped");
    case SessionOutcome::Running:
        break;
    }
    // A running session has no word, only a null text.
    return QString();
}

// The match is exact, including case: "drawing" is found, while "Drawing" gives nullopt.
std::optional<TestKind> parseTest(const QString &text)
{
    for (TestKind kind : {TestKind::Recognition, TestKind::Drawing}) {
        if (text == test(kind))
            return kind;
    }
    return std::nullopt;
}

std::optional<Syllabary> parseSyllabary(const QString &text)
{
    for (Syllabary s : {Syllabary::Hiragana, Syllabary::Katakana}) {
        if (text == syllabary(s))
            return s;
    }
    return std::nullopt;
}

std::optional<DrawingVerdict> parseVerdict(const QString &text)
{
    for (DrawingVerdict v : {DrawingVerdict::Shown, DrawingVerdict::Pass,
                             DrawingVerdict::PassWithNotes, DrawingVerdict::Fail}) {
        if (text == verdict(v))
            return v;
    }
    return std::nullopt;
}

SessionOutcome parseOutcome(const QString &text)
{
    for (SessionOutcome o : {SessionOutcome::Completed, SessionOutcome::Stopped}) {
        if (text == outcome(o))
            return o;
    }
    // Empty and unknown texts both become Running, so unlike the other parsers this one cannot
    // report a bad word.
    return SessionOutcome::Running;
}

namespace {
// Test-list romaji → grid cell, built once.
const QHash<QString, int> &cellOfRomaji()
{
    // A static local is initialised once, even when several threads make the first call together.
    static const QHash<QString, int> cells = [] {
        QHash<QString, int> map;
        for (int list = 1; list <= KanaCatalogue::kSyllables; ++list)
            map.insert(ResourceNames::text(KanaCatalogue::testRomaji(list)),
                       KanaCatalogue::cellOfListNumber(list));
        return map;
    }();
    return cells;
}
} // namespace

QString kana(const QString &romaji, Syllabary syllabary)
{
    const int cell = cellOfRomaji().value(romaji);
    // A romaji missing from the table gives the default value 0, which is no grid cell and so must
    // not reach the catalogue.
    return cell > 0 ? ResourceNames::text(KanaCatalogue::kana(cell, syllabary)) : QString();
}

int gridCell(const QString &romaji)
{
    return cellOfRomaji().value(romaji);
}

QStringList testList(int poolSize)
{
    QStringList list;
    // The pool size is capped at kSyllables; 0 or a negative size gives an empty list.
    for (int number = 1; number <= poolSize && number <= KanaCatalogue::kSyllables; ++number)
        list << ResourceNames::text(KanaCatalogue::testRomaji(number));
    return list;
}

} // namespace ProgressNames

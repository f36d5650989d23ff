#pragma once

#include "progress/progress_types.h"

#include <QStringList>

// Records of answers on given days, for the memory model's tests. Each word
// is one answer, in its own session, "day:romaji:outcome[@HH:MM]":
//   "0:KA:right"  read right on day 0 (2 March 2026, UTC) in 1000 ms
//   "0:KA:slow"   read right in 5000 ms
//   "0:KA:wrong", "0:KA:timeout"
//   "0:KA:pass", "0:KA:notes", "0:KA:fail", "0:KA:shown"  drawings
// Without a time, the answers of a day are a minute apart from 09:00.
namespace DatedRecords {

inline const QDateTime kDayZero(QDate(2026, 3, 2), QTime(0, 0), Qt::UTC);

inline QDateTime at(int day, QTime time = QTime(12, 0), QDate dayZero = kDayZero.date())
{
    return QDateTime(dayZero.addDays(day), time, Qt::UTC);
}

// dayZero: the date of day 0.
inline ProgressHistory make(const QString &spec, Syllabary syllabary = Syllabary::Hiragana,
                            QDate dayZero = kDayZero.date())
{
    ProgressHistory history;
    QHash<int, int> minutesUsed;
    for (const QString &word : spec.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = word.section(u'@', 0, 0).split(u':');
        const int day = parts.value(0).toInt();
        const QString outcome = parts.value(2);
        QTime time = QTime::fromString(word.section(u'@', 1, 1), QStringLiteral("HH:mm"));
        if (!time.isValid())
            time = QTime(9, 0).addSecs(60 * minutesUsed[day]++);

        SessionRecord session;
        session.id = history.sessions.size() + 1;
        session.info.syllabary = syllabary;
        session.info.test = QStringList{"right", "slow", "wrong", "timeout"}.contains(outcome)
                                ? TestKind::Recognition
                                : TestKind::Drawing;
        session.startedAt = at(day, time, dayZero);
        session.endedAt = session.startedAt;
        session.outcome = SessionOutcome::Completed;
        history.sessions.append(session);

        AnswerRecord a;
        a.sessionId = session.id;
        a.test = session.info.test;
        a.syllabary = syllabary;
        a.question = 1;
        a.answeredAt = session.startedAt;
        a.asked = parts.value(1);
        if (a.test == TestKind::Recognition) {
            a.timedOut = outcome == QLatin1String("timeout");
            a.clicked = a.timedOut                          ? QString()
                        : outcome == QLatin1String("wrong") ? QStringLiteral("WA")
                                                            : a.asked;
            a.right = a.clicked == a.asked;
            a.ms = outcome == QLatin1String("slow") ? 5000 : 1000;
        } else {
            a.verdict = outcome == QLatin1String("pass")    ? DrawingVerdict::Pass
                        : outcome == QLatin1String("notes") ? DrawingVerdict::PassWithNotes
                        : outcome == QLatin1String("fail")  ? DrawingVerdict::Fail
                                                            : DrawingVerdict::Shown;
            if (a.verdict != DrawingVerdict::Shown)
                a.right = a.verdict != DrawingVerdict::Fail;
            a.ms = 4000;
        }
        history.answers.append(a);
    }
    return history;
}

// The same outcome for each kana on one day: "0:%1:right" over {"A", "I"}.
inline QString each(const QStringList &kana, const QString &pattern)
{
    QStringList words;
    for (const QString &romaji : kana)
        words << pattern.arg(romaji);
    return words.join(u' ');
}

// A record of the 46 base kana of one test, for the test windows'
// "Practise Weak Kana" on 1 January 2026 (the recording record's time 0):
// 5 kana due (missed or read right from 27 to 30 December), 15 known (read
// right on 27 and 30 December, due on 13 January), the other 26 never asked.
struct DueRecord
{
    ProgressHistory history;
    QStringList dueInOrder; // the least likely recalled first
    QStringList known, fresh, all;
};

inline DueRecord dueRecord(TestKind test, Syllabary syllabary = Syllabary::Hiragana)
{
    const bool reading = test == TestKind::Recognition;
    const QString ok = reading ? QStringLiteral("right") : QStringLiteral("pass");
    const QString bad = reading ? QStringLiteral("wrong") : QStringLiteral("fail");
    DueRecord r;
    r.all = ProgressNames::testList(KanaCatalogue::kBaseSyllables);
    // Spread over the list, so that neither order is the list's.
    const QStringList due{"NU", "KI", "TE", "MA", "SO"};
    int other = 0;
    for (const QString &romaji : r.all) {
        if (!due.contains(romaji))
            (other++ % 2 == 0 && r.known.size() < 15 ? r.known : r.fresh) << romaji;
    }
    r.dueInOrder = {due[3], due[4], due[0], due[1], due[2]};
    const QString spec = QStringLiteral("0:%1:%6 1:%2:%6 2:%3:%6 2:%4:%7 3:%5:%7 ")
                             .arg(due[0], due[1], due[2], due[3], due[4], ok, bad) +
                         each(r.known, "0:%1:" + ok) + u' ' + each(r.known, "3:%1:" + ok);
    r.history = make(spec, syllabary, QDate(2025, 12, 27));
    return r;
}

} // namespace DatedRecords

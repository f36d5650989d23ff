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

inline QDateTime at(int day, QTime time = QTime(12, 0))
{
    return QDateTime(kDayZero.date().addDays(day), time, Qt::UTC);
}

inline ProgressHistory make(const QString &spec, Syllabary syllabary = Syllabary::Hiragana)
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
        session.startedAt = at(day, time);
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

} // namespace DatedRecords

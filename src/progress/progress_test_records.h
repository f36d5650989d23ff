#pragma once

#include "progress/progress_types.h"

#include <QStringList>

// Hand-made records for the tests, written compactly. Sessions are separated
// by "|"; within a session each answer is one word:
//   "KA>KA@800"  asked KA, clicked KA, 800 ms (right, since they agree)
//   "KA>KO@900"  asked KA, clicked KO (wrong)
//   "KA>-@10200" asked KA, the time ran out
//   "KA=pass@4000", "KA=fail@4000", "KA=shown@4000"  drawings and their verdicts
// Answers are dated a minute apart from 1 January 2026, in the order written.
namespace TestRecords {

inline ProgressHistory make(const QString &spec, Syllabary syllabary = Syllabary::Hiragana)
{
    ProgressHistory history;
    const QDateTime start(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
    int minute = 0;
    qint64 id = 0;
    for (const QString &sessionSpec : spec.split(u'|', Qt::SkipEmptyParts)) {
        const QStringList words = sessionSpec.split(u' ', Qt::SkipEmptyParts);
        SessionRecord session;
        session.id = ++id;
        session.info.syllabary = syllabary;
        session.info.questionCount = int(words.size());
        session.info.test =
            words.value(0).contains(u'=') ? TestKind::Drawing : TestKind::Recognition;
        session.startedAt = start.addSecs(60 * minute);
        int question = 0;
        for (const QString &word : words) {
            AnswerRecord a;
            a.sessionId = session.id;
            a.test = session.info.test;
            a.syllabary = syllabary;
            a.question = ++question;
            a.answeredAt = start.addSecs(60 * ++minute);
            const QString body = word.section(u'@', 0, 0);
            a.ms = word.section(u'@', 1, 1).toInt();
            if (a.test == TestKind::Recognition) {
                a.asked = body.section(u'>', 0, 0);
                const QString clicked = body.section(u'>', 1, 1);
                a.timedOut = clicked == QLatin1String("-");
                a.clicked = a.timedOut ? QString() : clicked;
                a.right = a.clicked == a.asked;
            } else {
                a.asked = body.section(u'=', 0, 0);
                a.verdict = ProgressNames::parseVerdict(body.section(u'=', 1, 1))
                                .value_or(DrawingVerdict::Shown);
                if (a.verdict != DrawingVerdict::Shown)
                    a.right = a.verdict != DrawingVerdict::Fail;
            }
            history.answers.append(a);
        }
        session.endedAt = start.addSecs(60 * minute);
        session.outcome = SessionOutcome::Completed;
        history.sessions.append(session);
    }
    return history;
}

} // namespace TestRecords

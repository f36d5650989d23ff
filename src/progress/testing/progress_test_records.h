#pragma once

#include "progress/progress_types.h"

#include <QHash>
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

// A record of the 46 base kana of one test for "Practise Weak Kana": the
// first 5 never asked, the next 10 weak, the other 31 known well. Reading:
// a weak kana was taken for another twice, then read right but slowly; a
// known one read right twice, quickly. Writing: a weak kana failed twice,
// then passed slowly; a known one passed twice, quickly.
struct WeakRecord
{
    ProgressHistory history;
    QStringList neverAsked, weak, known, all;
};

inline WeakRecord weakRecord(TestKind test, Syllabary syllabary = Syllabary::Hiragana)
{
    WeakRecord r;
    r.all = ProgressNames::testList(KanaCatalogue::kBaseSyllables);
    r.neverAsked = r.all.mid(0, 5);
    r.weak = r.all.mid(5, 10);
    r.known = r.all.mid(15);
    const bool reading = test == TestKind::Recognition;
    const QString weak = reading ? QStringLiteral("%1>%2@2500 %1>%2@2500 %1>%1@4000 ")
                                 : QStringLiteral("%1=fail@9000 %1=fail@9000 %1=pass@12000 ");
    const QString known = reading ? QStringLiteral("%1>%1@900 %1>%1@900 ")
                                  : QStringLiteral("%1=pass@3000 %1=pass@3000 ");
    QString spec;
    for (const QString &kana : r.weak)
        spec += weak.arg(kana, r.known.first());
    for (const QString &kana : r.known)
        spec += known.arg(kana);
    r.history = make(spec, syllabary);
    return r;
}

// How often, on average, the given kana came up in draws counted by kana.
inline double meanOf(const QHash<QString, int> &seen, const QStringList &kana)
{
    double sum = 0;
    for (const QString &k : kana)
        sum += seen.value(k);
    return sum / kana.size();
}

} // namespace TestRecords

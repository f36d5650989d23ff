/*
 * Writes the practice record as CSV text. write() joins three groups of cells for each answer,
 * from sessionCells(), answerCells() and reviewCells(), and appendLine() escapes and encodes the
 * finished line. The groups return plain text, and their order and width must match kHeader. The
 * review values are worked out afresh by ReviewCards from the whole history.
 */
#include "progress/progress_csv.h"

#include "progress/review_cards.h"

#include <QHash>
#include <QStringList>

namespace ProgressCsv {
namespace {

// The first 11 columns come from sessionCells(), the next 9 from answerCells() and the last 5 from
// reviewCells(). A new column needs its cell at the same place, and the empty-cell counts in
// reviewCells() and write() have to follow.
const QStringList kHeader{QStringLiteral("session"),
                          QStringLiteral("started"),
                          QStringLiteral("test"),
                          QStringLiteral("syllabary"),
                          QStringLiteral("full_alphabet"),
                          QStringLiteral("question_count"),
                          QStringLiteral("timer_speed"),
                          QStringLiteral("audio_only"),
                          QStringLiteral("weak_kana"),
                          QStringLiteral("ended"),
                          QStringLiteral("outcome"),
                          QStringLiteral("question"),
                          QStringLiteral("answered"),
                          QStringLiteral("asked"),
                          QStringLiteral("asked_kana"),
                          QStringLiteral("answer"),
                          QStringLiteral("answer_kana"),
                          QStringLiteral("right"),
                          QStringLiteral("ms"),
                          QStringLiteral("stroke_marks"),
                          QStringLiteral("rating"),
                          QStringLiteral("stability"),
                          QStringLiteral("difficulty"),
                          QStringLiteral("interval_days"),
                          QStringLiteral("due")};

// The review columns: empty for an answer that is not a review.
QStringList reviewCells(const AnswerReview &review)
{
    if (!review.rating)
        return QStringList(5, QString());
    // Ratings count from 1 and the list from 0, so Good, 3, takes index 2. The order here must
    // stay that of the enum.
    static const QStringList kRatings{QStringLiteral("again"), QStringLiteral("hard"),
                                      QStringLiteral("good"), QStringLiteral("easy")};
    return {kRatings.at(static_cast<int>(*review.rating) - 1),
            QString::number(review.stability, 'f', 4), QString::number(review.difficulty, 'f', 4),
            QString::number(review.intervalDays), review.due.toString(Qt::ISODate)};
}

// The apostrophe goes in before the quoting so that it ends up inside the quotes: =1,2 becomes
// "'=1,2". Inner quotes are doubled before the outer pair is added, or the outer pair would be
// doubled as well.
QString cell(const QString &text)
{
    QString value = text;
    if (!value.isEmpty() && QStringLiteral("=+-@\t\r").contains(value.front()))
        value.prepend(u'\'');
    if (value.contains(u',') || value.contains(u'"') || value.contains(u'\n') ||
        value.contains(u'\r')) {
        value.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        value = u'"' + value + u'"';
    }
    return value;
}

QString number(qint64 n)
{
    return QString::number(n);
}

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// An invalid time, such as the end of a session that has none, gives an empty cell.
QString time(const QDateTime &t)
{
    return t.isValid() ? t.toUTC().toString(Qt::ISODateWithMs) : QString();
}

QStringList sessionCells(const SessionRecord &s)
{
    return {number(s.id),
            time(s.startedAt),
            ProgressNames::test(s.info.test),
            ProgressNames::syllabary(s.info.syllabary),
            flag(s.info.fullAlphabet),
            number(s.info.questionCount),
            s.info.timerSpeed > 0 ? number(s.info.timerSpeed) : QString(),
            flag(s.info.audioOnly),
            flag(s.info.weakKana),
            time(s.endedAt),
            ProgressNames::outcome(s.outcome)};
}

// What was answered: the romaji clicked, "time-out", or the drawing's verdict.
QStringList answerCells(const AnswerRecord &a)
{
    // answerKana stays empty for a drawing and for a time-out, where no kana was clicked.
    QString answer;
    QString answerKana;
    if (a.test == TestKind::Drawing) {
        answer = ProgressNames::verdict(a.verdict);
    } else if (a.timedOut) {
        answer = QStringLiteral("time-out");
    } else {
        answer = a.clicked;
        answerKana = ProgressNames::kana(a.clicked, a.syllabary);
    }
    // An answer that was not judged has an empty "right" cell, which keeps it apart from a wrong
    // one, "0". Two or more stroke marks hold a comma, so cell() puts them in quotes and they
    // remain one column.
    return {number(a.question),
            time(a.answeredAt),
            a.asked,
            ProgressNames::kana(a.asked, a.syllabary),
            answer,
            answerKana,
            a.right ? flag(*a.right) : QString(),
            number(a.ms),
            a.strokeMarks.join(u',')};
}

// The one place where cells are escaped; text escaped earlier would have its quotes doubled twice.
void appendLine(QByteArray &out, const QStringList &cells)
{
    QStringList escaped;
    for (const QString &c : cells)
        escaped << cell(c);
    out += escaped.join(u',').toUtf8();
    out += "\r\n";
}

} // namespace

QByteArray write(const ProgressHistory &history, const QDateTime &localNow)
{
    QByteArray out;
    appendLine(out, kHeader);
    // Filled by the ReviewCards constructor and read below with the index of the answer in
    // history.answers, so the two lists must run in step.
    QList<AnswerReview> reviews;
    const ReviewCards cards(history, localNow, &reviews);
    // Holds positions rather than answers, because the same position also finds the review.
    // Appending in list order keeps the answers of a session in the order of the history.
    QHash<qint64, QList<qsizetype>> answersOf;
    for (qsizetype i = 0; i < history.answers.size(); ++i)
        answersOf[history.answers.at(i).sessionId].append(i);
    for (const SessionRecord &s : history.sessions) {
        const QStringList session = sessionCells(s);
        const QList<qsizetype> answers = answersOf.value(s.id);
        for (qsizetype i : answers)
            appendLine(out,
                       session + answerCells(history.answers.at(i)) + reviewCells(reviews.at(i)));
        // The 14 empty cells are the 9 answer columns and the 5 review columns.
        if (answers.isEmpty())
            appendLine(out, session + QStringList(14, QString()));
    }
    return out;
}

} // namespace ProgressCsv

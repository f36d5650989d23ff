/*
 * Builds the colour, figures and tooltip of one kana's button and paints them. setStatistics()
 * sets all three from the answer record; setReview() then replaces the colour and extends the
 * tooltip from the memory model, so it has to come second. Both ask for a repaint, and
 * paintEvent() only draws what they stored.
 */
#include "progress/kana_cell.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPainter>
#include <algorithm>

namespace {

QString seconds(double ms)
{
    return QStringLiteral("%1s").arg(ms / 1000.0, 0, 'f', 1);
}

QString percent(double share)
{
    return QStringLiteral("%1%").arg(qRound(share * 100));
}

// Each stroke mark of the record, in the learner's words; "right" says nothing.
struct MarkWords
{
    const char *mark;
    const char *words;
};
// The words are only marked for translation here and are translated in strokeNotes(), when the
// text is built. The context "KanaCell" must be the same in both places or the translation is not
// found.
constexpr MarkWords kMarkWords[] = {
    {"reversed", QT_TRANSLATE_NOOP("KanaCell", "reversed")},
    {"wrong-shape", QT_TRANSLATE_NOOP("KanaCell", "not the right shape")},
    {"out-of-order", QT_TRANSLATE_NOOP("KanaCell", "out of order")},
    {"missing", QT_TRANSLATE_NOOP("KanaCell", "missing")},
    {"extra", QT_TRANSLATE_NOOP("KanaCell", "one too many")},
    {"joined", QT_TRANSLATE_NOOP("KanaCell", "joined to the next")},
    {"split", QT_TRANSLATE_NOOP("KanaCell", "split in two")},
    {"right-with-note", QT_TRANSLATE_NOOP("KanaCell", "right, with a note")},
};

// What went wrong with each stroke of a drawing: "stroke 2 reversed, stroke
// 3 missing"; empty when every stroke was right. A mark this version does
// not know is passed over.
QString strokeNotes(const QStringList &marks)
{
    QStringList notes;
    for (int i = 0; i < marks.size(); ++i) {
        for (const MarkWords &m : kMarkWords) {
            // The number comes from the stroke's place in the list, so a right stroke still counts
            // although it gives no note: "right", "reversed" becomes "stroke 2 reversed".
            if (marks.at(i) == QLatin1String(m.mark))
                notes << KanaCell::tr("stroke %1 %2")
                             .arg(i + 1)
                             .arg(QCoreApplication::translate("KanaCell", m.words));
        }
    }
    return notes.join(QStringLiteral(", "));
}

} // namespace

// Ends with the never-asked state, so the cell has a colour and a tooltip before any record is
// loaded.
KanaCell::KanaCell(TestKind test, const QString &romaji, const QString &kana, QWidget *parent)
    : QAbstractButton(parent), m_test(test), m_romaji(romaji), m_kana(kana)
{
    setObjectName(romaji);
    setText(kana);
    setFixedSize(kWidth, kHeight);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setStatistics(nullptr);
}

QColor KanaCell::masteryColour(const ProgressStatistics::KanaStats *stats)
{
    if (!stats || stats->asked == 0)
        return QColor(200, 200, 200);
    // Asked but without a mastery value: the colour stays off the red to green scale, so it is not
    // read as a poor result.
    if (!stats->mastery)
        return QColor(214, 224, 242);
    // Hue 0 (red) to 120 (green); amber half-way.
    return QColor::fromHsvF(float(*stats->mastery * 120.0 / 360.0), 0.6f, 0.92f);
}

// Rewrites colour, figures and tooltip in full, so it can be called again whenever the record
// changes. It also drops what an earlier setReview() added.
void KanaCell::setStatistics(const ProgressStatistics::KanaStats *stats)
{
    m_colour = masteryColour(stats);
    QString tip = QStringLiteral("%1 %2").arg(m_kana, m_romaji);
    if (!stats || stats->asked == 0) {
        m_figures.clear();
        tip += tr(": never asked");
    } else if (stats->judged == 0) {
        m_figures = QStringLiteral("–");
        tip += stats->asked == 1 ? tr(": shown once, never graded")
                                 : tr(": shown %1 times, never graded").arg(stats->asked);
    } else {
        m_figures = percent(stats->shareRight());
        tip += tr(": %1 of %2 right").arg(stats->right).arg(stats->judged);
        if (stats->timeOuts > 0)
            tip += stats->timeOuts == 1 ? tr(", 1 time-out")
                                        : tr(", %1 time-outs").arg(stats->timeOuts);
        if (stats->mastery)
            tip += tr("; known %1 from the latest answers").arg(percent(*stats->mastery));
        // Stroke notes belong to drawing and the median time to recognition; each is added only
        // when there is something to tell.
        if (m_test == TestKind::Drawing) {
            const QString notes = strokeNotes(stats->latestMarks);
            if (!notes.isEmpty())
                tip += tr("; latest drawing: %1").arg(notes);
        }
        if (m_test == TestKind::Recognition && stats->medianMs) {
            m_figures += QStringLiteral("\n") + seconds(*stats->medianMs);
            tip += tr("; median time %1").arg(seconds(*stats->medianMs));
        }
    }
    // Kept without the click hint, so that setReview() can add to it and put the hint last. Since
    // setReview() leaves m_tip alone, calling it twice does not add the recall text twice.
    m_tip = tip;
    setToolTip(tip + tr(". Click to study it."));
    setAccessibleName(tip);
    update();
}

QColor KanaCell::recallColour(double recall)
{
    // A recall of 0.95 gives 0.75 of the scale, hue 90. The clamp keeps a recall below 0.8 at red
    // instead of a negative hue, which QColor would reject.
    const double hue = std::clamp((recall - 0.8) / 0.2, 0.0, 1.0) * 120.0;
    return QColor::fromHsvF(float(hue / 360.0), 0.6f, 0.92f);
}

void KanaCell::setReview(const ReviewCard *card, QDate today)
{
    // Without a reviewed card the colour and tooltip from setStatistics() stay in place.
    if (!card || card->isNew())
        return;
    m_colour = recallColour(card->recall);
    // Negative once the due date has passed: a card due three days ago gives -3.
    const qint64 days = today.daysTo(card->due);
    const QString due = days < 0    ? tr("due since %1").arg(QLocale().toString(card->due))
                        : days == 0 ? tr("due today")
                        : days == 1 ? tr("due tomorrow")
                                    : tr("next due %1").arg(QLocale().toString(card->due));
    const QString tip = m_tip + tr("; recall now %1%, %2").arg(qRound(card->recall * 100)).arg(due);
    setToolTip(tip + tr(". Click to study it."));
    setAccessibleName(tip);
    update();
}

void KanaCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so without
    // this its right and bottom edges would fall outside the widget.
    const QRect box = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(box, m_colour);
    // QAbstractButton paints nothing itself, so this dark blue border is the sign of keyboard
    // focus and of a press.
    painter.setPen(isDown() || hasFocus() ? QColor(0, 0, 128) : QColor(128, 128, 128));
    painter.drawRect(box);

    painter.setPen(Qt::black);
    QFont kanaFont = font();
    kanaFont.setPixelSize(17);
    painter.setFont(kanaFont);
    painter.drawText(QRect(0, 1, width(), 22), Qt::AlignCenter, m_kana);

    QFont small = font();
    small.setPixelSize(9);
    painter.setFont(small);
    // The figures start below the kana's 22 pixels and have 22 more, enough for two lines of this
    // size.
    painter.drawText(QRect(0, 22, width(), 22), Qt::AlignHCenter | Qt::AlignTop, m_figures);
}

/*
 * Builds one window of tabs over the progress record and keeps it in step with that record. The
 * constructor creates the widgets once, without data; refresh() then reads the store's history,
 * works out statistics and hands them to the charts, plot, table and labels. The review cards of
 * the latest refresh stay in m_reviews, so a switch of syllabary can redo the due line and the
 * forecast without computing them again. showBeside() refreshes first and, for a hidden window,
 * then takes over the study window's syllabary and sets the position. Clicks on kana travel the
 * other way, to the study host as a grid cell.
 */
#include "progress/progress_window.h"

#include "catalogue/resource_names.h"
#include "platform/dialogs/dialogs.h"
#include "progress/forecast_chart.h"
#include "platform/widgets/window_placement.h"
#include "progress/kana_chart.h"
#include "progress/progress_store.h"
#include "progress/score_plot.h"
#include "study_host/study_host.h"

#include <QAction>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Gives an untranslated object name such as "ReadingHiragana", by which a chart can be found
// whatever the language of the interface.
QString chartName(TestKind test, Syllabary syllabary)
{
    return (test == TestKind::Recognition ? QStringLiteral("Reading") : QStringLiteral("Writing")) +
           (syllabary == Syllabary::Hiragana ? QStringLiteral("Hiragana")
                                             : QStringLiteral("Katakana"));
}

// Where a kana stands in the grid: its row and column, 0 when unknown.
std::pair<int, int> gridPlace(const QString &romaji)
{
    const int cell = ProgressNames::gridCell(romaji);
    // Cell 0 has no row or column to work out. The row 0 returned here is what a confusion
    // button's click handler tests before it selects anything.
    if (cell == 0)
        return {0, 0};
    return {KanaCatalogue::rowOfCell(cell), KanaCatalogue::columnOfCell(cell)};
}

QString times(int count)
{
    return count == 1   ? QObject::tr("once")
           : count == 2 ? QObject::tr("twice")
                        : QObject::tr("%1 times").arg(count);
}

} // namespace

ProgressWindow::ProgressWindow(Services &services, StudyHost &study, ProgressStore &store,
                               QWidget *parent)
    : QMainWindow(parent), m_services(services), m_study(study), m_store(store)
{
    setObjectName(QStringLiteral("FormProgress"));
    setWindowTitle(tr("Miravel Progress"));
    createMenus();

    auto *client = new QWidget(this);
    auto *layout = new QVBoxLayout(client);
    Tabs = new QTabWidget(client);
    Tabs->setObjectName(QStringLiteral("Tabs"));
    // The order of the addTab() calls fixes the tab indexes: 0 reading, 1 writing, 2 score, 3
    // forecast, 4 tests. The handler of currentChanged below compares against 2 and 4, so a tab
    // added or moved here means a change there.
    Tabs->addTab(createChartsPage(TestKind::Recognition), tr("&Reading"));
    Tabs->addTab(createChartsPage(TestKind::Drawing), tr("&Writing"));
    ScorePlot1 = new ScorePlot(Tabs);
    ScorePlot1->setObjectName(QStringLiteral("ScorePlot1"));
    Tabs->addTab(ScorePlot1, tr("&Score over Time"));
    Forecast1 = new ForecastChart(Tabs);
    Forecast1->setObjectName(QStringLiteral("Forecast1"));
    Tabs->addTab(Forecast1, tr("&Due Reviews"));
    Tabs->addTab(createPastTests(), tr("&Tests"));
    Tabs->setCornerWidget(createSyllabaryChoice(), Qt::TopRightCorner);
    // Connected after setCornerWidget(), because the handler uses the corner widget without
    // checking it for null.
    connect(Tabs, &QTabWidget::currentChanged, this, [this](int index) {
        // The syllabary choice is the charts' and the forecast's.
        Tabs->cornerWidget(Qt::TopRightCorner)->setVisible(index != 2 && index != 4);
    });
    layout->addWidget(Tabs);

    LabelDue = new QLabel(client);
    LabelDue->setObjectName(QStringLiteral("LabelDue"));
    layout->addWidget(LabelDue);

    LabelSummary = new QLabel(client);
    LabelSummary->setObjectName(QStringLiteral("LabelSummary"));
    layout->addWidget(LabelSummary);
    // On a small screen, or a large scale, the window is cut to the screen
    // and what does not fit is a scroll away.
    m_content = client;
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollContent"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The contents grow with the viewport, and scroll bars appear once the viewport is smaller
    // than the least size the contents accept.
    scroll->setWidgetResizable(true);
    scroll->setWidget(client);
    setCentralWidget(scroll);

    // A hidden window skips the work; it loses nothing, since showBeside() refreshes before it
    // shows the window.
    connect(&m_store, &ProgressStore::changed, this, [this] {
        if (isVisible())
            refresh();
    });
}

void ProgressWindow::createMenus()
{
    QMenu *file = menuBar()->addMenu(tr("&File"));
    Export1 = file->addAction(tr("&Export…"));
    Export1->setObjectName(QStringLiteral("Export1"));
    Forget1 = file->addAction(tr("&Forget My Progress…"));
    Forget1->setObjectName(QStringLiteral("Forget1"));
    file->addSeparator();
    Close1 = file->addAction(tr("&Close"));
    Close1->setObjectName(QStringLiteral("Close1"));
    Close1->setShortcuts({QKeySequence::Close, QKeySequence(Qt::Key_Escape)});
    connect(Export1, &QAction::triggered, this, &ProgressWindow::Export1Click);
    connect(Forget1, &QAction::triggered, this, &ProgressWindow::Forget1Click);
    // Closing hides the window, as Qt::WA_DeleteOnClose is not set here, so the same object with
    // its widgets can be shown again.
    connect(Close1, &QAction::triggered, this, &QWidget::close);
}

// The two syllabaries' charts take turns, so the window fits a laptop's screen.
QWidget *ProgressWindow::createSyllabaryChoice()
{
    auto *choice = new QWidget(this);
    auto *row = new QHBoxLayout(choice);
    row->setContentsMargins(8, 0, 4, 0);
    RadioHiragana = new QRadioButton(tr("&Hiragana"), choice);
    RadioHiragana->setObjectName(QStringLiteral("RadioHiragana"));
    RadioKatakana = new QRadioButton(tr("&Katakana"), choice);
    RadioKatakana->setObjectName(QStringLiteral("RadioKatakana"));
    // Hiragana is also page 0 of each chart stack, so buttons and stacks agree before
    // showSyllabary() has run.
    RadioHiragana->setChecked(true);
    row->addWidget(RadioHiragana);
    row->addWidget(RadioKatakana);
    // Connected to clicked, which Qt sends for a user's click but not for setChecked().
    // showSyllabary() can therefore set the buttons itself without being called again from here.
    connect(RadioHiragana, &QRadioButton::clicked, this,
            [this] { showSyllabary(Syllabary::Hiragana); });
    connect(RadioKatakana, &QRadioButton::clicked, this,
            [this] { showSyllabary(Syllabary::Katakana); });
    return choice;
}

Syllabary ProgressWindow::shownSyllabary() const
{
    // The radio buttons are the one place where the choice is kept; there is no field beside them
    // that could disagree.
    return RadioKatakana->isChecked() ? Syllabary::Katakana : Syllabary::Hiragana;
}

void ProgressWindow::showSyllabary(Syllabary syllabary)
{
    const bool katakana = syllabary == Syllabary::Katakana;
    // Radio buttons with one parent exclude each other, and Qt ignores an attempt to uncheck the
    // one that is checked. It is the setChecked(true) of the pair that moves the mark, so the
    // order of these two calls does not matter.
    RadioKatakana->setChecked(katakana);
    RadioHiragana->setChecked(!katakana);
    // Both tests' stacks switch together, also the one behind another tab. Index 0 is hiragana and
    // 1 katakana, the order in which createChartsPage() adds them.
    for (QStackedWidget *stack : m_chartStacks)
        stack->setCurrentIndex(katakana ? 1 : 0);
    // Comes after the buttons are set, because showReviews() asks shownSyllabary() which one to
    // count.
    showReviews();
}

// The due line and the forecast, for the syllabary shown.
void ProgressWindow::showReviews()
{
    // There are no cards until the first refresh(), yet showSyllabary() is public and may be
    // called before it.
    if (!m_reviews)
        return;
    const Syllabary syllabary = shownSyllabary();
    LabelDue->setText(tr("Due now: %1 to read, %2 to write")
                          .arg(m_reviews->dueCount(TestKind::Recognition, syllabary))
                          .arg(m_reviews->dueCount(TestKind::Drawing, syllabary)));
    Forecast1->setCards(*m_reviews, syllabary);
}

QWidget *ProgressWindow::createChartsPage(TestKind test)
{
    // Made without a parent: addTab() takes the page into the tab widget, which then owns it.
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *stack = new QStackedWidget(page);
    // Hiragana has to come first, since showSyllabary() selects the stack's pages by index.
    for (Syllabary syllabary : {Syllabary::Hiragana, Syllabary::Katakana}) {
        auto *chart = new KanaChart(test, syllabary, stack);
        chart->setObjectName(chartName(test, syllabary));
        connect(chart, &KanaChart::kanaClicked, this, [this](int row, int column) {
            m_study.selectKana(GridCell{row, column});
        });
        stack->addWidget(chart);
        m_charts.append(chart);
    }
    m_chartStacks.append(stack);
    layout->addWidget(stack);
    auto *legend = new QLabel(
        test == TestKind::Recognition
            ? tr("Grey: never asked. Green to amber to red: how likely you are to recall it now; "
                 "amber is due.\nUnder each kana: its share of right answers and its median "
                 "time.")
            : tr("Grey: never asked; pale blue: shown but never graded. Green to amber to red: "
                 "how likely\nyou are to write it now; amber is due. Under each kana: its share "
                 "of right drawings."),
        page);
    // Lines broken by hand: a label that wraps itself asks for less height than
    // it takes once laid out, and the window would squeeze the chart for it.
    layout->addWidget(legend);
    // The reading page alone has this box, so createConfusions() runs once. A second run would
    // overwrite LabelNoConfusions and double the buttons in m_confusions.
    if (test == TestKind::Recognition)
        layout->addWidget(createConfusions());
    layout->addStretch();
    return page;
}

// Up to six confusions, in two columns, the most frequent first.
QWidget *ProgressWindow::createConfusions()
{
    auto *box = new QGroupBox(tr("Taken for another kana most often"));
    box->setObjectName(QStringLiteral("GroupConfusions"));
    auto *grid = new QGridLayout(box);
    grid->setVerticalSpacing(0);
    LabelNoConfusions = new QLabel(tr("No kana taken for another yet."), box);
    LabelNoConfusions->setObjectName(QStringLiteral("LabelNoConfusions"));
    grid->addWidget(LabelNoConfusions, 0, 0, 1, 2);
    // Half the buttons, rounded up so that an odd number still fits in two columns: 6 gives 3
    // rows, and 5 would too.
    constexpr int kRowsShown = (kConfusionsShown + 1) / 2;
    for (int i = 0; i < kConfusionsShown; ++i) {
        auto *button = new QPushButton(box);
        button->setObjectName(QStringLiteral("Confusion%1").arg(i + 1));
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("text-align: left; padding: 2px 6px;"));
        QFont big = button->font();
        big.setPointSizeF(big.pointSizeF() * 1.15);
        button->setFont(big);
        // Hidden until showConfusions() has something to put on it.
        button->hide();
        // Fills down the first column, then the second, below the label's row 0. Button 4, for
        // example, goes to row 1 + 4 % 3 = 2 and column 4 / 3 = 1.
        grid->addWidget(button, 1 + i % kRowsShown, i / kRowsShown);
        m_confusions.append(button);
    }
    return box;
}

// Looks the chart up by what it says of itself, not by its place in the list. The constructor
// makes one for each pair of test and syllabary, so null would mean a pair outside those four.
KanaChart *ProgressWindow::chart(TestKind test, Syllabary syllabary) const
{
    for (KanaChart *c : m_charts) {
        if (c->test() == test && c->syllabary() == syllabary)
            return c;
    }
    return nullptr;
}

QList<QPushButton *> ProgressWindow::confusionButtons() const
{
    QList<QPushButton *> shown;
    for (QPushButton *b : m_confusions) {
        // isHidden() tells whether the button itself was hidden by showConfusions(). isVisible()
        // would also be false while another tab is in front or the window is closed.
        if (!b->isHidden())
            shown.append(b);
    }
    return shown;
}

// Every test taken, the latest first, with its score.
QWidget *ProgressWindow::createPastTests()
{
    TreeTests = new QTreeWidget(Tabs);
    TreeTests->setObjectName(QStringLiteral("TreeTests"));
    TreeTests->setRootIsDecorated(false);
    TreeTests->setUniformRowHeights(true);
    TreeTests->setHeaderLabels({tr("Taken"), tr("Test"), tr("Kana"), tr("Score"), tr("Ended")});
    return TreeTests;
}

void ProgressWindow::showPastTests()
{
    // Deletes the old rows; the table is filled anew from the history at each refresh.
    TreeTests->clear();
    for (const ProgressStatistics::PastTest &t : ProgressStatistics::pastTests(m_store.history())) {
        const SessionInfo &info = t.session.info;
        // A test with nothing judged has no score to give, so it says how many kana were answered,
        // such as "2 shown". Otherwise it is right of judged, such as "2 of 4".
        const QString score = t.judged == 0 ? tr("%1 shown").arg(t.answered)
                                            : tr("%1 of %2").arg(t.right).arg(t.judged);
        // Whatever is neither completed nor stopped reads "cut short".
        const QString ended = t.session.outcome == SessionOutcome::Completed ? tr("completed")
                              : t.session.outcome == SessionOutcome::Stopped ? tr("stopped")
                                                                             : tr("cut short");
        auto *item = new QTreeWidgetItem(
            {QLocale().toString(t.session.startedAt.toLocalTime(), QLocale::ShortFormat),
             info.test == TestKind::Recognition ? tr("Reading") : tr("Writing"),
             info.syllabary == Syllabary::Hiragana ? tr("Hiragana") : tr("Katakana"), score,
             ended});
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        TreeTests->addTopLevelItem(item);
    }
    for (int column = 0; column < TreeTests->columnCount(); ++column)
        TreeTests->resizeColumnToContents(column);
}

QSize ProgressWindow::fullSize() const
{
    // Asks the contents and not the scroll area, whose own size hint Qt caps. The menu bar lies
    // outside the contents, so its height is added: contents of 800 by 600 under a bar of 22 give
    // 800 by 622.
    return m_content->sizeHint() + QSize(0, menuBar()->sizeHint().height());
}

void ProgressWindow::showBeside(const QRect &studyFrame, const QRect &studyBand)
{
    // Done for an open window too, which then keeps its place and the syllabary chosen in it.
    refresh();
    if (!isVisible()) {
        showSyllabary(m_study.state().syllabary);
        // Null when the centre of the study window lies on no screen. The primary screen stands
        // in, and without that the window's own full size serves as the area.
        QScreen *screen = QGuiApplication::screenAt(studyFrame.center());
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        const QRect available =
            screen ? screen->availableGeometry() : QRect(QPoint(0, 0), fullSize());
        // Placed by its frame and its contents' full size, which are known
        // once the window is up (the style polished, the record shown):
        // placed again then.
        const auto place = [&] {
            // What the window system adds around the window, title bar included. The contents are
            // cut to the screen less this border, then the border is put back: on 1000 by 700 with
            // a border of 10 by 30, contents of 1200 by 600 become 990 by 600 and the frame 1000
            // by 630.
            const QSize border = frameGeometry().size() - size();
            const QRect frame =
                placeBeside(studyFrame, studyBand,
                            fullSize().boundedTo(available.size() - border) + border, available);
            // Qt's resize() takes the size without the frame but move() takes the frame's corner,
            // so the border comes off here and not there.
            resize(frame.size() - border);
            move(frame.topLeft());
        };
        place();
        show();
        place();
    }
    show();
    raise();
    activateWindow();
}

void ProgressWindow::refresh()
{
    m_store.open();
    const ProgressHistory &history = m_store.history();
    // One reading of the clock serves the charts, the due line and the forecast, so they agree on
    // what is due. It must come before setReviews() and showReviews(), which use the cards.
    m_reviews.emplace(history, m_store.localNow());
    // The charts out of view are filled as well, so switching tab or syllabary needs no refresh.
    for (KanaChart *c : m_charts) {
        c->setStatistics(ProgressStatistics::kanaStatistics(history, c->test(), c->syllabary()));
        c->setReviews(*m_reviews);
    }
    showConfusions();
    showReviews();
    ScorePlot1->setHistory(history);
    showPastTests();

    int reading = 0;
    int writing = 0;
    // The conditional picks the counter that ++ then raises. Answers of both syllabaries are
    // counted, whichever one is shown.
    for (const AnswerRecord &a : history.answers)
        ++(a.test == TestKind::Recognition ? reading : writing);
    const int taken = ProgressStatistics::testsTaken(history);
    // Just the chosen branch is evaluated, so sessions.first(), which needs a list that is not
    // empty, is not reached when no test was taken.
    QString summary =
        taken == 0
            ? tr("Nothing recorded yet: take a recognition or drawing test from the Tests menu.")
            : tr("%1 kana read and %2 written in %3 since %4.")
                  .arg(reading)
                  .arg(writing)
                  .arg(taken == 1 ? tr("1 test") : tr("%1 tests").arg(taken))
                  .arg(QLocale().toString(history.sessions.first().startedAt.toLocalTime().date(),
                                          QLocale::LongFormat));
    // At most one note is added, and a read-only record takes precedence over the other two
    // states.
    if (m_store.isReadOnly())
        summary += QLatin1Char('\n') + tr("Read-only: the record cannot be written, so it is "
                                          "shown as it is and this run's answers are not kept.");
    else if (!m_store.isRecording())
        summary += QLatin1Char('\n') + tr("This run's answers are not being kept.");
    else if (m_store.hasUnwrittenAnswers())
        summary += QLatin1Char('\n') + tr("Some answers wait to be written: the record "
                                          "could not take them yet.");
    LabelSummary->setText(summary);
    Forget1->setEnabled(!m_store.isReadOnly());
}

void ProgressWindow::showConfusions()
{
    const QList<ProgressStatistics::Confusion> all =
        ProgressStatistics::confusions(m_store.history());
    LabelNoConfusions->setVisible(all.isEmpty());
    for (int i = 0; i < m_confusions.size(); ++i) {
        QPushButton *button = m_confusions.at(i);
        // Drops the connection made at the previous refresh. Otherwise handlers would pile up, and
        // one click would select a kana once for each refresh so far, older kana included.
        button->disconnect(this);
        // With fewer confusions than buttons the rest are hidden; with more, those past the last
        // button are not shown.
        if (i >= all.size()) {
            button->hide();
            continue;
        }
        const ProgressStatistics::Confusion &c = all.at(i);
        const QString asked = ProgressNames::kana(c.asked, c.syllabary);
        const QString clicked = ProgressNames::kana(c.clicked, c.syllabary);
        // The kana clicked comes first: asked for NU and answered ME reads "め taken for ぬ".
        button->setText(tr("%1 taken for %2 — %3").arg(clicked, asked, times(c.count)));
        button->setToolTip(tr("Asked for %1 (%2), you chose %3 (%4). Click to study %1.")
                               .arg(asked, c.asked, clicked, c.clicked));
        const auto [row, column] = gridPlace(c.asked);
        // The bindings are copied into captures of their own, since a C++17 lambda cannot capture
        // a structured binding by name. Row 0, for a kana without a place in the grid, makes the
        // click do nothing.
        connect(button, &QPushButton::clicked, this, [this, row = row, column = column] {
            if (row > 0)
                m_study.selectKana(GridCell{row, column});
        });
        button->show();
    }
}

void ProgressWindow::Export1Click()
{
    const QString suggested = QDir::home().filePath(
        QStringLiteral("miravel-progress-%1.csv").arg(QDate::currentDate().toString(Qt::ISODate)));
    const QString path =
        m_services.dialogs.saveFileName(this, suggested, tr("CSV files (*.csv);;All files (*)"));
    // An empty path means that no file was chosen, so nothing is written or said.
    if (path.isEmpty())
        return;
    QString error;
    if (!m_store.exportCsv(path, &error))
        m_services.dialogs.error(
            this, tr("Could not write \"%1\": %2").arg(QDir::toNativeSeparators(path), error));
}

void ProgressWindow::Forget1Click()
{
    // The window is not refreshed here: it follows the store's changed signal, as it does when a
    // test ends.
    if (m_services.dialogs.confirm(
            this, tr("Forget all your progress? Every answer Miravel has recorded is deleted, "
                     "and a new, empty record is started.")))
        m_store.forget();
}

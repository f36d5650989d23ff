#include "platform/dialogs/recording_dialogs.h"
#include "platform/help/recording_help_viewer.h"
#include "platform/sound/recording_sound_player.h"
#include "platform/time/virtual_scheduler.h"
#include "platform/tones/recording_tones.h"
#include "platform/web/recording_web_launcher.h"
#include "progress/forecast_chart.h"
#include "progress/kana_chart.h"
#include "progress/progress_store.h"
#include "progress/progress_window.h"
#include "progress/score_plot.h"
#include "progress/testing/store_messages.h"
#include "study_host/testing/recording_study_host.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

// Given in UTC, so the moments recorded are the same in whatever time zone the tests run; dates
// compared with the window's are converted to local time first.
const QDateTime kEpoch(QDate(2026, 3, 1), QTime(18, 30), Qt::UTC);

// The order of the members matters. The services, the store and the window are built from members
// declared above them, and destruction runs the other way, so the window goes before the store and
// the store before its folder.
struct Fixture
{
    // Each reading of the clock moves it on by a minute, so no two records share a time and later
    // ones sort later. The first reading is 18:31, as the counter is raised before it is used.
    Fixture()
        : services{scheduler, dialogs, sound, tones, help, web, QString()},
          store(dir.path(), [this] { return kEpoch.addSecs(++minutes * 60); }),
          window(services, study, store)
    {
        showMessages(store, dialogs);
    }

    // One recognition test: each word "asked>clicked@ms", "-" for a time-out.
    void recognition(Syllabary syllabary, const QString &answers)
    {
        store.beginSession(SessionInfo{TestKind::Recognition, syllabary, false, 25, 10});
        int question = 0;
        for (const QString &word : answers.split(u' ', Qt::SkipEmptyParts)) {
            // For "NU>ME@1500" the asked kana is NU, the part after ">" is cut at "@" to give ME,
            // and the time is 1500 ms.
            const QString asked = word.section(u'>', 0, 0);
            QString clicked = word.section(u'>', 1).section(u'@', 0, 0);
            // A time-out is recorded as an empty answer. It is emptied before the comparison
            // below, so it counts as wrong.
            if (clicked == QLatin1String("-"))
                clicked.clear();
            store.recordRecognitionAnswer(
                {++question, asked, clicked, clicked == asked, word.section(u'@', 1).toInt()});
        }
        // Ending the test is what makes an open window refresh; the single answers above do not.
        store.endSession(SessionOutcome::Completed);
    }

    // A real click on the syllabary's radio button.
    void chooseSyllabary(Syllabary syllabary)
    {
        auto *radio = window.findChild<QRadioButton *>(
            syllabary == Syllabary::Katakana ? "RadioKatakana" : "RadioHiragana");
        // Aims at the button's mark near its left edge, since a radio button need not react over
        // the whole width its layout gives it. A real click is needed, because setChecked() would
        // not send the clicked signal the window listens to.
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
    }

    KanaCell *cell(TestKind test, Syllabary syllabary, const QString &romaji)
    {
        KanaChart *chart = window.chart(test, syllabary);
        return chart ? chart->cell(romaji) : nullptr;
    }

    QTemporaryDir dir;
    VirtualScheduler scheduler;
    RecordingDialogs dialogs;
    RecordingSoundPlayer sound;
    RecordingTones tones;
    RecordingHelpViewer help;
    RecordingWebLauncher web;
    Services services;
    RecordingStudyHost study;
    // Declared before the store, whose clock uses it. Cases add 24 * 60 to it to let a day pass
    // between the answers and the look at the window.
    int minutes = 0;
    ProgressStore store;
    ProgressWindow window;
};

// The grid row and column of a test-list kana.
QString selectCall(const QString &romaji)
{
    // Finds the cell by way of the list numbers, which count from 1, whereas the window's
    // confusion buttons go through ProgressNames. A wrong place on one of the two ways shows up as
    // a difference.
    for (int list = 1; list <= KanaCatalogue::kSyllables; ++list) {
        if (QString::fromUtf8(KanaCatalogue::testRomaji(list).data(),
                              qsizetype(KanaCatalogue::testRomaji(list).size())) == romaji) {
            const int cell = KanaCatalogue::cellOfListNumber(list);
            return QStringLiteral("selectKana %1 %2")
                .arg(KanaCatalogue::rowOfCell(cell))
                .arg(KanaCatalogue::columnOfCell(cell));
        }
    }
    // An unknown kana gives an empty string, which matches no recorded call, so a misspelt name
    // fails the case.
    return QString();
}

QColor shownColour(QWidget *widget)
{
    // Renders the widget and reads a pixel, so this is the colour painted and not the one the cell
    // reports.
    return widget->grab().toImage().pixelColor(2, 2); // inside the border, clear of the text
}

} // namespace

class ProgressWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and again before each row of data.
    void init() { QApplication::setApplicationName("Miravel"); }
    void cellsShowTheRecord_data();
    void cellsShowTheRecord();
    void dueLineAndForecast();
    void cellClickStudiesTheKana();
    void confusionsAreListedAndClickable();
    void refreshesWhenATestEnds();
    void scorePlotHasOnePointPerSession();
    void exportWritesTheChosenFile();
    void forgetAsksFirst();
    void showsBesideTheStudyWindow();
    void chartsShowOneSyllabaryAtATime();
    void writingTooltipNamesTheStrokes();
    void pastTestsListTheirScores();
    void readOnlyRecordIsShownAndSaysSo();
    void fitsTheScreen();
};

// The colour column: the recall a day after the answers, from the stability
// the reference implementation gives the kana's reviews (a hue from red at
// 0.8 to green at 1), or a fixed colour for a kana not reviewed.
void ProgressWindowTest::cellsShowTheRecord_data()
{
    // The names of the columns must match those fetched in cellsShowTheRecord(), since QFETCH
    // looks them up by name.
    QTest::addColumn<int>("test");
    QTest::addColumn<int>("syllabary");
    QTest::addColumn<QString>("kana");
    QTest::addColumn<QString>("figures");
    QTest::addColumn<double>("stability");
    // Decides how a row is checked: a valid colour is compared as it is, while an empty QColor()
    // has the hue worked out from the stability. Rows with a fixed colour leave the stability at
    // 0, as it is not used.
    QTest::addColumn<QColor>("colour");
    const QColor grey(200, 200, 200);
    const int reading = int(TestKind::Recognition);
    const int writing = int(TestKind::Drawing);
    const int hiragana = int(Syllabary::Hiragana);
    const int katakana = int(Syllabary::Katakana);
    // Right three times on one day: recall 0.95 a day on, yellow-green.
    QTest::newRow("known") << reading << hiragana << "KA"
                           << "100%\n0.9s" << 2.3065 << QColor();
    // Missed twice on one day: 0.68, red.
    QTest::newRow("always taken for another") << reading << hiragana << "NU"
                                              << "0%\n1.5s" << 0.08335672 << QColor();
    // The time shown is that of the right answer, 2000 ms. Had the time-out's 10200 ms counted,
    // the median would be 6.1s.
    QTest::newRow("timed out once, then right") << reading << hiragana << "SHI"
                                                << "50%\n2.0s" << 0.24668919 << QColor();
    QTest::newRow("never asked") << reading << hiragana << "SA"
                                 << "" << 0.0 << grey;
    // KA was answered in hiragana alone, so its katakana cell has to stay grey.
    QTest::newRow("other syllabary") << reading << katakana << "KA"
                                     << "" << 0.0 << grey;
    QTest::newRow("katakana asked") << reading << katakana << "N"
                                    << "0%\n3.0s" << 0.212 << QColor();
    // A drawing shows its share of right answers but no time, unlike the reading cells.
    QTest::newRow("graded drawing") << writing << hiragana << "KA"
                                    << "100%" << 2.3065 << QColor();
    QTest::newRow("drawing only shown") << writing << hiragana << "NU"
                                        << "–" << 0.0 << QColor(214, 224, 242);
}

void ProgressWindowTest::cellsShowTheRecord()
{
    QFETCH(int, test);
    QFETCH(int, syllabary);
    QFETCH(QString, kana);
    QFETCH(QString, figures);
    QFETCH(double, stability);
    QFETCH(QColor, colour);

    Fixture f;
    // The answers for KA and SHI are spread over two tests, so the figures must pool them: KA
    // takes 900, 800 and 1000 ms, a median of 0.9s.
    f.recognition(Syllabary::Hiragana, "KA>KA@900 NU>ME@1500 SHI>-@10200 NU>ME@1500");
    f.recognition(Syllabary::Hiragana, "KA>KA@800 SHI>SHI@2000 KA>KA@1000");
    f.recognition(Syllabary::Katakana, "N>SO@3000");
    f.store.beginSession(SessionInfo{TestKind::Drawing, Syllabary::Hiragana, false, 2, 10});
    f.store.recordDrawing({1, "KA", DrawingVerdict::Pass, {"right", "right", "right"}, 5000});
    f.store.recordDrawing({2, "NU", DrawingVerdict::Shown, {}, 4000});
    f.store.endSession(SessionOutcome::Completed);
    // Moved on after the last answer and before the window first reads the clock, so the recall it
    // shows is a day old.
    f.minutes += 24 * 60; // a day later

    f.window.showBeside(QRect(0, 0, 100, 100), QRect(0, 0, 100, 20));
    f.window.findChild<QTabWidget *>("Tabs")->setCurrentIndex(test == 0 ? 0 : 1);
    f.chooseSyllabary(Syllabary(syllabary));
    KanaCell *cell = f.cell(TestKind(test), Syllabary(syllabary), kana);
    QVERIFY(cell);
    QCOMPARE(cell->figures(), figures);
    // Compares the pixel on screen with the colour the cell reports; the checks below can then
    // rely on the reported one.
    QCOMPARE(shownColour(cell).rgb(), cell->colour().rgb()); // painted so
    if (colour.isValid()) {
        QCOMPARE(cell->colour().rgb(), colour.rgb());
        return;
    }
    // A day and a few minutes after the answers: the hue within a degree or two.
    const double recall = FsrsModel::retrievability(1.0, stability);
    // Spreads recall from 0.8 to 1 over hues from 0 (red) to 120 (green) and clamps the rest. A
    // recall of 0.95 gives 0.75 * 120 = 90, and 0.68 falls below the range and gives 0.
    const double hue = std::clamp((recall - 0.8) / 0.2, 0.0, 1.0) * 120;
    // hsvHueF() is a fraction of the circle, hence the 360. A grey has no hue and gives -1, which
    // fails here whatever hue is expected.
    QVERIFY2(
        qAbs(cell->colour().hsvHueF() * 360 - hue) < 2.0,
        qPrintable(
            QStringLiteral("hue %1, expected %2").arg(cell->colour().hsvHueF() * 360).arg(hue)));
    const QRegularExpressionMatch said =
        QRegularExpression(QStringLiteral("recall now (\\d+)%")).match(cell->toolTip());
    QVERIFY2(said.hasMatch(), qPrintable(cell->toolTip()));
    // The tooltip gives whole percents and the cell is a few minutes older than the day assumed,
    // so a difference of up to 1.5 is let through.
    QVERIFY(qAbs(said.captured(1).toInt() - recall * 100) < 1.5);
}

// Read KA right and NU wrong, written KA: a day later NU is due to read, KA
// falls due to read and to write two days on; katakana has nothing due.
// The cells' tooltips tell when.
void ProgressWindowTest::dueLineAndForecast()
{
    Fixture f;
    f.recognition(Syllabary::Hiragana, "KA>KA@900 NU>ME@1500");
    f.store.beginSession(SessionInfo{TestKind::Drawing, Syllabary::Hiragana, false, 1, 10});
    f.store.recordDrawing({1, "KA", DrawingVerdict::Pass, {"right", "right", "right"}, 5000});
    f.store.endSession(SessionOutcome::Completed);
    // The local date, because the window's tooltips give dates in local time.
    const QDate answered = kEpoch.toLocalTime().date();
    f.minutes += 24 * 60;

    f.window.showBeside(QRect(0, 0, 100, 100), QRect(0, 0, 100, 20));
    f.chooseSyllabary(Syllabary::Hiragana);
    auto *due = f.window.findChild<QLabel *>("LabelDue");
    QCOMPARE(due->text(), "Due now: 1 to read, 0 to write");
    auto *forecast = f.window.findChild<ForecastChart *>("Forecast1");
    // One count for each day, with index 0 for today. NU, already due, falls on today. KA is due
    // three days after its answer and one of them has passed, so it stands at index 2.
    QList<int> reading(ForecastChart::kDays, 0);
    reading[0] = 1;
    reading[2] = 1;
    QList<int> writing(ForecastChart::kDays, 0);
    writing[2] = 1;
    QCOMPARE(forecast->counts(TestKind::Recognition), reading);
    QCOMPARE(forecast->counts(TestKind::Drawing), writing);
    QCOMPARE(forecast->dayLabels().size(), ForecastChart::kDays);
    QCOMPARE(forecast->dayLabels().first(), "Today");
    QVERIFY(
        f.cell(TestKind::Recognition, Syllabary::Hiragana, "NU")->toolTip().contains("due today"));
    QVERIFY(f.cell(TestKind::Drawing, Syllabary::Hiragana, "KA")
                ->toolTip()
                .contains(QLocale().toString(answered.addDays(3))));

    // The due line and the forecast must follow the radio button without a new refresh; katakana
    // has no answers, so both drop to zero.
    f.chooseSyllabary(Syllabary::Katakana);
    QCOMPARE(due->text(), "Due now: 0 to read, 0 to write");
    QCOMPARE(forecast->counts(TestKind::Recognition), QList<int>(ForecastChart::kDays, 0));
}

void ProgressWindowTest::cellClickStudiesTheKana()
{
    Fixture f;
    f.window.showBeside(QRect(0, 0, 100, 100), QRect(0, 0, 100, 20));
    // Takes in plain kana, voiced GA, half-voiced PO and the lone N, so the places checked are
    // spread over the grid.
    for (const QString kana : {"A", "NU", "GA", "N", "PO"}) {
        f.study.clearCalls();
        KanaCell *cell = f.cell(TestKind::Recognition, Syllabary::Hiragana, kana);
        QTest::mouseClick(cell, Qt::LeftButton, {}, cell->rect().center());
        // The whole list is compared, so a click that reached the study host twice would fail as
        // well.
        QCOMPARE(f.study.calls(), QStringList{selectCall(kana)});
    }
    // The writing charts too.
    f.window.findChild<QTabWidget *>("Tabs")->setCurrentIndex(1);
    f.chooseSyllabary(Syllabary::Katakana);
    // Cleared after the tab and syllabary are switched, so that the one call left to compare is
    // the click's.
    f.study.clearCalls();
    KanaCell *cell = f.cell(TestKind::Drawing, Syllabary::Katakana, "TSU");
    // Makes sure that both the tab and the syllabary brought this cell into view before it is
    // clicked.
    QVERIFY(cell->isVisible());
    QTest::mouseClick(cell, Qt::LeftButton, {}, cell->rect().center());
    QCOMPARE(f.study.calls(), QStringList{selectCall("TSU")});
}

void ProgressWindowTest::confusionsAreListedAndClickable()
{
    Fixture f;
    f.window.showBeside(QRect(0, 0, 100, 100), QRect(0, 0, 100, 20));
    QVERIFY(f.window.confusionButtons().isEmpty());
    QVERIFY(f.window.findChild<QLabel *>("LabelNoConfusions")->isVisible());

    // The three tests hold seven different confusions, one more than there are buttons, so one has
    // to be left out. The right answer NU>NU is not a confusion and must not be listed.
    f.recognition(Syllabary::Hiragana, "NU>ME@900 NU>ME@900 RU>RO@900 NU>ME@900 NU>NU@900");
    f.recognition(Syllabary::Hiragana, "NU>ME@900 RU>RO@900 WA>RE@900");
    f.recognition(Syllabary::Katakana, "SHI>TSU@900 SO>N@900 SO>N@900 KU>KE@900 TA>KU@900");
    const QList<QPushButton *> buttons = f.window.confusionButtons();
    QCOMPARE(buttons.size(), ProgressWindow::kConfusionsShown);
    QStringList texts;
    for (QPushButton *b : buttons)
        texts << b->text();
    // NU was taken for ME three times in the first test and once in the second, so the count runs
    // across tests. The two pairs made twice show how a tie is ordered: the one from the later
    // test stands first. Pairs made once are left unchecked.
    QCOMPARE(texts.mid(0, 3), QStringList({"め taken for ぬ — 4 times", "ン taken for ソ — twice",
                                           "ろ taken for る — twice"}));
    QVERIFY(!f.window.findChild<QLabel *>("LabelNoConfusions")->isVisible());

    f.study.clearCalls();
    // The window has refreshed several times by now, yet the click must reach the study host just
    // once. This holds because showConfusions() drops the old connection before it makes a new
    // one.
    QTest::mouseClick(buttons.at(0), Qt::LeftButton);
    QCOMPARE(f.study.calls(), QStringList{selectCall("NU")});
    f.study.clearCalls();
    QTest::mouseClick(buttons.at(1), Qt::LeftButton);
    QCOMPARE(f.study.calls(), QStringList{selectCall("SO")});
}

void ProgressWindowTest::refreshesWhenATestEnds()
{
    Fixture f;
    f.window.showBeside(QRect(0, 0, 100, 100), QRect(0, 0, 100, 20));
    // The same pointer is used before and after the refresh, so the chart has to update its cells
    // in place and not build new ones.
    KanaCell *cell = f.cell(TestKind::Recognition, Syllabary::Hiragana, "KA");
    QCOMPARE(cell->figures(), QString());
    f.store.beginSession(SessionInfo{TestKind::Recognition, Syllabary::Hiragana, false, 5, 10});
    f.store.recordRecognitionAnswer({1, "KA", "KA", true, 700});
    QCOMPARE(cell->figures(), QString()); // the test is still under way
    // A test stopped early counts like a completed one, as long as it has an answer.
    f.store.endSession(SessionOutcome::Stopped);
    QCOMPARE(cell->figures(), "100%\n0.7s");
    QVERIFY(f.window.findChild<QLabel *>("LabelSummary")->text().startsWith("1 kana read"));
}

void ProgressWindowTest::scorePlotHasOnePointPerSession()
{
    Fixture f;
    // One right of two gives 50. In the next test three of four are right, the time-out counting
    // as wrong, which gives 75. Both syllabaries land in the same series of points.
    f.recognition(Syllabary::Hiragana, "KA>KA@900 SA>KO@900");
    f.recognition(Syllabary::Katakana, "KA>KA@900 SA>SA@900 TA>TA@900 NA>-@10200");
    f.window.showBeside(QRect(0, 0, 100, 100), QRect(0, 0, 100, 20));
    const auto plot = f.window.findChild<ScorePlot *>("ScorePlot1");
    const QList<QPointF> reading = plot->points(TestKind::Recognition);
    QCOMPARE(reading.size(), 2);
    QCOMPARE(reading[0].y(), 50.0);
    QCOMPARE(reading[1].y(), 75.0);
    // The horizontal position is the start of the test in milliseconds. A double holds such values
    // exactly, so the cast back to an integer loses nothing.
    QCOMPARE(qint64(reading[0].x()), f.store.history().sessions[0].startedAt.toMSecsSinceEpoch());
    QVERIFY(plot->points(TestKind::Drawing).isEmpty());
}

void ProgressWindowTest::exportWritesTheChosenFile()
{
    Fixture f;
    f.recognition(Syllabary::Hiragana, "KA>KA@900");
    f.window.showBeside(QRect(0, 0, 100, 100), QRect(0, 0, 100, 20));
    QAction *exportItem = f.window.findChild<QAction *>("Export1");
    QCOMPARE(exportItem->text(), "&Export…");

    // Cancelled: nothing written, nothing said.
    exportItem->trigger();
    // No answer has been set for the save dialog yet, so it acts as cancelled and is the one box
    // recorded.
    QCOMPARE(f.dialogs.shown().size(), 1);
    QCOMPARE(f.dialogs.shown().first().kind, ShownBox::SaveFile);
    QVERIFY(f.dialogs.shown().first().text.endsWith(".csv"));
    QCOMPARE(f.dialogs.shown().first().parentName, "FormProgress");

    const QString path = f.dir.filePath("mine.csv");
    f.dialogs.setSaveFileAnswer(path);
    exportItem->trigger();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A record of one answer makes a file with two line ends.
    QCOMPARE(file.readAll().count('\n'), 2);
    // One more box, the save dialog itself: a successful export says nothing.
    QCOMPARE(f.dialogs.shown().size(), 2);

    // The folder does not exist, so the write fails. Two boxes are added, the save dialog and then
    // the error, which brings the count from 2 to 4.
    f.dialogs.setSaveFileAnswer(f.dir.filePath("no/such/folder/mine.csv"));
    exportItem->trigger();
    QCOMPARE(f.dialogs.shown().size(), 4);
    QCOMPARE(f.dialogs.shown().last().kind, ShownBox::Error);
    QVERIFY(f.dialogs.shown().last().text.startsWith("Could not write"));
}

void ProgressWindowTest::forgetAsksFirst()
{
    Fixture f;
    f.recognition(Syllabary::Hiragana, "NU>ME@900");
    f.window.showBeside(QRect(0, 0, 100, 100), QRect(0, 0, 100, 20));
    QAction *forget = f.window.findChild<QAction *>("Forget1");
    QCOMPARE(forget->text(), "&Forget My Progress…");

    forget->trigger(); // answered No
    QCOMPARE(f.dialogs.shown().last().kind, ShownBox::Question);
    QCOMPARE(f.store.history().answers.size(), 1);
    // The refusal must leave the window as it was, not just the record.
    QCOMPARE(f.window.confusionButtons().size(), 1);

    f.dialogs.setConfirmAnswer(true);
    forget->trigger();
    QVERIFY(f.store.history().isEmpty());
    QVERIFY(f.window.confusionButtons().isEmpty());
    // Nothing here refreshes the window by hand. The cell turns to the grey of a kana not yet
    // asked because the window follows the store's signal.
    QCOMPARE(f.cell(TestKind::Recognition, Syllabary::Hiragana, "NU")->colour(),
             QColor(200, 200, 200));
    f.store.flush();
}

void ProgressWindowTest::showsBesideTheStudyWindow()
{
    Fixture f;
    f.window.showBeside(QRect(0, 0, 10, 10), QRect(0, 0, 10, 5));
    QVERIFY(f.window.isVisible());
    QVERIFY(!f.window.isModal());
    QCOMPARE(f.window.windowTitle(), "Miravel Progress");
    // Closing keeps it for the next showing.
    f.window.findChild<QAction *>("Close1")->trigger();
    // Closed means hidden: the window is a member of the fixture, so the object lives on and can
    // be shown again.
    QVERIFY(!f.window.isVisible());
    f.window.showBeside(QRect(0, 0, 10, 10), QRect(0, 0, 10, 5));
    QVERIFY(f.window.isVisible());
}

// The study window's syllabary at each opening; the radio buttons switch
// the charts of both tests.
void ProgressWindowTest::chartsShowOneSyllabaryAtATime()
{
    Fixture f;
    // The chart on top on the test's page, whether that page is in view or not.
    const auto shown = [&f](TestKind test) {
        // Looks at the stack's current page, since isVisible() would be false for the writing
        // chart while the reading tab is in front. A stacked widget is the parent of its pages, so
        // the chart's parent is the stack.
        KanaChart *katakana = f.window.chart(test, Syllabary::Katakana);
        return qobject_cast<QStackedWidget *>(katakana->parentWidget())->currentWidget() == katakana
                   ? Syllabary::Katakana
                   : Syllabary::Hiragana;
    };
    f.study.mutableState().syllabary = Syllabary::Katakana;
    f.window.showBeside(QRect(0, 0, 10, 10), QRect(0, 0, 10, 5));
    QCOMPARE(f.window.shownSyllabary(), Syllabary::Katakana);
    // Asks whether the chart would be seen if the window were, which leaves out whether the window
    // itself is up.
    QVERIFY(!f.window.chart(TestKind::Recognition, Syllabary::Hiragana)->isVisibleTo(&f.window));
    QCOMPARE(shown(TestKind::Recognition), Syllabary::Katakana);
    QCOMPARE(shown(TestKind::Drawing), Syllabary::Katakana);

    f.chooseSyllabary(Syllabary::Hiragana);
    QCOMPARE(f.window.shownSyllabary(), Syllabary::Hiragana);
    QCOMPARE(shown(TestKind::Recognition), Syllabary::Hiragana);
    QCOMPARE(shown(TestKind::Drawing), Syllabary::Hiragana);
    QVERIFY(f.window.chart(TestKind::Recognition, Syllabary::Hiragana)->isVisible());

    // Kept while the window stays open; the study window's again at the next opening.
    f.window.showBeside(QRect(0, 0, 10, 10), QRect(0, 0, 10, 5));
    // The study window still says katakana, but showBeside() takes that over just for a window
    // that was hidden.
    QCOMPARE(f.window.shownSyllabary(), Syllabary::Hiragana);
    // Closing hides the window, so the next showBeside() counts as an opening and takes katakana
    // from the study window again.
    f.window.close();
    f.window.showBeside(QRect(0, 0, 10, 10), QRect(0, 0, 10, 5));
    QCOMPARE(f.window.shownSyllabary(), Syllabary::Katakana);

    // The window fits a 1366 × 768 laptop screen.
    QVERIFY2(f.window.sizeHint().height() < 700 && f.window.sizeHint().width() < 1000,
             qPrintable(QStringLiteral("%1 × %2")
                            .arg(f.window.sizeHint().width())
                            .arg(f.window.sizeHint().height())));
}

// Why a drawing failed, from the stroke marks the record keeps.
void ProgressWindowTest::writingTooltipNamesTheStrokes()
{
    Fixture f;
    f.store.beginSession(SessionInfo{TestKind::Drawing, Syllabary::Hiragana, false, 2, 10});
    // One mark for each stroke, in order. The tooltip numbers them from 1 and passes over those
    // that are right, so it names strokes 2 and 3 and not 1.
    f.store.recordDrawing({1, "KA", DrawingVerdict::Fail, {"right", "reversed", "missing"}, 5000});
    f.store.recordDrawing({2, "NU", DrawingVerdict::Pass, {"right", "right"}, 4000});
    f.store.endSession(SessionOutcome::Completed);
    f.window.showBeside(QRect(0, 0, 100, 100), QRect(0, 0, 100, 20));
    const QString failed = f.cell(TestKind::Drawing, Syllabary::Hiragana, "KA")->toolTip();
    QVERIFY2(failed.contains("latest drawing: stroke 2 reversed, stroke 3 missing"),
             qPrintable(failed));
    // A drawing that passed has no failed stroke to name, so the word must not turn up at all.
    QVERIFY(!f.cell(TestKind::Drawing, Syllabary::Hiragana, "NU")->toolTip().contains("stroke"));
}

// Each test taken, the latest first, with "right of judged"; a test stopped
// before its first answer is neither listed nor counted.
void ProgressWindowTest::pastTestsListTheirScores()
{
    Fixture f;
    // KA and KI are right, NU is wrong and SHI timed out. The time-out is judged too, which makes
    // 2 of 4.
    f.recognition(Syllabary::Hiragana, "KA>KA@900 NU>ME@1500 SHI>-@10200 KI>KI@700");
    // Begun and stopped without an answer, so it must not appear in the table or in the number of
    // tests.
    f.store.beginSession(SessionInfo{TestKind::Recognition, Syllabary::Katakana, false, 25, 10});
    f.store.endSession(SessionOutcome::Stopped);
    f.store.beginSession(SessionInfo{TestKind::Drawing, Syllabary::Katakana, false, 2, 10});
    f.store.recordDrawing({1, "KA", DrawingVerdict::Pass, {"right", "right"}, 5000});
    // Shown and not graded, so it stays out of the score, which is 1 of 1, but it still counts
    // among the 2 written in the summary.
    f.store.recordDrawing({2, "NU", DrawingVerdict::Shown, {}, 4000});
    f.store.endSession(SessionOutcome::Stopped);
    f.window.showBeside(QRect(0, 0, 100, 100), QRect(0, 0, 100, 20));

    auto *tests = f.window.findChild<QTreeWidget *>("TreeTests");
    QVERIFY(tests);
    QCOMPARE(tests->topLevelItemCount(), 2);
    // Leaves out column 0, the time the test was taken, whose text depends on the locale and time
    // zone.
    const auto row = [tests](int i) {
        QStringList texts;
        for (int c = 1; c < tests->columnCount(); ++c)
            texts << tests->topLevelItem(i)->text(c);
        return texts.join(u'|');
    };
    QCOMPARE(row(0), "Writing|Katakana|1 of 1|stopped");
    QCOMPARE(row(1), "Reading|Hiragana|2 of 4|completed");
    QVERIFY2(f.window.findChild<QLabel *>("LabelSummary")
                 ->text()
                 .startsWith("4 kana read and 2 written in 2 tests"),
             qPrintable(f.window.findChild<QLabel *>("LabelSummary")->text()));
}

// A record that cannot be written is shown, said to be read-only, and
// cannot be forgotten.
void ProgressWindowTest::readOnlyRecordIsShownAndSaysSo()
{
    QTemporaryDir dir;
    {
        // In a scope of its own, so that this store is destroyed, and the record written and let
        // go, before the folder is changed below.
        ProgressStore writer(dir.path());
        writer.beginSession(SessionInfo{TestKind::Recognition, Syllabary::Hiragana, false, 2, 10});
        writer.recordRecognitionAnswer({1, "KA", "KA", true, 900});
        writer.recordRecognitionAnswer({2, "NU", "ME", false, 1500});
        writer.endSession(SessionOutcome::Completed);
    }
    // A folder now has the name SQLite needs for its write-ahead log, so that file cannot be made.
    QVERIFY(QDir().mkpath(dir.filePath("progress.db-wal"))); // SQLite cannot write beside it
    // Lends its services, dialogs and study host. The store and window under test are separate
    // ones, on the folder prepared above.
    Fixture f;
    ProgressStore store(dir.path());
    showMessages(store, f.dialogs);
    ProgressWindow window(f.services, f.study, store);
    window.showBeside(QRect(0, 0, 100, 100), QRect(0, 0, 100, 20));
    const QString summary = window.findChild<QLabel *>("LabelSummary")->text();
    QVERIFY2(summary.startsWith("2 kana read and 0 written in 1 test"), qPrintable(summary));
    QVERIFY2(summary.contains("Read-only"), qPrintable(summary));
    QVERIFY(!window.findChild<QAction *>("Forget1")->isEnabled());
    QCOMPARE(window.chart(TestKind::Recognition, Syllabary::Hiragana)->cell("KA")->figures(),
             "100%\n0.9s");
    // The user is told by one box, although the window also says it in its summary.
    QCOMPARE(f.dialogs.shown().size(), 1);
}

// However large the window's contents (a scale of 2 on a small screen), it
// is cut to the screen and what does not fit scrolls.
void ProgressWindowTest::fitsTheScreen()
{
    Fixture f;
    // Set before the window is shown, so the larger contents are fully known once the style is
    // applied. This is the case that the second placing in showBeside() serves.
    f.window.setStyleSheet("QLabel { font-size: 40px; }"); // contents far larger than the screen
    f.window.showBeside(QRect(0, 0, 100, 100), QRect(0, 0, 100, 20));
    const QRect available = f.window.screen()->availableGeometry();
    // Checks the premise: unless the contents exceed the screen in at least one direction, the
    // check that follows would prove nothing.
    QVERIFY(f.window.fullSize().width() > available.width() ||
            f.window.fullSize().height() > available.height());
    // The frame is compared and not the inside alone, so the title bar has to fit on the screen as
    // well.
    QVERIFY2(available.contains(f.window.frameGeometry()),
             qPrintable(QStringLiteral("%1x%2 on %3x%4")
                            .arg(f.window.frameGeometry().width())
                            .arg(f.window.frameGeometry().height())
                            .arg(available.width())
                            .arg(available.height())));
}

// Supplies main() with an application object and runs the slots. The moc output is included after
// it because the test class, with its Q_OBJECT, is declared in a source file and not in a header.
QTEST_MAIN(ProgressWindowTest)
#include "progress_window_test.moc"

// The study window, a test window and the progress record put together as
// the program puts them: F8 shows the Progress window beside the study
// window, a test taken from the Tests menu is recorded, the window shows it
// when the test ends, and "Practise Weak Kana" reaches the test.
#include "catalogue/resource_names.h"
#include "platform/widgets/slide_bar.h"
#include "platform/widgets/window_placement.h"
#include "progress/kana_cell.h"
#include "progress/kana_chart.h"
#include "progress/progress_store.h"
#include "progress/progress_window.h"
#include "progress/testing/progress_db_reader.h"
#include "progress/testing/store_messages.h"
#include "quiz/recognition/testr.h"
#include "study/testing/study_fixture.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The store's clock is this moment plus the scheduler's virtual milliseconds, so at 700 ms it
// reads 18:30:00.700. Recorded times therefore don't depend on the day or the machine the test
// runs on.
const QDateTime kEpoch(QDate(2026, 3, 1), QTime(18, 30), Qt::UTC);

// Cells are counted from 1, so entry 0 is only a filler. The mixed capitals matter: findChild
// compares object names exactly, and "Btn6" would not find "btn6".
const char *const kCellButtons[26] = {nullptr, "Btn1",  "Btn2",  "Btn3",  "Btn4",  "Btn5",  "btn6",
                                      "Btn7",  "btn8",  "btn9",  "btn10", "btn11", "btn12", "btn13",
                                      "btn14", "btn15", "btn16", "btn17", "btn18", "btn19", "btn20",
                                      "btn21", "btn22", "btn23", "btn24", "btn25"};

struct Program
{
    Program()
        : store(dir.path(), [this] { return kEpoch.addMSecs(qint64(study.scheduler.nowMs())); })
    {
        showMessages(store, study.dialogs);
        TForm1 &form = study.start();
        recognize = std::make_unique<TFormRecognize>(study.services, form);
        // A fixed seed keeps the choice of questions the same from run to run.
        recognize->setSeedSource([] { return 5u; });
        recognize->setProgress(&store);
        window = std::make_unique<ProgressWindow>(study.services, form, store);
        StudyWindows windows;
        // Here the test window is already made and is handed over as a plain pointer. The other
        // entries stay at their defaults, as these tests open no other window through them.
        windows.recognition = recognize.get();
        form.setWindows(windows);
        form.setProgressWindow(
            [this](const QRect &frame, const QRect &band) { window->showBeside(frame, band); });
    }
    ~Program()
    {
        // Both windows use the store and the study form, so they go while those are still alive.
        window.reset();
        recognize.reset();
    }

    void click(QWidget *widget)
    {
        QVERIFY(widget);
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    }
    void click(const char *name) { click(recognize->findChild<QWidget *>(name)); }

    // A test of five questions from the Tests menu: the first two answered
    // wrong, the others right. Returns the kana asked, in order.
    QStringList takeTest()
    {
        study.form().findChild<QAction *>("Recognition1")->trigger();
        recognize->findChild<TSlideBar *>("RxSLider2")->setPosition(5);
        click("SPStart");
        QStringList asked;
        // Virtual time runs on until a question is waiting or the test has ended, for at most
        // 60000 ms. Should neither happen, the loop stops and the list comes back short, which the
        // callers' checks on the results can show.
        while (study.scheduler.runUntil(
            [this] { return recognize->isAsking() || !recognize->isTestRunning(); }, 60000)) {
            if (!recognize->isTestRunning())
                break;
            // Each answer is given 700 virtual milliseconds after the question was noticed; the
            // chart later shows this as 0.7s.
            study.scheduler.runFor(700);
            const QString romaji = recognize->currentRomaji();
            asked << romaji;
            // The current question is already in the list, so sizes 1 and 2 are the two to answer
            // wrong. For those the first unmarked cell with another kana is taken, and from size 3
            // on the cell whose kana matches. If question 1 asks for the kana in cell 1, cell 2 is
            // clicked.
            int cell = 0;
            for (int k = 1; k <= 25 && !cell; ++k) {
                const bool right = recognize->cellKana(k) == romaji;
                if (asked.size() <= 2
                        ? !right && recognize->cellMark(k) == TFormRecognize::Mark::Unmarked
                        : right)
                    cell = k;
            }
            click(kCellButtons[cell]);
        }
        return asked;
    }

    // The order of these members matters. The store writes in dir and its clock reads study, so
    // both are made before it and destroyed after it.
    QTemporaryDir dir;
    StudyFixture study;
    ProgressStore store;
    std::unique_ptr<TFormRecognize> recognize;
    std::unique_ptr<ProgressWindow> window;
};

} // namespace

class ProgressWiringTest : public QObject
{
    Q_OBJECT

private slots:
    void progressWindowFollowsTheTests();
    void practiseWeakKanaReachesTheTest();
};

void ProgressWiringTest::progressWindowFollowsTheTests()
{
    Program p;
    TForm1 &form = p.study.form();
    QTest::keyClick(&form, Qt::Key_F8);
    QVERIFY(p.window->isVisible());
    QVERIFY(form.isVisible());
    // The expected frame comes from placeBeside itself, so this proves only that the window uses
    // it. The two checks after it test the outcome on its own terms: wholly on the screen, and
    // clear of the study window's title and menu.
    const QRect available = p.window->screen()->availableGeometry();
    QCOMPARE(p.window->frameGeometry(), placeBeside(form.frameGeometry(), titleAndMenuBand(&form),
                                                    p.window->frameGeometry().size(), available));
    QVERIFY(available.contains(p.window->frameGeometry()));
    QVERIFY(!p.window->frameGeometry().intersects(titleAndMenuBand(&form)));
    auto *summary = p.window->findChild<QLabel *>("LabelSummary");
    QVERIFY(summary->text().startsWith("Nothing recorded yet"));

    const QStringList asked = p.takeTest();
    QCOMPARE(asked.size(), 5);
    QVERIFY(!p.recognize->isTestRunning());
    // Shown as soon as the test has ended, while its window is still open.
    QVERIFY2(summary->text().startsWith("5 kana read and 0 written in 1 test"),
             qPrintable(summary->text()));
    KanaChart *chart = p.window->chart(TestKind::Recognition, Syllabary::Hiragana);
    // The first kana was answered wrong and the fifth right, hence 0% and 100%. The two wrong
    // answers also give the two confusion buttons.
    QCOMPARE(chart->cell(asked.at(0))->figures(), "0%\n0.7s");
    QCOMPARE(chart->cell(asked.at(4))->figures(), "100%\n0.7s");
    QCOMPARE(p.window->confusionButtons().size(), 2);

    p.recognize->close();
    QVERIFY(form.isVisible());
    QVERIFY(p.window->isVisible());
    // A confusion studies the kana asked in the study window, brought to
    // the front.
    p.window->activateWindow();
    // The Progress window must really be active first; otherwise the study window being active
    // afterwards would not show that the click brought it forward.
    QVERIFY(QTest::qWaitForWindowActive(p.window.get()));
    p.click(p.window->confusionButtons().at(0));
    // The first button stands for the second wrong answer, at index 1, and not for the one given
    // first.
    QCOMPARE(ResourceNames::text(KanaCatalogue::romaji(form.state().cell())),
             p.store.history().answers.at(1).asked);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // The file is read through a separate reader, so pending writes have to be finished first. It
    // then holds one row for each of the five answers, right or wrong.
    p.store.flush();
    QCOMPARE(ProgressDbReader(p.dir.filePath("progress.db")).value("SELECT count(*) FROM answer"),
             "5");
}

void ProgressWiringTest::practiseWeakKanaReachesTheTest()
{
    Program p;
    TForm1 &form = p.study.form();
    // Triggered before anything has been recorded, so the choice must reach the test even with an
    // empty history.
    form.findChild<QAction *>("PractiseWeakKana1")->trigger();
    p.takeTest();
    p.recognize->close();
    // The second trigger takes the choice back, so the two sessions are recorded as 1 and then 0.
    // A choice read only once, when the test window was made, would give the same value twice.
    form.findChild<QAction *>("PractiseWeakKana1")->trigger();
    p.takeTest();
    p.store.flush();
    QCOMPARE(ProgressDbReader(p.dir.filePath("progress.db")).rows("SELECT weak_kana FROM session"),
             (QStringList{"1", "0"}));
}

QTEST_MAIN(ProgressWiringTest)
#include "progress_wiring_test.moc"

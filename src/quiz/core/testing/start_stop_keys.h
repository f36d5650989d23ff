#pragma once

// What both test windows check on their Start/Stop buttons: the keys that
// press them, and a hurried learner's clicks.
#include <QString>
#include <QTest>
#include <utility>

// The key rows: Space, Return and Enter, each on Start (no test running)
// and on Stop (a test running).
inline void addStartStopKeyRows()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("duringTest"); // Stop focused, else Start
    for (const auto &[name, key] :
         {std::pair{"Space", Qt::Key_Space}, std::pair{"Return", Qt::Key_Return},
          std::pair{"Enter", Qt::Key_Enter}}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 on Start").arg(name))) << int(key) << false;
        QTest::newRow(qPrintable(QStringLiteral("%1 on Stop").arg(name))) << int(key) << true;
    }
}

// Nine clicks on Start and Stop by turns, 40 ms apart in the fixture's
// virtual time: after each the test runs exactly when the click was a
// Start, and afterClick(start) checks the window's own layout. *lastStartMs
// receives the time of the last Start. The caller checks
// QTest::currentTestFailed() before going on.
template <typename Fixture, typename Form, typename AfterClick>
void clickStartStopQuickly(Fixture &f, const Form &form, double *lastStartMs, AfterClick afterClick)
{
    for (int click = 0; click < 9; ++click) {
        const bool start = click % 2 == 0;
        if (start)
            *lastStartMs = f.scheduler.nowMs();
        f.click(start ? "SPStart" : "SPStop");
        QCOMPARE(form.isTestRunning(), start);
        afterClick(start);
        if (QTest::currentTestFailed())
            return;
        f.scheduler.runFor(40);
    }
}

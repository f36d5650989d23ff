#pragma once

// The key rows both test windows check on their Start/Stop buttons: Space,
// Return and Enter, each on Start (no test running) and on Stop (a test
// running).
#include <QString>
#include <QTest>
#include <utility>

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

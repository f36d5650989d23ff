#include "about/about.h"
#include "study/testing/recording_study_host.h"
#include "study/testing/study_fixture.h"
#include "tables/table.h"
#include "tables/table2.h"
#include "tests/drawing/draw.h"
#include "tests/recognition/testr.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAccessible>
#include <QLineEdit>
#include <QTest>

// Every control a learner can use, in every window, tells assistive
// technology what it is: its caption, or what it shows.
class AccessibilityTest : public QObject
{
    Q_OBJECT
private slots:
    void everyControlHasAName_data();
    void everyControlHasAName();
};

namespace {
QStringList unnamedControls(QWidget *window)
{
    QStringList unnamed;
    QList<QWidget *> controls;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        // Qt's own helpers name themselves; hidden controls are not in use.
        if (widget->objectName().startsWith(QLatin1String("qt_")) || !widget->isVisibleTo(window))
            continue;
        if (qobject_cast<QAbstractButton *>(widget) || qobject_cast<QAbstractSlider *>(widget) ||
            qobject_cast<QLineEdit *>(widget))
            controls << widget;
    }
    for (QWidget *control : controls) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
        const QString name = face ? face->text(QAccessible::Name).trimmed() : QString();
        if (name.isEmpty())
            unnamed << control->objectName() + QLatin1Char('(') +
                           QLatin1String(control->metaObject()->className()) + QLatin1Char(')');
    }
    return unnamed;
}
} // namespace

void AccessibilityTest::everyControlHasAName_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control"); // one control and the name it must have
    QTest::addColumn<QString>("name");
    QTest::newRow("study") << "study"
                           << "SpeedButton2"
                           << "kana i";
    QTest::newRow("kana table") << "kana table"
                                << "SpeedButton1"
                                << "A";
    QTest::newRow("yoo-on table") << "yoo-on table"
                                  << "SpeedButton1"
                                  << "KYA";
    QTest::newRow("about") << "about"
                           << "SpeedButton1"
                           << "OK";
    QTest::newRow("recognition") << "recognition"
                                 << "Btn7"
                                 << "answer cell 7";
    QTest::newRow("drawing") << "drawing"
                             << "SBShow"
                             << "Show Answer";
}

void AccessibilityTest::everyControlHasAName()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, name);
    StudyFixture f;
    RecordingStudyHost host;
    std::unique_ptr<QWidget> other;
    QWidget *shown = nullptr;
    if (window == "study") {
        shown = &f.start();
    } else {
        if (window == "kana table")
            other = std::make_unique<TFormHiraganaTable>(host);
        else if (window == "yoo-on table")
            other = std::make_unique<TFormHiraganaTable2>(f.services, host);
        else if (window == "about")
            other = std::make_unique<TFORMabout>(f.services);
        else if (window == "recognition")
            other = std::make_unique<TFormRecognize>(f.services, host);
        else
            other = std::make_unique<TFormDraw>(f.services, host);
        other->show();
        shown = other.get();
    }
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    const QStringList unnamed = unnamedControls(shown);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    auto *widget = shown->findChild<QWidget *>(control);
    QVERIFY(widget);
    QCOMPARE(QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name), name);
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"

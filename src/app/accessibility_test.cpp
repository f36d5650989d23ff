/*
 * Opens six windows of the program in turn and checks their controls for an accessible name and
 * for keyboard use. Both tests take their rows from addWindowRows, open the window through
 * showWindow and collect its controls with controlsOf, so a new window needs a row there and a
 * branch in showWindow. Nameless or unreached controls are gathered into a list before the test
 * fails, so one run reports them together.
 */
#include "about/about.h"
#include "quiz/drawing/draw.h"
#include "quiz/recognition/testr.h"
#include "study/testing/study_fixture.h"
#include "study_host/testing/recording_study_host.h"
#include "tables/table.h"
#include "tables/table2.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

// Every control a learner can use, in every window, tells assistive
// technology what it is: its caption, or what it shows; and every one is
// reached with the Tab key and used with the Space bar.
class AccessibilityTest : public QObject
{
    Q_OBJECT
private slots:
    void everyControlHasAName_data();
    void everyControlHasAName();
    void everyControlIsReachedByTheKeyboard_data();
    void everyControlIsReachedByTheKeyboard();
};

namespace {
// The controls a learner can use: buttons, sliders and boxes in view.
QList<QWidget *> controlsOf(QWidget *window)
{
    QList<QWidget *> controls;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        // Qt's own helpers name themselves; hidden controls are not in use.
        if (widget->objectName().startsWith(QLatin1String("qt_")) || !widget->isVisibleTo(window))
            continue;
        // Labels, frames and other widgets are left out; a new kind of control must be added here,
        // or neither test looks at it.
        if (qobject_cast<QAbstractButton *>(widget) || qobject_cast<QAbstractSlider *>(widget) ||
            qobject_cast<QLineEdit *>(widget))
            controls << widget;
    }
    return controls;
}

QString describe(const QWidget *control)
{
    return control->objectName() + QLatin1Char('(') +
           QLatin1String(control->metaObject()->className()) + QLatin1Char(')');
}

QStringList unnamedControls(QWidget *window)
{
    QStringList unnamed;
    for (QWidget *control : controlsOf(window)) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
        // A control with no accessible interface, or with a name of blanks alone, counts as
        // unnamed.
        const QString name = face ? face->text(QAccessible::Name).trimmed() : QString();
        if (name.isEmpty())
            unnamed << describe(control);
    }
    return unnamed;
}

// The window of the given name, shown: the study window from the fixture,
// another window made here over the fixture's services.
QWidget *showWindow(const QString &window, StudyFixture &f, RecordingStudyHost &host,
                    std::unique_ptr<QWidget> &other)
{
    // The fixture owns the study window, so other stays empty here; the other windows are owned by
    // the caller through it.
    if (window == "study")
        return &f.start();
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
    return other.get();
}

void addWindowRows()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control"); // one control and the name it must have
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("keyed"); // a control in use before a test starts
    QTest::newRow("study") << "study"
                           << "SpeedButton2"
                           << "kana i"
                           << "SpeedButton2";
    QTest::newRow("kana table") << "kana table"
                                << "SpeedButton1"
                                << "A"
                                << "SpeedButton1";
    QTest::newRow("yoo-on table") << "yoo-on table"
                                  << "SpeedButton1"
                                  << "KYA"
                                  << "SpeedButton1";
    QTest::newRow("about") << "about"
                           << "SpeedButton1"
                           << "OK"
                           << "SpeedButton1";
    // The two tests use different controls here: the answer cell is checked for its name, and
    // CheckTimer is pressed with Space. The drawing row is split in the same way.
    QTest::newRow("recognition") << "recognition"
                                 << "Btn7"
                                 << "answer cell 7"
                                 << "CheckTimer";
    QTest::newRow("drawing") << "drawing"
                             << "SBShow"
                             << "Show Answer"
                             << "CheckTimer";
}
} // namespace

// Qt Test calls this before the test of the same name, then runs that test once for each row.
void AccessibilityTest::everyControlHasAName_data()
{
    addWindowRows();
}

void AccessibilityTest::everyControlHasAName()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, name);
    StudyFixture f;
    RecordingStudyHost host;
    // Declared after the fixture and the host, so it is destroyed before them; the window was
    // built over both.
    std::unique_ptr<QWidget> other;
    QWidget *shown = showWindow(window, f, host, other);
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    const QStringList unnamed = unnamedControls(shown);
    // The whole list goes into the failure message, each control with its object name and class.
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    auto *widget = shown->findChild<QWidget *>(control);
    QVERIFY(widget);
    QCOMPARE(QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name), name);
}

void AccessibilityTest::everyControlIsReachedByTheKeyboard_data()
{
    addWindowRows();
}

// Tab goes round every enabled control of the window but the display-only
// boxes, which never take the focus; Space on the named control clicks it.
void AccessibilityTest::everyControlIsReachedByTheKeyboard()
{
    QFETCH(QString, window);
    QFETCH(QString, keyed);
    StudyFixture f;
    RecordingStudyHost host;
    std::unique_ptr<QWidget> other;
    QWidget *shown = showWindow(window, f, host, other);
    // QApplication::focusWidget() is null while no window of the program is active, so the key
    // presses below need this window active first.
    QApplication::setActiveWindow(shown);
    QVERIFY(QTest::qWaitForWindowActive(shown));

    QList<QWidget *> wanted;
    for (QWidget *candidate : controlsOf(shown)) {
        // A disabled control is passed over. An enabled one that refuses the focus ends the test
        // at once, unless it is a line edit. A control that takes the focus by click alone is
        // wanted too, and is then reported as missed.
        if (candidate->isEnabled() && candidate->focusPolicy() != Qt::NoFocus)
            wanted << candidate;
        else if (candidate->isEnabled() && !qobject_cast<QLineEdit *>(candidate))
            QFAIL(qPrintable(describe(candidate) + QStringLiteral(" never takes the focus")));
    }
    QSet<QWidget *> reached;
    // Goes round about twice, as the focus may start anywhere and Tab may stop at widgets that are
    // not in the list: 5 wanted controls give 2 * 5 + 4 = 14 presses. Stopping twice at one
    // control does no harm, since reached is a set.
    for (int press = 0; press < 2 * wanted.size() + 4; ++press) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : shown,
                        Qt::Key_Tab);
        if (QWidget *focused = QApplication::focusWidget())
            reached << focused;
    }
    QStringList missed;
    for (QWidget *candidate : wanted) {
        if (!reached.contains(candidate))
            missed << describe(candidate);
    }
    QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QStringLiteral(", "))));

    auto *button = shown->findChild<QAbstractButton *>(keyed);
    QVERIFY(button);
    int presses = 0;
    // The round above can end on any control, so Tab goes on until the named one has the focus.
    // The limit keeps the loop from running forever when it is never reached; the comparison below
    // then fails.
    while (QApplication::focusWidget() != button && presses++ < 2 * wanted.size())
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), button);
    // The spy must be connected before the key press, or the click would go uncounted. A count of
    // exactly 1 also catches a press that clicks twice.
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QTest::keyClick(button, Qt::Key_Space);
    QCOMPARE(clicked.count(), 1);
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"

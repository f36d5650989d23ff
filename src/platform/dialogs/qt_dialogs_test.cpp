/*
 * Tests the real dialogs by answering them from within their own event loops. Each test first
 * schedules an answering task and then makes the blocking call; the task runs inside exec(), finds
 * the open window, copies what it shows into a variable of the test and clicks a button, which
 * lets the call return. The order matters: a task scheduled after the call would come too late.
 * The scheduler and the result variables are captured by reference, so they must outlive the
 * tasks.
 */
#include "platform/dialogs/qt_dialogs.h"
#include "platform/time/qt_scheduler.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What the answering task saw of the open box.
struct SeenBox
{
    // Stays false when the search gives up, which tells a missing box from one that was answered.
    bool found = false;
    QString title;
    QString text;
    QString detail;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    // Counts the button that unfolds a detail too, which standardButtons() does not report.
    int buttonCount = 0;
    bool modal = false;
    QWidget *parent = nullptr;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Returns the first visible message box, or nullptr. A box with a parent is still a window of its
// own, so it is among the top-level widgets. The tests also use nullptr as the sign that the box
// has closed.
QMessageBox *openMessageBox()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

// Looks for the box every few milliseconds and answers it by clicking the given button.
void answerWhenShown(QtScheduler &scheduler, SeenBox &seen, int triesLeft,
                     QMessageBox::StandardButton answer = QMessageBox::Ok)
{
    // triesLeft also sets the delay: the starting value 200 looks as soon as the event loop runs,
    // and each later try waits 10 ms, so the search ends after about 200 x 10 ms = 2 s. The count
    // and the answer are captured by value, because this function has returned by the time the
    // task runs.
    scheduler.schedule(nullptr, triesLeft == 200 ? 0 : 10, [&scheduler, &seen, triesLeft, answer] {
        QMessageBox *box = openMessageBox();
        if (!box) {
            if (triesLeft > 0)
                answerWhenShown(scheduler, seen, triesLeft - 1, answer);
            else if (QWidget *modal = QApplication::activeModalWidget())
                modal->close(); // a wrong kind of window: end the wait, the checks fail
            return;
        }
        // Everything is copied before the click, because the box lives on the stack of the dialog
        // method and is gone once exec() returns.
        seen.found = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.detail = box->detailedText();
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
        seen.buttonCount = box->buttons().size();
        seen.modal = box->isModal();
        seen.parent = box->parentWidget();
        // defaultButton() gives a button pointer, null when none was set, so it is turned into the
        // enum value that the checks compare.
        seen.defaultButton = box->defaultButton() ? box->standardButton(box->defaultButton())
                                                  : QMessageBox::NoButton;
        // Clicking ends exec(), so this has to be the last use of the box.
        QTest::mouseClick(box->button(answer), Qt::LeftButton);
    });
}

// Looks for the file dialog and types a name into it, then presses Save.
void typeFileNameWhenShown(QtScheduler &scheduler, const QString &name, QString &seenDirectory,
                           int triesLeft)
{
    // Waits 10 ms before the first look too; starting from 300 tries, the search lasts about 3 s
    // before it closes whatever modal window is open.
    scheduler.schedule(nullptr, 10, [&scheduler, name, &seenDirectory, triesLeft] {
        QFileDialog *dialog = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *d = qobject_cast<QFileDialog *>(widget); d && d->isVisible())
                dialog = d;
        }
        if (!dialog) {
            if (triesLeft > 0)
                typeFileNameWhenShown(scheduler, name, seenDirectory, triesLeft - 1);
            else if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
            return;
        }
        // Read before anything is typed, so it is the folder the dialog opened on.
        seenDirectory = dialog->directory().absolutePath();
        // The dialog reads its folder on a thread of its own; a name typed
        // before that has ended is not taken.
        scheduler.schedule(dialog, 500, [dialog, name] {
            // The edit and the button box are found by the object names Qt gives them in its own
            // file dialog, which works because QtDialogs turns the native dialog off.
            auto *edit = dialog->findChild<QLineEdit *>("fileNameEdit");
            // The suggested file name already stands in the field; without clearing it the typed
            // name would be mixed with it.
            edit->clear();
            QTest::keyClicks(edit, name);
            auto *buttons = dialog->findChild<QDialogButtonBox *>("buttonBox");
            QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
            if (dialog->isVisible())
                dialog->reject(); // not taken: end the wait, the checks fail
        });
    });
}

} // namespace

class QtDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests. error() and confirm() read the application name at each call,
    // and the expected titles rely on it.
    void initTestCase() { QApplication::setApplicationName("Miravel"); }
    void boxIsAnsweredByClickingOk_data();
    void boxIsAnsweredByClickingOk();
    void questionIsAnsweredYesOrNo_data();
    void questionIsAnsweredYesOrNo();
    void saveFileNameIsTyped();
};

// "kind" selects the dialog method to call. "title" is the expected caption, and in the "caption"
// row it is also the argument passed in.
void QtDialogsTest::boxIsAnsweredByClickingOk_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("error") << "error"
                           << "Failed to load Hiragana support DLL "
                           << "Miravel";
    QTest::newRow("error with a detail") << "detail"
                                         << "Failed to load Hiragana support DLL "
                                         << "Miravel";
    QTest::newRow("error with a caption") << "caption"
                                          << "Error Starting Web Browser"
                                          << "Error";
    QTest::newRow("application error") << "startup"
                                       << "Unable to create the window class <x>"
                                       << "Application Error";
}

void QtDialogsTest::boxIsAnsweredByClickingOk()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QWidget window;
    window.setObjectName("Form1");
    window.show();
    QtScheduler scheduler;
    SeenBox seen;
    // Must come before the dialog call below, which does not return until this task has answered
    // the box.
    answerWhenShown(scheduler, seen, 200);

    QtDialogs dialogs;
    // applicationError() takes no parent, so this row expects a null parent where the others
    // expect the window.
    const bool startupFailure = kind == "startup";
    if (startupFailure)
        dialogs.applicationError(text);
    else if (kind == "caption")
        dialogs.errorWithCaption(&window, title, text);
    else if (kind == "detail")
        dialogs.errorWithDetail(&window, text,
                                QStringLiteral("/usr/share/miravel/packs/hiralib1.pack"));
    else
        dialogs.error(&window, text);

    QVERIFY(seen.found);
    QCOMPARE(seen.title, title);
    QCOMPARE(seen.text, text);
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // A detail comes with the button that unfolds it.
    QCOMPARE(seen.detail, kind == "detail" ? "/usr/share/miravel/packs/hiralib1.pack" : "");
    QCOMPARE(seen.buttonCount, kind == "detail" ? 2 : 1);
    QVERIFY(seen.modal);
    QCOMPARE(seen.parent, startupFailure ? nullptr : &window);
    QVERIFY(!openMessageBox()); // closed once answered
}

void QtDialogsTest::questionIsAnsweredYesOrNo_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void QtDialogsTest::questionIsAnsweredYesOrNo()
{
    QFETCH(bool, yes);
    QWidget window;
    window.show();
    QtScheduler scheduler;
    SeenBox seen;
    answerWhenShown(scheduler, seen, 200, yes ? QMessageBox::Yes : QMessageBox::No);

    QtDialogs dialogs;
    QCOMPARE(dialogs.confirm(&window, "Forget all your progress?"), yes);
    // On the "no" row confirm() would return false even if the search had given up and closed the
    // window, so the result alone does not prove that No was clicked.
    QVERIFY(seen.found);
    QCOMPARE(seen.title, "Miravel");
    QCOMPARE(seen.text, "Forget all your progress?");
    QCOMPARE(seen.icon, QMessageBox::Question);
    QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(seen.defaultButton, QMessageBox::No);
    QCOMPARE(seen.parent, &window);
}

void QtDialogsTest::saveFileNameIsTyped()
{
    // A fresh folder holds no export.csv, so the dialog has no reason to ask about overwriting a
    // file.
    QTemporaryDir dir;
    QWidget window;
    window.show();
    QtScheduler scheduler;
    QString seenDirectory;
    typeFileNameWhenShown(scheduler, "export.csv", seenDirectory, 300);

    QtDialogs dialogs;
    const QString chosen =
        dialogs.saveFileName(&window, dir.filePath("suggested.csv"), "CSV files (*.csv)");
    // The folder is taken from the suggested path, not from the working directory.
    QCOMPARE(seenDirectory, dir.path());
    // The typed name replaces "suggested.csv" and is resolved against the folder shown, giving
    // <dir>/export.csv.
    QCOMPARE(chosen, dir.filePath("export.csv"));
}

// Message boxes are widgets, so the test needs the QApplication that this macro creates.
QTEST_MAIN(QtDialogsTest)
#include "qt_dialogs_test.moc"

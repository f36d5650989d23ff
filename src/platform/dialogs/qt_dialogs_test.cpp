#include "platform/dialogs/qt_dialogs.h"
#include "platform/time/qt_scheduler.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

namespace {

// What the answering task saw of the open box.
struct SeenBox
{
    bool found = false;
    QString title;
    QString text;
    QString detail;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    int buttonCount = 0;
    bool modal = false;
    QWidget *parent = nullptr;
};

QMessageBox *openMessageBox()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

// Looks for the box every few milliseconds and answers it by clicking OK.
void answerWhenShown(QtScheduler &scheduler, SeenBox &seen, int triesLeft)
{
    scheduler.schedule(nullptr, triesLeft == 200 ? 0 : 10, [&scheduler, &seen, triesLeft] {
        QMessageBox *box = openMessageBox();
        if (!box) {
            if (triesLeft > 0)
                answerWhenShown(scheduler, seen, triesLeft - 1);
            else if (QWidget *modal = QApplication::activeModalWidget())
                modal->close(); // a wrong kind of window: end the wait, the checks fail
            return;
        }
        seen.found = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.detail = box->detailedText();
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
        seen.buttonCount = box->buttons().size();
        seen.modal = box->isModal();
        seen.parent = box->parentWidget();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
}

} // namespace

class QtDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setApplicationName("Miravel"); }
    void boxIsAnsweredByClickingOk_data();
    void boxIsAnsweredByClickingOk();
};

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
    answerWhenShown(scheduler, seen, 200);

    QtDialogs dialogs;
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

QTEST_MAIN(QtDialogsTest)
#include "qt_dialogs_test.moc"

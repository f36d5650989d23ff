/*
 * Drives the help window against a real page on disk and checks where a request lands, what a
 * missing page shows, how a minimised or closed window comes back, and where clicked links go. Qt
 * Test runs init() before each test function and cleanup() after it, so every test starts with its
 * own directory and a viewer without history. The last test drops that viewer and works with the
 * on-demand wrapper, which makes and discards its window by itself.
 */
#include "platform/help/help_viewer_on_demand.h"
#include "platform/help/help_viewer_window.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

namespace {

// Stands in for the desktop's web browser.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    // QDesktopServices calls this slot by the name given as a string, so a rename would still
    // compile but no longer receive the link.
    void open(const QUrl &url) { opened << url; }
};

QByteArray helpPage()
{
    // The links come before the topics, so they can be clicked without scrolling.
    QByteArray html = "<html><body><h1>Contents</h1>"
                      "<p><a href=\"#context-2\">Topic two</a></p>"
                      "<p><a href=\"https://example.org/kana\">Web page</a></p>";
    for (int topic = 1; topic <= 3; ++topic) {
        html += "<h2><a name=\"context-" + QByteArray::number(topic) + "\"></a>Topic " +
                QByteArray::number(topic) + "</h2>";
        // Sixty lines after each heading set the anchors far apart, and those after topic 3 leave
        // enough page below it for its position to differ from topic 2's.
        for (int i = 0; i < 60; ++i)
            html += "<p>Line " + QByteArray::number(i) + " of topic " + QByteArray::number(topic) +
                    "</p>";
    }
    return html + "</body></html>";
}

void clickText(QTextBrowser *browser, const QString &text)
{
    // The first match is taken. "Topic two" occurs only in the link, since the heading is written
    // "Topic 2".
    const QTextCursor cursor = browser->document()->find(text);
    QVERIFY(!cursor.isNull());
    QTextCursor inside = cursor;
    // Two characters in, the click falls inside the link and not on its edge. cursorRect() gives
    // viewport coordinates, which is why the viewport gets the click.
    inside.setPosition(cursor.selectionStart() + 2);
    const QPoint at = browser->cursorRect(inside).center();
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

class HelpViewerWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensThePageFoundInAnyCase();
    void contextZeroIsTheTopAndContextNItsAnchor();
    void missingFileIsReportedInTheWindow();
    void showingAgainBringsTheSameWindowBack();
    void localLinksStayAndWebLinksGoToTheDesktop();
    void theWindowOnDemandIsMadeAtTheFirstHelp();

private:
    // Declared before the viewer, so it is destroyed after it: the viewer shows pages from this
    // directory.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<HelpViewerWindow> m_viewer;
};

void HelpViewerWindowTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // The name is in lower case while the tests ask for "Miravel.HLP", so each of those requests
    // also has to get past the different case and extension.
    QFile page(m_dir->filePath("miravel.html"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write(helpPage());
    // Closing flushes the page to disk before any viewer looks for it.
    page.close();
    m_viewer = std::make_unique<HelpViewerWindow>(m_dir->path());
}

void HelpViewerWindowTest::cleanup()
{
    m_viewer.reset();
    m_dir.reset();
}

void HelpViewerWindowTest::opensThePageFoundInAnyCase()
{
    QVERIFY(!m_viewer->isVisible());
    m_viewer->showHelp("Miravel.HLP", 0);

    QVERIFY(m_viewer->isVisible());
    QVERIFY(m_viewer->isWindow());
    QVERIFY(!m_viewer->isModal());
    QCOMPARE(m_viewer->windowTitle(), QString("Miravel Help"));
    QCOMPARE(m_viewer->size(), QSize(640, 520));
    // An open help window must not keep the application running once its other windows are closed.
    QVERIFY(!m_viewer->testAttribute(Qt::WA_QuitOnClose));
    QCOMPARE(m_viewer->browser()->source(), QUrl::fromLocalFile(m_dir->filePath("miravel.html")));
    QVERIFY(m_viewer->browser()->toPlainText().startsWith("Contents"));
}

void HelpViewerWindowTest::contextZeroIsTheTopAndContextNItsAnchor()
{
    QTextBrowser *browser = m_viewer->browser();
    QScrollBar *scroll = browser->verticalScrollBar();
    m_viewer->showHelp("Miravel.HLP", 2);
    QCOMPARE(browser->source().fragment(), QString("context-2"));
    // Kept as a reference: topic 3 must lie further down, and a later return to topic 2 must land
    // on this same value.
    const int topic2 = scroll->value();
    QVERIFY(topic2 > 0);

    m_viewer->showHelp("Miravel.HLP", 3);
    QCOMPARE(browser->source().fragment(), QString("context-3"));
    QVERIFY(scroll->value() > topic2);

    m_viewer->showHelp("Miravel.HLP", 0);
    QCOMPARE(browser->source().fragment(), QString());
    QCOMPARE(scroll->value(), 0);

    m_viewer->showHelp("Miravel.HLP", 2);
    QCOMPARE(scroll->value(), topic2);
    // Going home is a step in the history like any other, so the Back below returns to topic 2 and
    // to its scroll position.
    m_viewer->findChild<QAction *>("helpHome")->trigger();
    QCOMPARE(scroll->value(), 0);
    m_viewer->findChild<QAction *>("helpBack")->trigger();
    QCOMPARE(scroll->value(), topic2);
}

void HelpViewerWindowTest::missingFileIsReportedInTheWindow()
{
    m_viewer->showHelp("Kana.HLP", 0);
    QVERIFY(m_viewer->isVisible());
    const QString text = m_viewer->browser()->toPlainText();
    QVERIFY2(text.contains("Help file not found"), qPrintable(text));
    // The message names the path that was looked for: the extension is already exchanged, but the
    // request's own spelling "Kana" is kept.
    QVERIFY2(text.contains(m_dir->filePath("Kana.html")), qPrintable(text));
    QVERIFY(!m_viewer->findChild<QAction *>("helpHome")->isEnabled());

    // A page that is there again is shown again.
    m_viewer->showHelp("Miravel.HLP", 0);
    QVERIFY(m_viewer->browser()->toPlainText().startsWith("Contents"));
    // The page disappears while it is on display. Asking for the same page again must look at the
    // disk and not rely on what is already loaded.
    QVERIFY(QFile::rename(m_dir->filePath("miravel.html"), m_dir->filePath("x.html")));
    m_viewer->showHelp("Miravel.HLP", 0);
    QVERIFY(m_viewer->browser()->toPlainText().contains("Help file not found"));
    QVERIFY(QFile::rename(m_dir->filePath("x.html"), m_dir->filePath("miravel.html")));
    m_viewer->showHelp("Miravel.HLP", 0);
    QVERIFY(m_viewer->browser()->toPlainText().startsWith("Contents"));
}

void HelpViewerWindowTest::showingAgainBringsTheSameWindowBack()
{
    QWidget mainWindow;
    mainWindow.show();
    m_viewer->showHelp("Miravel.HLP", 0);
    // The window system grants activation some time after the call, so this is polled and not
    // checked once.
    QTRY_VERIFY(m_viewer->isActiveWindow());

    m_viewer->showMinimized();
    // The main window has to be seen active first; otherwise the viewer could pass the check below
    // without having been brought to the front.
    mainWindow.activateWindow();
    QTRY_VERIFY(mainWindow.isActiveWindow());
    m_viewer->showHelp("Miravel.HLP", 1);
    QVERIFY(!m_viewer->isMinimized());
    QTRY_VERIFY(m_viewer->isActiveWindow());

    // Closing only hides this viewer, which m_viewer still owns, so the same object can be shown
    // again.
    m_viewer->close();
    QVERIFY(!m_viewer->isVisible());
    m_viewer->showHelp("Miravel.HLP", 0);
    QVERIFY(m_viewer->isVisible());
    // The main window stays usable beside it.
    QVERIFY(mainWindow.isEnabled());
    QVERIFY(!QApplication::activeModalWidget());
}

void HelpViewerWindowTest::localLinksStayAndWebLinksGoToTheDesktop()
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("https", &catcher, "open");
    // The handler is registered for the whole process and points to a local object. The guard
    // removes it even when a failed check returns early, and before the catcher is destroyed.
    const auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler("https"); });
    m_viewer->showHelp("Miravel.HLP", 0);
    QTextBrowser *browser = m_viewer->browser();

    clickText(browser, "Web page");
    // The web link reaches the catcher, and the browser stays on the page it was showing.
    QCOMPARE(catcher.opened, QList<QUrl>{QUrl("https://example.org/kana")});
    QCOMPARE(browser->source().fragment(), QString());

    clickText(browser, "Topic two");
    QCOMPARE(browser->source().fragment(), QString("context-2"));
    QVERIFY(browser->verticalScrollBar()->value() > 0);
    // Still one: the jump within the page was not handed to the desktop.
    QCOMPARE(catcher.opened.size(), 1);
    QAction *back = m_viewer->findChild<QAction *>("helpBack");
    QVERIFY(back->isEnabled());
    back->trigger();
    QCOMPARE(browser->source().fragment(), QString());
    QVERIFY(m_viewer->findChild<QAction *>("helpForward")->isEnabled());
}

void HelpViewerWindowTest::theWindowOnDemandIsMadeAtTheFirstHelp()
{
    // Counts by object name among all top-level widgets, so it also sees a window that
    // help.window() no longer reports.
    const auto helpWindows = [] {
        int count = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            count += widget->objectName() == QLatin1String("HelpViewer");
        return count;
    };
    // The viewer made by init() would be counted too, so it has to go first.
    m_viewer.reset();
    HelpViewerOnDemand help(m_dir->path());
    QCOMPARE(helpWindows(), 0);
    QVERIFY(!help.window());

    help.showHelp("Miravel.HLP", 2);
    QCOMPARE(helpWindows(), 1);
    HelpViewerWindow *window = help.window();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->browser()->source().fragment(), QString("context-2"));

    // Shown again while it is open, it is the same window.
    help.showHelp("Miravel.HLP", 0);
    QCOMPARE(help.window(), window);
    QCOMPARE(window->browser()->source().fragment(), QString());

    // Closed, it goes with its pages; the next help makes a new one.
    window->close();
    // The window is not expected to be gone as soon as close() returns; polling runs the event
    // loop until window() gives null.
    QTRY_VERIFY(!help.window());
    QCOMPARE(helpWindows(), 0);
    help.showHelp("Miravel.HLP", 3);
    QCOMPARE(helpWindows(), 1);
    QVERIFY(help.window() && help.window()->isVisible());
    QCOMPARE(help.window()->browser()->source().fragment(), QString("context-3"));
}

QTEST_MAIN(HelpViewerWindowTest)
#include "help_viewer_window_test.moc"

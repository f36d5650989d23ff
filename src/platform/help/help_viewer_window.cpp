/*
 * Shows help pages in a text browser with Back, Forward and Home. showHelp() raises the window,
 * looks the page up, and then either loads it at its topic or hands over to showNotFound(). m_page
 * links the parts: it holds the current page without an anchor, Home goes back to it, and Home is
 * enabled just while it is set.
 */
#include "platform/help/help_viewer_window.h"

#include "platform/help/help_file.h"

#include <QAction>
#include <QDir>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>

HelpViewerWindow::HelpViewerWindow(const QString &helpDir)
    : m_helpDir(helpDir), m_browser(new QTextBrowser(this))
{
    setObjectName("HelpViewer");
    setWindowTitle("Miravel Help");
    // Without this an open help window would keep the application alive after its other windows
    // had closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(640, 520);
    m_browser->setObjectName("helpBrowser");
    // Pages of the help directory open here; web and mail links go to the desktop.
    m_browser->setOpenLinks(true);
    m_browser->setOpenExternalLinks(true);
    setCentralWidget(m_browser);
    createToolBar();
}

void HelpViewerWindow::createToolBar()
{
    QToolBar *bar = addToolBar("Navigation");
    bar->setObjectName("helpToolBar");
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    QAction *back = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), "Back");
    back->setObjectName("helpBack");
    back->setShortcut(QKeySequence::Back);
    // There is no history yet; from here on the browser's backwardAvailable signal switches the
    // button.
    back->setEnabled(false);
    connect(back, &QAction::triggered, m_browser, &QTextBrowser::backward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);

    QAction *forward = bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), "Forward");
    forward->setObjectName("helpForward");
    forward->setShortcut(QKeySequence::Forward);
    forward->setEnabled(false);
    connect(forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);

    // Home is the contents: the top of the help page, not the first topic shown.
    m_homeAction = bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), "Home");
    m_homeAction->setObjectName("helpHome");
    m_homeAction->setEnabled(false);
    // m_page is read at the moment of the click, so Home follows the page of the latest showHelp()
    // call.
    connect(m_homeAction, &QAction::triggered, this, [this] { m_browser->setSource(m_page); });
}

void HelpViewerWindow::showHelp(const QString &fileName, int context)
{
    // Shown first, so the browser has its size when it scrolls to the topic.
    bringToFront();
    const QString path = findHelpPage(m_helpDir, fileName);
    if (path.isEmpty()) {
        const QString pageName = helpPageName(fileName);
        // Names the page that was searched for, such as <helpDir>/Miravel.html for "Miravel.HLP".
        // If no page name can be formed, the name is shown as it was given.
        showNotFound(QDir(m_helpDir).filePath(pageName.isEmpty() ? fileName : pageName));
        return;
    }
    // Stored before the topic is added, so that Home leads to the top of the page.
    m_page = QUrl::fromLocalFile(path);
    m_homeAction->setEnabled(true);
    QUrl topic = m_page;
    // Context 12 gives the anchor "context-12"; zero and negative numbers add none and leave the
    // page at its top.
    if (context > 0)
        topic.setFragment(QStringLiteral("context-%1").arg(context));
    m_browser->setSource(topic);
}

void HelpViewerWindow::showNotFound(const QString &searchedPath)
{
    m_page = QUrl();
    m_homeAction->setEnabled(false);
    // Disables Back and Forward, which still belonged to the pages shown before.
    m_browser->clearHistory();
    // The path is escaped because it goes into HTML, where a "<" or "&" in a folder name would be
    // read as markup.
    m_browser->setHtml(
        QStringLiteral("<h2>Help file not found</h2><p>The help file could not be found. "
                       "Miravel looked for it here:</p><p><tt>%1</tt></p>")
            .arg(searchedPath.toHtmlEscaped()));
}

void HelpViewerWindow::bringToFront()
{
    // Clears the minimized flag alone, so a maximized window stays maximized when it is brought
    // back.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

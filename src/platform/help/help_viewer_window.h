#pragma once

#include "platform/help/help_viewer.h"

#include <QMainWindow>
#include <QUrl>

class QAction;
class QTextBrowser;

// The help viewer: a window of its own, "Miravel Help", beside the program's
// windows and never blocking them. It shows the page of the help file (see
// help_file.h) from the help directory: context 0 at the top (the contents),
// context n at the anchor "context-n". A missing page is reported in the
// window itself. Links to other pages stay in the viewer; web links open in
// the desktop's browser. Showing help again brings the same window to the
// front. The window does not keep the program running once the others close.
class HelpViewerWindow : public QMainWindow, public HelpViewer
{
    Q_OBJECT

public:
    explicit HelpViewerWindow(const QString &helpDir);

    void showHelp(const QString &fileName, int context) override;

    QString helpDir() const { return m_helpDir; }
    QTextBrowser *browser() const { return m_browser; }

private:
    void createToolBar();
    void showNotFound(const QString &searchedPath);
    void bringToFront();

    QString m_helpDir;
    QTextBrowser *m_browser;
    QUrl m_page; // the help page shown, without anchor; empty when none
    QAction *m_homeAction = nullptr;
};

/*
 * Forwards each help request to a window that is created when there is none. When that window
 * closes it deletes itself and the QPointer turns null, so the next request builds another.
 */
#include "platform/help/help_viewer_on_demand.h"

#include "platform/help/help_viewer_window.h"

HelpViewerOnDemand::HelpViewerOnDemand(const QString &helpDir) : m_helpDir(helpDir) {}

HelpViewerOnDemand::~HelpViewerOnDemand()
{
    // The window has no parent to delete it; with none open the pointer is null and this does
    // nothing.
    delete m_window;
}

HelpViewerWindow *HelpViewerOnDemand::window() const
{
    return m_window;
}

void HelpViewerOnDemand::showHelp(const QString &fileName, int context)
{
    if (!m_window) {
        m_window = new HelpViewerWindow(m_helpDir);
        // Deletion on close is what resets m_window; otherwise the closed window would be kept and
        // reused.
        m_window->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_window->showHelp(fileName, context);
}

#include "platform/help/help_viewer_on_demand.h"

#include "platform/help/help_viewer_window.h"

HelpViewerOnDemand::HelpViewerOnDemand(const QString &helpDir) : m_helpDir(helpDir) {}

HelpViewerOnDemand::~HelpViewerOnDemand() = default;

void HelpViewerOnDemand::showHelp(const QString &fileName, int context)
{
    if (!m_window)
        m_window = std::make_unique<HelpViewerWindow>(m_helpDir);
    m_window->showHelp(fileName, context);
}

#pragma once

#include "platform/help/help_viewer.h"

#include <QString>
#include <memory>

class HelpViewerWindow;

// The help viewer window, made when help is first asked for: building its
// browser and tool bar is work the program's start need not wait for.
class HelpViewerOnDemand : public HelpViewer
{
public:
    explicit HelpViewerOnDemand(const QString &helpDir);
    ~HelpViewerOnDemand() override;

    void showHelp(const QString &fileName, int context) override;

    // The window once help has been shown; nullptr before.
    HelpViewerWindow *window() const { return m_window.get(); }

private:
    QString m_helpDir;
    std::unique_ptr<HelpViewerWindow> m_window;
};

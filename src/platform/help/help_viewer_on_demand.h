#pragma once

#include "platform/help/help_viewer.h"

#include <QPointer>
#include <QString>

class HelpViewerWindow;

// The help viewer window, made when help is asked for: building its browser
// and tool bar is work the program's start need not wait for. Closed, the
// window goes with its pages and pictures; the next help makes a new one.
class HelpViewerOnDemand : public HelpViewer
{
public:
    explicit HelpViewerOnDemand(const QString &helpDir);
    ~HelpViewerOnDemand() override;
    HelpViewerOnDemand(const HelpViewerOnDemand &) = delete;
    HelpViewerOnDemand &operator=(const HelpViewerOnDemand &) = delete;

    void showHelp(const QString &fileName, int context) override;

    // The window while there is one; nullptr before the first help and once it has closed.
    HelpViewerWindow *window() const;

private:
    QString m_helpDir;
    QPointer<HelpViewerWindow> m_window;
};

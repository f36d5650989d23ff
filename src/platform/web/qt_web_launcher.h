#pragma once

#include "platform/web/web_launcher.h"

// The real launcher: the desktop's own browser through QDesktopServices, in
// the window size the browser chooses.
class QtWebLauncher : public WebLauncher
{
public:
    bool openUrl(const QUrl &url) override;
};

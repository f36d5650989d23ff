#pragma once

#include <QUrl>

// Opens an address in the desktop's web browser (or, for a file address, in
// the program the desktop chooses for it). The caller reports a failure.
class WebLauncher
{
public:
    virtual ~WebLauncher() = default;
    // False when no browser could be started for the address.
    virtual bool openUrl(const QUrl &url) = 0;
};

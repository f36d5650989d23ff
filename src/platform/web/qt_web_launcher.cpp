/*
 * Turns away an invalid address before the desktop sees it.
 */
#include "platform/web/qt_web_launcher.h"

#include <QDesktopServices>

bool QtWebLauncher::openUrl(const QUrl &url)
{
    return url.isValid() && QDesktopServices::openUrl(url);
}

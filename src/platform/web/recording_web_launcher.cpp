/*
 * Logs each request, failed ones too, then gives the preset answer.
 */
#include "platform/web/recording_web_launcher.h"

#include "platform/time/scheduler.h"

bool RecordingWebLauncher::openUrl(const QUrl &url)
{
    m_requests.append({url, m_clock ? m_clock->nowMs() : 0.0});
    return m_succeeds;
}

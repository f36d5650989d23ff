/*
 * Logs help requests with their time and opens no window.
 */
#include "platform/help/recording_help_viewer.h"

#include "platform/time/scheduler.h"

void RecordingHelpViewer::showHelp(const QString &fileName, int context)
{
    m_requests.append({fileName, context, m_clock ? m_clock->nowMs() : 0.0});
}

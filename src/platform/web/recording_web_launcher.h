#pragma once

#include "platform/web/web_launcher.h"

#include <QList>

class Clock;

// One request to open an address, as the recording form saw it.
struct WebRequest
{
    QUrl url;
    double timeMs; // the clock's time, 0 without a clock

    bool operator==(const WebRequest &) const = default;
};

// The launcher for tests: opens nothing, remembers each request in order and
// answers as set (a browser that starts, by default).
class RecordingWebLauncher : public WebLauncher
{
public:
    explicit RecordingWebLauncher(const Clock *clock = nullptr) : m_clock(clock) {}

    bool openUrl(const QUrl &url) override;

    void setSucceeds(bool succeeds) { m_succeeds = succeeds; }
    const QList<WebRequest> &requests() const { return m_requests; }
    void clear() { m_requests.clear(); }

private:
    const Clock *m_clock;
    bool m_succeeds = true;
    QList<WebRequest> m_requests;
};

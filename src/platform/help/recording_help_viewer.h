#pragma once

#include "platform/help/help_viewer.h"

#include <QList>

class Clock;

// One request to show help, as the recording form saw it.
struct HelpRequest
{
    QString fileName;
    int context;
    double timeMs; // the clock's time, 0 without a clock

    bool operator==(const HelpRequest &) const = default;
};

// The help viewer for tests: remembers each request, in order.
class RecordingHelpViewer : public HelpViewer
{
public:
    explicit RecordingHelpViewer(const Clock *clock = nullptr) : m_clock(clock) {}

    void showHelp(const QString &fileName, int context) override;

    const QList<HelpRequest> &requests() const { return m_requests; }
    void clear() { m_requests.clear(); }

private:
    const Clock *m_clock;
    QList<HelpRequest> m_requests;
};

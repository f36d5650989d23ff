#pragma once

#include "platform/sound/sink_recorder.h"

#include <QTest>

// Starts recording the test sink's monitor and waits for its first frames:
// a tenth of a second of them, or any at all from a recorder of the server's
// default latency, which hands them on late. Fails the running test when
// there is nothing to record from.
inline void startRecording(SinkRecorder &recorder, int latencyMs = SinkRecorder::kShortLatencyMs)
{
    QString error;
    QVERIFY2(recorder.start(&error, latencyMs), qPrintable(error));
    const qsizetype fewer =
        latencyMs == SinkRecorder::kDefaultLatency ? 0 : SinkRecorder::kRate / 10;
    QTRY_VERIFY2_WITH_TIMEOUT(recorder.frames() > fewer,
                              qPrintable(QStringLiteral("no PulseAudio sink miravel_test (source "
                                                        "scripts/test-audio.sh first): %1")
                                             .arg(recorder.errors())),
                              10000);
}

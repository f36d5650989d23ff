#pragma once

// The store's messages shown as the program shows them: each one an error
// message over the study window.
#include "platform/dialogs/recording_dialogs.h"
#include "progress/progress_store.h"

inline void showMessages(ProgressStore &store, RecordingDialogs &dialogs)
{
    QObject::connect(&store, &ProgressStore::problem, &store,
                     [&dialogs](const QString &text) { dialogs.error(nullptr, text); });
}

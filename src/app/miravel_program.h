#pragma once

#include "app/start_up.h"
#include "platform/dialogs/qt_dialogs.h"
#include "platform/web/qt_web_launcher.h"

#include <QString>
#include <memory>

class AudioModule;
class HelpViewerOnDemand;
class ProgramWindows;
class QtScheduler;
class Scheduler;
class SoundPlayerOnDemand;
class TonesOnDemand;
struct Services;

// Miravel over its production services: the study window at the start, the
// other windows and the help viewer at their first use, the sound output (a
// module) two seconds after the start or at the first sound, and the progress record read once
// the study window is up, so that a record that cannot be kept is reported
// over it. The settings live in the directory the program is started from.
class MiravelProgram : public Program
{
public:
    // From the start to the loading of the sound output.
    static constexpr double kPrepareSoundMs = 2000;

    MiravelProgram();
    ~MiravelProgram() override;

    void showStartUpError(const QString &text) override;
    QWidget *createWindows() override;
    // The study window says when it is done: a stroke animation running at
    // its closing shows its last frame first.
    void connectEnd(QWidget *mainWindow) override;
    void destroyWindows() override;

protected:
    // Where the windows' timed steps run: by default a QtScheduler made with the windows.
    virtual Scheduler &scheduler();
    // Where the progress record lives: by default the user's data directory.
    virtual QString progressDirectory() const;

    // Each made by createWindows().
    ProgramWindows &windows() const { return *m_windows; }
    AudioModule &audio() const { return *m_audio; }
    HelpViewerOnDemand &help() const { return *m_help; }

private:
    QtDialogs m_dialogs;
    QtWebLauncher m_web;
    std::unique_ptr<QtScheduler> m_scheduler;
    std::unique_ptr<AudioModule> m_audio;
    std::unique_ptr<SoundPlayerOnDemand> m_sound;
    std::unique_ptr<TonesOnDemand> m_tones;
    std::unique_ptr<HelpViewerOnDemand> m_help;
    std::unique_ptr<Services> m_services;
    std::unique_ptr<ProgramWindows> m_windows;
};

// Miravel's entry: the single-instance guard, then the windows and the loop
// (see start_up.h), with the production services.

#include "study/main.h"
#include "app/program_windows.h"
#include "app/start_up.h"
#include "platform/dialogs/qt_dialogs.h"
#include "platform/help/help_file.h"
#include "platform/help/help_viewer_on_demand.h"
#include "platform/resources/resource_library.h"
#include "platform/services.h"
#include "platform/sound/audio_module.h"
#include "platform/sound/audio_on_demand.h"
#include "platform/time/qt_scheduler.h"
#include "platform/web/qt_web_launcher.h"
#include "progress/progress_location.h"
#include "study/settings_store.h"

#include <QCoreApplication>
#include <QDir>
#include <memory>

namespace {

class Miravel : public Program
{
public:
    void showStartUpError(const QString &text) override { m_dialogs.applicationError(text); }

    QWidget *createWindows() override
    {
        m_scheduler = std::make_unique<QtScheduler>();
        // Sound comes from a module loaded at the first sound (audio_module.h).
        m_audio = std::make_unique<AudioModule>(AudioModule::defaultPath());
        m_sound = std::make_unique<SoundPlayerOnDemand>(*m_audio);
        m_tones = std::make_unique<TonesOnDemand>(*m_audio);
        m_help = std::make_unique<HelpViewerOnDemand>(defaultHelpDir());
        m_services = std::make_unique<Services>(Services{
            *m_scheduler, m_dialogs, *m_sound, *m_tones, *m_help, m_web, defaultPacksDir()});
        // The study window now, the others at their first opening. The
        // settings live in the directory the program is started from.
        // The progress record lives in the user's data directory; it is read
        // once the study window is up, so that a record that cannot be kept
        // is reported over it.
        m_windows = std::make_unique<ProgramWindows>(
            *m_services, SettingsStore::settingsPath(QDir::currentPath()),
            ProgressLocation::defaultDirectory());
        m_scheduler->schedule(&m_windows->study(), 0, [this] { m_windows->openProgress(); });
        return &m_windows->study();
    }

    // The study window says when it is done: a stroke animation running at
    // its closing shows its last frame first.
    void connectEnd(QWidget *) override
    {
        QObject::connect(&m_windows->study(), &TForm1::programEnded, QCoreApplication::instance(),
                         &QCoreApplication::quit, Qt::QueuedConnection);
    }

    void destroyWindows() override
    {
        m_windows.reset();
        m_services.reset();
        m_help.reset();
        m_tones.reset();
        m_sound.reset();
        m_audio.reset();
        m_scheduler.reset();
    }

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

} // namespace

int main(int argc, char **argv)
{
    Miravel program;
    return runProgram(argc, argv, program);
}

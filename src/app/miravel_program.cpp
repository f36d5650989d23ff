/*
 * Builds the objects behind the program's windows and takes them down again. createWindows() makes
 * them from the bottom up, handing earlier ones to later ones, and leaves the progress record and
 * the sound output to scheduled steps. connectEnd() needs its result, and destroyWindows() undoes
 * it in reverse.
 */
#include "app/miravel_program.h"

#include "app/program_windows.h"
#include "platform/help/help_file.h"
#include "platform/help/help_viewer_on_demand.h"
#include "platform/resources/resource_library.h"
#include "platform/services.h"
#include "platform/sound/audio_module.h"
#include "platform/sound/audio_on_demand.h"
#include "platform/time/qt_scheduler.h"
#include "progress/progress_location.h"
#include "study/main_form.h"
#include "study/settings_store.h"

#include <QCoreApplication>
#include <QDir>

// Defined here because the header only declares the types most of its unique_ptr members own, and
// destroying those needs them complete.
MiravelProgram::MiravelProgram() = default;
MiravelProgram::~MiravelProgram() = default;

void MiravelProgram::showStartUpError(const QString &text)
{
    m_dialogs.applicationError(text);
}

QWidget *MiravelProgram::createWindows()
{
    Scheduler &steps = scheduler();
    m_audio = std::make_unique<AudioModule>(AudioModule::defaultPath());
    m_sound = std::make_unique<SoundPlayerOnDemand>(*m_audio);
    m_tones = std::make_unique<TonesOnDemand>(*m_audio);
    m_help = std::make_unique<HelpViewerOnDemand>(defaultHelpDir());
    m_services = std::make_unique<Services>(
        Services{steps, m_dialogs, *m_sound, *m_tones, *m_help, m_web, defaultPacksDir()});
    m_windows = std::make_unique<ProgramWindows>(
        *m_services, SettingsStore::settingsPath(QDir::currentPath()), progressDirectory());
    steps.schedule(&m_windows->study(), 0, [this] { m_windows->openProgress(); });
    // The sound output, off the start: a sink that another program holds at
    // a long latency takes up to that latency to come down to the output's,
    // and every sound after that starts at once.
    steps.schedule(&m_windows->study(), kPrepareSoundMs, [this] {
        m_sound->prepare();
        m_tones->prepare();
    });
    return &m_windows->study();
}

void MiravelProgram::connectEnd(QWidget *)
{
    // Queued, so quit() runs from the event loop after the emitting code has returned.
    QObject::connect(&m_windows->study(), &TForm1::programEnded, QCoreApplication::instance(),
                     &QCoreApplication::quit, Qt::QueuedConnection);
}

void MiravelProgram::destroyWindows()
{
    // Users go before what they were built on: the windows, then the services, the sound wrappers
    // and their module. Resetting an empty pointer does nothing, so a second call changes nothing.
    m_windows.reset();
    m_services.reset();
    m_help.reset();
    m_tones.reset();
    m_sound.reset();
    m_audio.reset();
    m_scheduler.reset();
}

Scheduler &MiravelProgram::scheduler()
{
    // Later calls share this object until destroyWindows() drops it.
    if (!m_scheduler)
        m_scheduler = std::make_unique<QtScheduler>();
    return *m_scheduler;
}

QString MiravelProgram::progressDirectory() const
{
    return ProgressLocation::defaultDirectory();
}

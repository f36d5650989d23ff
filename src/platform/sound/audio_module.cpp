/*
 * Loads a shared library at the first request for a player or tones, and makes each object through
 * a C function looked up by name. Both requests go through load(), which tries once and remembers
 * the outcome. The objects are owned here and lent out as plain pointers, valid until the
 * AudioModule is destroyed.
 */
#include "platform/sound/audio_module.h"

#include "platform/sound/sound_player.h"
#include "platform/tones/tones.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <cstdio>

AudioModule::AudioModule(const QString &path) : m_path(path) {}

AudioModule::~AudioModule()
{
    // The objects' code is the module's: they go while it is loaded, and it
    // stays loaded (the sound server library keeps threads and handlers of its own).
    m_player.reset();
    m_tones.reset();
}

bool AudioModule::load()
{
    // A failure is remembered as well, so later sounds neither retry the load nor repeat the
    // message.
    if (m_loaded || m_failed)
        return m_loaded;
    m_library = std::make_unique<QLibrary>(m_path);
    // Set before load(), because the hint takes effect when the library is opened.
    m_library->setLoadHints(QLibrary::PreventUnloadHint);
    m_loaded = m_library->load();
    if (!m_loaded) {
        m_failed = true;
        std::fprintf(stderr, "miravel: no sound: %s\n", qPrintable(m_library->errorString()));
    }
    return m_loaded;
}

SoundPlayer *AudioModule::soundPlayer()
{
    if (!m_player && load()) {
        const auto create = reinterpret_cast<AudioModuleEntry::CreateSoundPlayer>(
            m_library->resolve(AudioModuleEntry::kCreateSoundPlayer));
        // Without the symbol, resolve() gives null and the caller gets nullptr, as after a failed
        // load.
        if (create)
            m_player.reset(create());
    }
    return m_player.get();
}

Tones *AudioModule::tones()
{
    if (!m_tones && load()) {
        const auto create = reinterpret_cast<AudioModuleEntry::CreateTones>(
            m_library->resolve(AudioModuleEntry::kCreateTones));
        if (create)
            m_tones.reset(create());
    }
    return m_tones.get();
}

QString AudioModule::defaultPath()
{
    // applicationDirPath() needs an application object.
    const QString bin =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    const QString fileName = QStringLiteral(MIRAVEL_AUDIO_MODULE_FILE);
    const QString besideProgram = bin + QLatin1Char('/') + fileName;
    if (QFileInfo::exists(besideProgram))
        return besideProgram;
    return QDir::cleanPath(bin + QLatin1Char('/') + QStringLiteral(MIRAVEL_MODULE_DIR_FROM_BIN) +
                           QLatin1Char('/') + fileName);
}

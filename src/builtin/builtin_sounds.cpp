#include "builtin/builtin_sounds.h"

#include <QFile>

// Registering the resource from the accessor also makes the linker keep it
// in every program that asks for a sound (registering twice is harmless).
static void registerBuiltInSounds()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(builtin_sounds);
        return true;
    }();
    Q_UNUSED(registered);
}

QByteArray builtInSound(const QString &name)
{
    registerBuiltInSounds();
    // Only letters and digits name a sound; anything else could reach
    // elsewhere in the resource tree.
    if (name.isEmpty())
        return {};
    for (QChar c : name)
        if (c.unicode() > 127 || !c.isLetterOrNumber())
            return {};
    QFile file(QStringLiteral(":/builtin/sounds/%1.wav").arg(name.toUpper()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

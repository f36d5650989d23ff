#include "builtin/builtin_pictures.h"

#include <QFile>

// The resource object sits in this static library: registering it from the
// accessor makes the linker keep it in every program that asks for a picture.
static void registerBuiltInPictures()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(builtin_pictures);
        return true;
    }();
    Q_UNUSED(registered);
}

QImage builtInPicture(const QString &name, int scale)
{
    registerBuiltInPictures();
    // Only letters and digits name a picture; anything else could reach
    // elsewhere in the resource tree.
    if (name.isEmpty())
        return {};
    for (QChar c : name)
        if (c.unicode() > 127 || !c.isLetterOrNumber())
            return {};
    const QString twice = scale == 2 ? QStringLiteral("@2x") : QString();
    const QString path = QStringLiteral(":/builtin/pictures/%1%2.png").arg(name.toUpper(), twice);
    if (!QFile::exists(path))
        return {};
    QImage picture(path);
    picture.setDevicePixelRatio(scale == 2 ? 2.0 : 1.0);
    return picture;
}

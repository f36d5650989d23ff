#include "about/about_texts.h"

#include "catalogue/resource_names.h"
#include "platform/help/help_file.h"

#include <QDir>

QString AboutTexts::notice()
{
    return QStringLiteral("© 2026 The Miravel authors");
}

QString AboutTexts::programmer()
{
    return QStringLiteral("The Miravel authors");
}

QString AboutTexts::voices()
{
    return QStringLiteral("espeak-ng speech synthesis");
}

QString AboutTexts::artwork()
{
    return QStringLiteral("Klee One and Noto Sans CJK fonts");
}

QString AboutTexts::email()
{
    return QStringLiteral(MIRAVEL_EMAIL);
}

QUrl AboutTexts::webAddress()
{
    const QString configured = QStringLiteral(MIRAVEL_WEB_ADDRESS);
    if (!configured.isEmpty())
        return QUrl(configured);
    const QString helpDir = defaultHelpDir();
    QString page = findHelpPage(helpDir, ResourceNames::text(ResourceNames::kHelpFile));
    if (page.isEmpty())
        page = QDir(helpDir).filePath(helpPageName(ResourceNames::text(ResourceNames::kHelpFile)));
    return QUrl::fromLocalFile(page);
}

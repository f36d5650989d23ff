/*
 * Supplies the about window's credits and addresses, worked out on each call since nothing is
 * stored here. The credits go through Qt's translator, while the e-mail and web addresses are
 * fixed when the program is built. webAddress picks the link's target, and linkName turns such an
 * address into the text to show.
 */
#include "about/about_texts.h"

#include "catalogue/resource_names.h"
#include "platform/help/help_file.h"

#include <QCoreApplication>
#include <QDir>

QString AboutTexts::notice()
{
    return QCoreApplication::translate("AboutTexts", "© 2026 The Miravel authors");
}

QString AboutTexts::programmer()
{
    return QCoreApplication::translate("AboutTexts", "The Miravel authors");
}

QString AboutTexts::voices()
{
    // Both the voice and Open JTalk come from the Nagoya Institute of Technology.
    return QCoreApplication::translate("AboutTexts", "Nagoya Inst. of Tech., CC-BY 3.0");
}

QString AboutTexts::voicesInFull()
{
    return QCoreApplication::translate(
        "AboutTexts",
        "Spoken by Open JTalk and the hts_engine API (Modified BSD licence) with the HTS voice "
        "nitech_jp_atr503_m001, © 2003-2012 Nagoya Institute of Technology, licensed under "
        "CC-BY 3.0 (https://creativecommons.org/licenses/by/3.0/)");
}

QString AboutTexts::artwork()
{
    return QCoreApplication::translate("AboutTexts", "Klee One and Noto Sans CJK fonts");
}

QString AboutTexts::email()
{
    return QStringLiteral(MIRAVEL_EMAIL);
}

QString AboutTexts::linkName(const QUrl &address)
{
    if (address.isLocalFile())
        return QStringLiteral("Miravel Help");
    // An address without a host, such as a mailto: one, is shown whole, so the link still has a
    // text.
    return address.host().isEmpty() ? address.toString() : address.host();
}

QUrl AboutTexts::webAddress()
{
    const QString configured = QStringLiteral(MIRAVEL_WEB_ADDRESS);
    if (!configured.isEmpty())
        return QUrl(configured);
    const QString helpDir = defaultHelpDir();
    QString page = findHelpPage(helpDir, ResourceNames::text(ResourceNames::kHelpFile));
    // With no page found, the path is built from the help folder and the page name, so the result
    // is still a local file and linkName still shows it as help.
    if (page.isEmpty())
        page = QDir(helpDir).filePath(helpPageName(ResourceNames::text(ResourceNames::kHelpFile)));
    return QUrl::fromLocalFile(page);
}

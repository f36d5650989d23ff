#pragma once

#include <QString>
#include <QUrl>

// The about window's product texts: the maker's notice, the credits and the
// maker's addresses. The web address and the e-mail address are build
// settings (MIRAVEL_WEB_ADDRESS, MIRAVEL_EMAIL); without a web address the
// link opens the help page that comes with the program, so it works offline.
namespace AboutTexts {

QString notice();
QString programmer();
QString voices();
// The voices' credit with their licences, for where the line has no room.
QString voicesInFull();
QString artwork();
QString email();
QUrl webAddress();
// What the link shows of an address: "Miravel Help" for the help page that
// comes with the program, else the address's host; the tooltip has the address.
QString linkName(const QUrl &address);

} // namespace AboutTexts

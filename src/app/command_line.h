#pragma once

#include <QByteArray>

// This process's command line as the system reports it: the arguments of
// /proc/self/cmdline joined by single spaces, as 8-bit text.
QByteArray currentCommandLine();

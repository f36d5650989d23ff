#pragma once

#include <QString>

// Shows the program's help: the HTML file of the given base name (found
// case-insensitively in the help directory) at the topic of a context number.
class HelpViewer
{
public:
    virtual ~HelpViewer() = default;
    virtual void showHelp(const QString &fileName, int context) = 0;
};

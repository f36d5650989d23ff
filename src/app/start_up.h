#pragma once

#include <QByteArray>
#include <QString>

class OneInstanceSystem;
class QWidget;

// What a program brings to the start-up: its error box and its windows.
class Program
{
public:
    virtual ~Program() = default;
    // The box that ends a failed start-up. The application object exists; no window does.
    virtual void showStartUpError(const QString &text) = 0;
    // Creates every window of the program, hidden, in the program's order,
    // and returns the main window, which the loop shows.
    virtual QWidget *createWindows() = 0;
    // Arranges for the loop to end when the program is done: by default once
    // the main window has closed. A program whose main window finishes some
    // work after closing ends the loop itself (QCoreApplication::quit).
    virtual void connectEnd(QWidget *mainWindow);
    // Destroys the windows; the loop has returned and the guard is torn down.
    virtual void destroyWindows() = 0;
    // Each activation by a second copy, before the application comes to the front.
    virtual void activated(const QByteArray &) {}
};

// The program's start-up, in order:
//  1. the single-instance guard; a second copy hands over its command line,
//     asks the first copy to the front and ends here with exit code 0,
//     before any application object exists;
//  2. the application object, titled "Miravel", with the UI font names
//     mapped to Liberation Sans; the guard's channel starts listening;
//  3. the windows, hidden; the loop shows the main window and runs until
//     the program is done (connectEnd); the guard is torn down first, then
//     the windows go.
// A guard failure is shown through showStartUpError() and gives exit code 1
// before any window exists.
// The name of the program's desktop entry, without ".desktop".
inline constexpr char kDesktopFileName[] = "org.miravel.Miravel";

// The application's name, desktop entry and fonts; runProgram() calls it
// once the application object is made.
void setUpApplication();

int runProgram(int &argc, char **argv, Program &program, OneInstanceSystem &system);
int runProgram(int &argc, char **argv, Program &program);

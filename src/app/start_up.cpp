#include "app/start_up.h"

#include "app/activation.h"
#include "app/command_line.h"
#include "app/main_window_watch.h"
#include "app/one_instance.h"

#include <QApplication>
#include <QFont>
#include <QPointer>
#include <QWidget>

namespace {
constexpr char kApplicationName[] = "Miravel";
} // namespace

void setUpApplication()
{
    QApplication::setApplicationName(QString::fromLatin1(kApplicationName));
    // The desktop entry's name (org.miravel.Miravel.desktop): a dock or a
    // task bar matches the windows to the entry by it, on X11 and Wayland.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopFileName));
    // Only the main window's closing ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    // The pixel layout was made for these fonts; Liberation Sans has their metrics.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}

void Program::connectEnd(QWidget *mainWindow)
{
    new MainWindowWatch(mainWindow, QCoreApplication::instance());
}

int runProgram(int &argc, char **argv, Program &program, OneInstanceSystem &system)
{
    OneInstance guard(system);
    QString error;
    try {
        // A second copy ends here, before it has any application object.
        if (guard.claim(currentCommandLine()) == OneInstance::Role::SecondCopy)
            return 0;
    } catch (const OneInstanceError &failure) {
        error = failure.text();
    }

    QApplication application(argc, argv);
    setUpApplication();
    if (error.isEmpty()) {
        try {
            guard.listen();
        } catch (const OneInstanceError &failure) {
            error = failure.text();
        }
    }
    if (!error.isEmpty()) {
        program.showStartUpError(error);
        return 1;
    }

    QWidget *mainWindow = program.createWindows();
    const QPointer<QWidget> main(mainWindow);
    QObject::connect(&guard, &OneInstance::activated, &guard,
                     [&program, main](const QByteArray &commandLine) {
                         program.activated(commandLine);
                         activateApplication(main);
                     });
    program.connectEnd(mainWindow);
    mainWindow->show();
    const int exitCode = application.exec();

    guard.tearDown();
    program.destroyWindows();
    return exitCode;
}

int runProgram(int &argc, char **argv, Program &program)
{
    return runProgram(argc, argv, program, OneInstanceSystem::real());
}

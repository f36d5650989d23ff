// Miravel's entry: the single-instance guard, then the windows and the loop
// (see start_up.h), with the production services.

#include "study/main.h"
#include "about/about.h"
#include "app/start_up.h"
#include "platform/dialogs/qt_dialogs.h"
#include "platform/help/help_file.h"
#include "platform/help/help_viewer_window.h"
#include "platform/resources/resource_library.h"
#include "platform/services.h"
#include "platform/sound/qt_sound_player.h"
#include "platform/time/qt_scheduler.h"
#include "platform/tones/qt_tones.h"
#include "platform/web/qt_web_launcher.h"
#include "progress/progress_location.h"
#include "progress/progress_store.h"
#include "progress/progress_window.h"
#include "study/settings_store.h"
#include "tables/table.h"
#include "tables/table2.h"
#include "tests/drawing/draw.h"
#include "tests/recognition/testr.h"

#include <QCoreApplication>
#include <QDir>
#include <memory>

namespace {

class Miravel : public Program
{
public:
    void showStartUpError(const QString &text) override { m_dialogs.applicationError(text); }

    QWidget *createWindows() override
    {
        m_scheduler = std::make_unique<QtScheduler>();
        m_sound = std::make_unique<QtSoundPlayer>();
        m_tones = std::make_unique<QtTones>();
        m_help = std::make_unique<HelpViewerWindow>(defaultHelpDir());
        m_services = std::make_unique<Services>(Services{
            *m_scheduler, m_dialogs, *m_sound, *m_tones, *m_help, m_web, defaultPacksDir()});

        // The program's windows, in this order; the study window is the main window.
        // The settings live in the directory the program is started from.
        m_study =
            std::make_unique<TForm1>(*m_services, SettingsStore::settingsPath(QDir::currentPath()));
        m_about = std::make_unique<TFORMabout>(*m_services);
        m_kanaTable = std::make_unique<TFormHiraganaTable>(*m_study);
        m_recognize = std::make_unique<TFormRecognize>(*m_services, *m_study);
        m_draw = std::make_unique<TFormDraw>(*m_services, *m_study);
        m_yooOnTable = std::make_unique<TFormHiraganaTable2>(*m_services, *m_study);
        m_kanaTable->setYooOnTable(m_yooOnTable.get());

        // The progress record in the user's data directory, told by both
        // tests, and its window, modeless beside the study window.
        m_progress =
            std::make_unique<ProgressStore>(m_dialogs, ProgressLocation::defaultDirectory());
        m_progress->setMessageParent(m_study.get());
        m_recognize->setProgress(m_progress.get());
        m_draw->setProgress(m_progress.get());
        m_progressWindow = std::make_unique<ProgressWindow>(*m_services, *m_study, *m_progress);

        StudyWindows windows;
        windows.about = m_about.get();
        windows.kanaTable = m_kanaTable.get();
        windows.recognition = m_recognize.get();
        windows.drawing = m_draw.get();
        windows.yooOnTable = m_yooOnTable.get();
        m_study->setWindows(windows);
        m_study->setProgressWindow([window = m_progressWindow.get()](const QRect &studyFrame) {
            window->showBeside(studyFrame);
        });

        // The record is opened once the study window is up, so that a record
        // that cannot be kept is reported over it; the tests run on either way.
        m_scheduler->schedule(m_study.get(), 0, [this] { m_progress->open(); });
        return m_study.get();
    }

    // The study window says when it is done: a stroke animation running at
    // its closing shows its last frame first.
    void connectEnd(QWidget *) override
    {
        QObject::connect(m_study.get(), &TForm1::programEnded, QCoreApplication::instance(),
                         &QCoreApplication::quit, Qt::QueuedConnection);
    }

    void destroyWindows() override
    {
        // The windows the study window opens go first: they hold on to it.
        m_progressWindow.reset();
        m_yooOnTable.reset();
        m_draw.reset();
        m_recognize.reset();
        m_progress.reset(); // after the tests that tell it; finishes its writes
        m_kanaTable.reset();
        m_about.reset();
        m_study.reset();
        m_services.reset();
        m_help.reset();
        m_tones.reset();
        m_sound.reset();
        m_scheduler.reset();
    }

private:
    QtDialogs m_dialogs;
    QtWebLauncher m_web;
    std::unique_ptr<QtScheduler> m_scheduler;
    std::unique_ptr<QtSoundPlayer> m_sound;
    std::unique_ptr<QtTones> m_tones;
    std::unique_ptr<HelpViewerWindow> m_help;
    std::unique_ptr<Services> m_services;
    std::unique_ptr<TForm1> m_study;
    std::unique_ptr<TFORMabout> m_about;
    std::unique_ptr<TFormHiraganaTable> m_kanaTable;
    std::unique_ptr<TFormRecognize> m_recognize;
    std::unique_ptr<TFormDraw> m_draw;
    std::unique_ptr<TFormHiraganaTable2> m_yooOnTable;
    std::unique_ptr<ProgressStore> m_progress;
    std::unique_ptr<ProgressWindow> m_progressWindow;
};

} // namespace

int main(int argc, char **argv)
{
    Miravel program;
    return runProgram(argc, argv, program);
}

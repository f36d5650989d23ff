#pragma once

#include "platform/dialogs/recording_dialogs.h"
#include "platform/help/recording_help_viewer.h"
#include "platform/services.h"
#include "platform/sound/recording_sound_player.h"
#include "platform/time/virtual_scheduler.h"
#include "platform/tones/recording_tones.h"
#include "platform/web/recording_web_launcher.h"
#include "progress/testing/recording_progress_recorder.h"
#include "quiz/recognition/testr.h"
#include "study_host/testing/recording_study_host.h"

#include <QColor>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// The recognition test window on the study window's double, in virtual
// time, with recording sound, tones and progress record, the study
// fixture's packs and a fixed seed for its random draws. Time 0 is the moment it was made.
class RecognitionFixture
{
public:
    // missingPacks: fixture packs left out ("voice", "male" …).
    explicit RecognitionFixture(quint32 seed = 1, const QStringList &missingPacks = {});
    ~RecognitionFixture();

    // Opens the window as the study window does and waits until it is active.
    TFormRecognize &open();
    TFormRecognize &form() { return *m_form; }

    template <typename T = QWidget> T *find(const char *name) const
    {
        return m_form->findChild<T *>(QString::fromLatin1(name));
    }
    // A real left click in the middle of the named control.
    void click(const char *name);
    void clickCell(int cell);
    // Clicks Start and runs until the first question is put.
    void start();

    // Cells by their part in the current question.
    int rightCell() const;
    int unmarkedWrongCell() const; // unmarked, not the right one; 0 when none
    int markedCell() const;        // 0 when none

    QString prompt() const; // the text of NextKana2
    QColor promptColour() const;
    QColor cellColour(int cell) const; // the panel's colour
    int correct() const;
    int incorrect() const;
    bool optionsLayout() const; // Start offered, options enabled

    VirtualScheduler scheduler;
    RecordingDialogs dialogs;
    RecordingSoundPlayer sound;
    RecordingTones tones;
    RecordingHelpViewer help;
    RecordingWebLauncher web;
    Services services;
    RecordingStudyHost host;
    RecordingProgressRecorder progress{&scheduler};

private:
    QTemporaryDir m_packsDir;
    std::unique_ptr<TFormRecognize> m_form;
};

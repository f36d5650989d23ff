#pragma once

#include "platform/dialogs/recording_dialogs.h"
#include "platform/help/recording_help_viewer.h"
#include "platform/sound/recording_sound_player.h"
#include "platform/time/virtual_scheduler.h"
#include "platform/web/recording_web_launcher.h"
#include "study/main.h"

#include <QColor>
#include <QTemporaryDir>
#include <memory>

// A study window on small packs of its own, in virtual time, with recording
// dialogs, sound, help and web launcher. Each picture of the fixture packs is filled with a
// colour that names its pack, cell and frame, so a grabbed display tells
// exactly which picture it shows.
struct PictureId
{
    int pack = -1; // 1 hiralib1, 2 hiralib2, 3 katalib1, 4 katalib2; -1: nothing shown
    int cell = 0;
    int frame = 0; // 0 for the still picture
    bool operator==(const PictureId &) const = default;
};

class StudyFixture
{
public:
    // workingDir: where kana.ini is read and written (a fresh directory when empty).
    explicit StudyFixture(const QString &workingDir = QString());
    ~StudyFixture();

    static QString packsDir(); // built once per test process
    static QColor pictureColour(PictureId id);
    static PictureId decode(const QImage &picture);

    // Creates the window (reading kana.ini), shows and activates it.
    TForm1 &start();
    TForm1 &form() { return *m_form; }
    PictureId shown(); // what the display widget shows right now, from a grab
    // Goes to a row as the kana table does and clicks the row button of the column.
    void select(int row, int column);
    QString workingDir() const { return m_workingDir; }

    VirtualScheduler scheduler;
    RecordingDialogs dialogs;
    RecordingSoundPlayer sound;
    RecordingHelpViewer help;
    RecordingWebLauncher web;
    Services services;
    bool ended = false;

private:
    QTemporaryDir m_ownDir;
    QString m_workingDir;
    QString m_previousDir;
    std::unique_ptr<TForm1> m_form;
};

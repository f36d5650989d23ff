#pragma once

#include "platform/dialogs/recording_dialogs.h"
#include "platform/help/recording_help_viewer.h"
#include "platform/sound/recording_sound_player.h"
#include "platform/time/virtual_scheduler.h"
#include "platform/web/recording_web_launcher.h"
#include "platform/tones/recording_tones.h"
#include "study/main_form.h"

#include <QColor>
#include <QTemporaryDir>
#include <memory>

// A study window on small packs of its own, in virtual time, with recording
// dialogs, sound, help and web launcher, all stamped with the virtual clock.
// Each picture of the fixture packs is filled with a colour that names its
// pack, cell and frame, so a grabbed display tells exactly which picture it shows.
struct PictureId
{
    int pack = -1; // packOf(): 1 … 4 for hiragana Font 1, Font 2, katakana Font 1, Font 2;
                   // -1: nothing shown
    int cell = 0;  // the cell's index
    int frame = 0; // 0 for the still picture
    bool operator==(const PictureId &) const = default;
};

class StudyFixture
{
public:
    // workingDir: where kana.ini is read and written (a fresh directory when empty).
    explicit StudyFixture(const QString &workingDir = QString());
    ~StudyFixture();

    // The fixture packs, written once per test process; a pack that cannot
    // be written ends the process with a message.
    static QString packsDir();
    // The fixture packs copied into dir, leaving out the packs named in
    // missing and writing garbage under the names in damaged (base names,
    // "voice", "female" …). Returns dir, or packsDir() when both are empty.
    static QString packsDirWith(const QTemporaryDir &dir, const QStringList &missing,
                                const QStringList &damaged = {});
    static QColor pictureColour(PictureId id);
    static PictureId decode(const QImage &picture);
    // The pack number of PictureId for a font library (1 … 4).
    static int packOf(Syllabary syllabary, ResourceNames::KanaFont font);

    // Creates the window (reading kana.ini), shows and activates it, and
    // runs its activation.
    TForm1 &start();
    TForm1 &form() { return *m_form; }
    PictureId shown(); // what the display widget shows right now, from a grab
    // Selects a kana as another window does (StudyHost::selectKana).
    void select(GridCell cell);
    QString workingDir() const { return m_workingDir; }
    QString settingsPath() const;

    VirtualScheduler scheduler;
    RecordingDialogs dialogs;
    RecordingSoundPlayer sound;
    RecordingTones tones;
    RecordingHelpViewer help;
    RecordingWebLauncher web;
    Services services;
    bool ended = false;

private:
    QTemporaryDir m_ownDir;
    QString m_workingDir;
    std::unique_ptr<TForm1> m_form;
};

#pragma once

#include "platform/dialogs/recording_dialogs.h"
#include "platform/help/recording_help_viewer.h"
#include "platform/services.h"
#include "platform/sound/recording_sound_player.h"
#include "platform/time/virtual_scheduler.h"
#include "platform/tones/recording_tones.h"
#include "platform/web/recording_web_launcher.h"
#include "progress/testing/recording_progress_recorder.h"
#include "quiz/drawing/draw.h"
#include "study/testing/study_fixture.h"
#include "study_host/testing/recording_study_host.h"

#include <QTemporaryDir>
#include <memory>

class AnswerBox;
class PracticePad;

// The drawing test window in virtual time, with a recording study window,
// recording dialogs, sound, tones, web launcher and progress record, on the study fixture's packs,
// whose pictures name their pack, cell and frame by their colour.
class DrawFixture
{
public:
    // On the study fixture's packs, less the missing ones ("katalib2"), and
    // with the damaged ones replaced by a file that is no pack.
    explicit DrawFixture(const QStringList &missingPacks = {},
                         const QStringList &damagedPacks = {});
    ~DrawFixture();

    TFormDraw &form() { return *m_form; }
    // Opens the window as the study window does.
    TFormDraw &open();
    void close() { m_form->close(); }

    template <typename T = QWidget> T *widget(const char *name) const
    {
        T *w = m_form->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    bool shown(const char *name) const { return widget(name)->isVisibleTo(m_form.get()); }
    bool enabled(const char *name) const { return widget(name)->isEnabled(); }
    void click(const char *name);
    void tick(const char *name, bool ticked);
    void setSlider(const char *name, int position);

    // What the answer box shows: the pack, cell and frame of its picture.
    PictureId answer() const;
    QString romaji() const; // the text of Label1
    PracticePad *pad() const;
    bool padIsBlank() const;
    // A drawn stroke on the pad with the given button, through real mouse events.
    void drawStroke(Qt::MouseButton button, QPoint from, QPoint to);

    VirtualScheduler scheduler;
    RecordingDialogs dialogs{&scheduler};
    RecordingSoundPlayer sound{&scheduler};
    RecordingTones tones{&scheduler};
    RecordingHelpViewer help;
    RecordingWebLauncher web{&scheduler};
    Services services;
    RecordingStudyHost host;
    RecordingProgressRecorder progress{&scheduler};

private:
    QTemporaryDir m_packsDir;
    std::unique_ptr<TFormDraw> m_form;
};

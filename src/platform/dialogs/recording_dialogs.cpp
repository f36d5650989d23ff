/*
 * Replaces the dialogs with a log: each method hands its arguments to record(), which appends a
 * ShownBox, runs the hook and returns without opening a window. confirm() and saveFileName() read
 * their preset answer after record(), so a hook can still change the answer to the very box it is
 * told about.
 */
#include "platform/dialogs/recording_dialogs.h"

#include "platform/time/scheduler.h"

#include <QWidget>

void RecordingDialogs::error(QWidget *parent, const QString &text)
{
    record(ShownBox::Error, parent, text);
}

void RecordingDialogs::errorWithDetail(QWidget *parent, const QString &text, const QString &detail)
{
    record(ShownBox::Error, parent, text, QString(), detail);
}

void RecordingDialogs::errorWithCaption(QWidget *parent, const QString &caption,
                                        const QString &text)
{
    record(ShownBox::Error, parent, text, caption);
}

void RecordingDialogs::applicationError(const QString &text)
{
    record(ShownBox::ApplicationError, nullptr, text);
}

bool RecordingDialogs::confirm(QWidget *parent, const QString &text)
{
    record(ShownBox::Question, parent, text);
    return m_confirmAnswer;
}

QString RecordingDialogs::saveFileName(QWidget *parent, const QString &suggestedPath,
                                       const QString &)
{
    // The suggested path is stored as the text; the filter is not recorded.
    record(ShownBox::SaveFile, parent, suggestedPath);
    return m_saveFileAnswer;
}

QStringList RecordingDialogs::texts() const
{
    QStringList result;
    for (const ShownBox &box : m_shown)
        result << box.text;
    return result;
}

void RecordingDialogs::record(ShownBox::Kind kind, QWidget *parent, const QString &text,
                              const QString &caption, const QString &detail)
{
    // The parent is kept by name, not by pointer, so the entry stays valid after the widget is
    // destroyed.
    const ShownBox box{
        kind,    text,  parent ? parent->objectName() : QString(), m_clock ? m_clock->nowMs() : 0.0,
        caption, detail};
    // Appended before the hook runs, so the hook finds this box last in shown(). The hook receives
    // the local copy, which stays valid even if it calls clear().
    m_shown.append(box);
    // A copy, because the hook may replace itself.
    const auto hook = m_onShown;
    if (hook)
        hook(box);
}

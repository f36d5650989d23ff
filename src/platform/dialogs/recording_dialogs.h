#pragma once

#include "platform/dialogs/dialogs.h"

#include <QList>
#include <functional>

class Clock;

// One message box as the recording form saw it.
struct ShownBox
{
    enum Kind
    {
        Error,
        ApplicationError,
        Question,
        SaveFile // text: the suggested path
    };
    // Written like an aggregate; the caption may be left out.
    ShownBox(Kind kind, const QString &text, const QString &parentName, double timeMs,
             const QString &caption = QString(), const QString &detail = QString())
        : kind(kind), text(text), parentName(parentName), timeMs(timeMs), caption(caption),
          detail(detail)
    {
    }

    Kind kind;
    QString text;
    QString parentName; // objectName of the parent window, empty without one
    double timeMs;      // the clock's time when shown, 0 without a clock
    QString caption;    // a caption of its own; empty for the application's title
    QString detail;     // the unfolding detail; empty without one

    bool operator==(const ShownBox &) const = default;
};

// Message boxes for tests: each box is remembered, in order, and returns at
// once as if OK had been pressed (a question and the file chooser with the
// answer the test set). A hook, when set, runs as each box is shown
// (while the box would be open), so a test can act at that moment.
class RecordingDialogs : public Dialogs
{
public:
    explicit RecordingDialogs(const Clock *clock = nullptr) : m_clock(clock) {}

    void error(QWidget *parent, const QString &text) override;
    void errorWithDetail(QWidget *parent, const QString &text, const QString &detail) override;
    void errorWithCaption(QWidget *parent, const QString &caption, const QString &text) override;
    void applicationError(const QString &text) override;
    // Answered with what the test set: No and cancel unless told otherwise.
    bool confirm(QWidget *parent, const QString &text) override;
    QString saveFileName(QWidget *parent, const QString &suggestedPath,
                         const QString &filter) override;
    void setConfirmAnswer(bool yes) { m_confirmAnswer = yes; }
    void setSaveFileAnswer(const QString &path) { m_saveFileAnswer = path; }

    const QList<ShownBox> &shown() const { return m_shown; }
    QStringList texts() const;
    void clear() { m_shown.clear(); }
    void setOnShown(std::function<void(const ShownBox &)> hook) { m_onShown = std::move(hook); }

private:
    void record(ShownBox::Kind kind, QWidget *parent, const QString &text,
                const QString &caption = QString(), const QString &detail = QString());

    const Clock *m_clock;
    QList<ShownBox> m_shown;
    std::function<void(const ShownBox &)> m_onShown;
    bool m_confirmAnswer = false;
    QString m_saveFileAnswer;
};

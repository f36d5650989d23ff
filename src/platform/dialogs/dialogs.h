#pragma once

#include <QString>

class QWidget;

// Message boxes and the save-file chooser. The real form is modal: it returns when the user has
// pressed OK. The recording form remembers what was shown, in order.
class Dialogs
{
public:
    virtual ~Dialogs() = default;
    // An error box with the error icon and one OK button, captioned with the application title.
    virtual void error(QWidget *parent, const QString &text) = 0;
    // The error box with a detail the user can unfold (a path, a reason).
    virtual void errorWithDetail(QWidget *parent, const QString &text, const QString &detail) = 0;
    // The same box under a caption of its own ("Error").
    virtual void errorWithCaption(QWidget *parent, const QString &caption, const QString &text) = 0;
    // The box that ends a failed start-up, titled "Application Error".
    virtual void applicationError(const QString &text) = 0;
    // A question with the question icon and Yes and No buttons (No the
    // default), captioned with the application title; true for Yes.
    virtual bool confirm(QWidget *parent, const QString &text) = 0;
    // The file chooser for saving: the path chosen, empty when cancelled.
    // suggestedPath names the folder and file it opens on; filter is in
    // Qt's form ("CSV files (*.csv)").
    virtual QString saveFileName(QWidget *parent, const QString &suggestedPath,
                                 const QString &filter) = 0;
};

#pragma once

#include "platform/dialogs/dialogs.h"

// The real message boxes: modal QMessageBoxes with the error icon and one OK
// button. error() is captioned with the application name ("Miravel"), as
// is confirm(), a question with Yes and No. saveFileName() is Qt's own
// file dialog, not the desktop's, so it behaves the same everywhere.
class QtDialogs : public Dialogs
{
public:
    void error(QWidget *parent, const QString &text) override;
    void errorWithDetail(QWidget *parent, const QString &text, const QString &detail) override;
    void errorWithCaption(QWidget *parent, const QString &caption, const QString &text) override;
    void applicationError(const QString &text) override;
    bool confirm(QWidget *parent, const QString &text) override;
    QString saveFileName(QWidget *parent, const QString &suggestedPath,
                         const QString &filter) override;
};

/*
 * Builds each dialog on the stack and runs it with exec(), so the caller waits in a nested event
 * loop, where timers and other events still run, until the user answers. The four error methods
 * differ just in parent, caption and detail and meet in showErrorBox(). confirm() and
 * saveFileName() set up their own dialogs and turn the result into a bool or a path. A
 * QApplication must exist before these calls.
 */
#include "platform/dialogs/qt_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace {

void showErrorBox(QWidget *parent, const QString &title, const QString &text,
                  const QString &detail = QString())
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    box.setObjectName("errorBox");
    // Without this Qt guesses the format, and a message holding something like "<b>" could be
    // shown as rich text.
    box.setTextFormat(Qt::PlainText);
    // A non-empty detail makes QMessageBox add a second button that unfolds it.
    if (!detail.isEmpty())
        box.setDetailedText(detail);
    box.exec();
}

} // namespace

void QtDialogs::error(QWidget *parent, const QString &text)
{
    showErrorBox(parent, QApplication::applicationName(), text);
}

void QtDialogs::errorWithDetail(QWidget *parent, const QString &text, const QString &detail)
{
    showErrorBox(parent, QApplication::applicationName(), text, detail);
}

void QtDialogs::errorWithCaption(QWidget *parent, const QString &caption, const QString &text)
{
    showErrorBox(parent, caption, text);
}

void QtDialogs::applicationError(const QString &text)
{
    showErrorBox(nullptr, "Application Error", text);
}

bool QtDialogs::confirm(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName("questionBox");
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    // Escape and closing the window count as No, so dismissing the question returns false.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QString QtDialogs::saveFileName(QWidget *parent, const QString &suggestedPath,
                                const QString &filter)
{
    QFileDialog dialog(parent, QString(), suggestedPath, filter);
    dialog.setObjectName("saveFileDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt's own dialog is made of child widgets that can be found by object name, which a native
    // dialog would not offer.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.selectFile(suggestedPath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

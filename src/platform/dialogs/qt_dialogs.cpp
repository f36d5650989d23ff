#include "platform/dialogs/qt_dialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace {

void showErrorBox(QWidget *parent, const QString &title, const QString &text,
                  const QString &detail = QString())
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    box.setObjectName("errorBox");
    box.setTextFormat(Qt::PlainText);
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

/*
 * Runs a modal showing by signals: showModal() emits opened(), and closing runs formClose() and
 * then endModal(), which emits closed() once for each showing. One flag marks a showing in
 * progress, the other a close that awaits its hide event.
 */
#include "platform/widgets/modal_form.h"

#include <QCloseEvent>
#include <QKeyEvent>

ModalForm::ModalForm(QWidget *parent) : QMainWindow(parent)
{
    setWindowModality(Qt::ApplicationModal);
}

void ModalForm::showModal()
{
    m_showingModal = true;
    show();
    raise();
    activateWindow();
    emit opened();
}

void ModalForm::showModal(QObject *context, std::function<void()> returned)
{
    // Connected before the showing, so a handler of opened() that closes the window at once still
    // triggers returned.
    connect(this, &ModalForm::closed, context, std::move(returned), Qt::SingleShotConnection);
    showModal();
}

void ModalForm::closeEvent(QCloseEvent *event)
{
    formClose();
    event->accept();
    // A window that hid itself first (to hand over to another) gets no hide
    // event: its showing ends here.
    if (isHidden())
        endModal();
    else
        m_closing = true;
}

void ModalForm::hideEvent(QHideEvent *event)
{
    QMainWindow::hideEvent(event);
    if (m_closing)
        endModal();
}

void ModalForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void ModalForm::endModal()
{
    m_closing = false;
    if (!m_showingModal)
        return;
    // Cleared before the signal, so a handler may show the window again.
    m_showingModal = false;
    emit closed();
}

/*
 * Installs an event filter on the button that turns a Return or Enter press into click(). The
 * filter is the button's child, so it goes when the button does.
 */
#include "platform/widgets/return_presses.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace {
class ReturnPresses : public QObject
{
public:
    explicit ReturnPresses(QAbstractButton *button) : QObject(button), m_button(button) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_button || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Enter on the keypad carries KeypadModifier, which is allowed; auto-repeat is left out so
        // that a held key clicks once.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            key->modifiers() & ~Qt::KeypadModifier || key->isAutoRepeat())
            return false;
        m_button->click();
        return true;
    }

private:
    QAbstractButton *m_button;
};
} // namespace

void pressOnReturn(QAbstractButton *button)
{
    button->installEventFilter(new ReturnPresses(button));
}

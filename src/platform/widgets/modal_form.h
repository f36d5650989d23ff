#pragma once

#include <QMainWindow>
#include <functional>

// A window of the program that is made at its first opening and opened
// modally (from the study window's menus, or from the kana table for the
// yoo-on table): shown application-modal without a nested event loop, it
// reports its opening and its closing. Every way of closing it (the close
// box, a menu's Exit, Esc, a handler's close()) runs formClose() first.
class ModalForm : public QMainWindow
{
    Q_OBJECT
public:
    explicit ModalForm(QWidget *parent = nullptr);

    // Shows the window modally; opened() follows once it is shown and
    // closed() once it has closed.
    void showModal();
    // Shows the window modally, as showModal(); returned runs once, when this
    // showing has closed (not after later ones), unless context is gone by then.
    void showModal(QObject *context, std::function<void()> returned);
    bool isShowingModal() const { return m_showingModal; }

signals:
    // The modal showing has begun: the window runs its opening steps.
    void opened();
    // The modal showing has ended; the window is hidden.
    void closed();

protected:
    // The window's own steps on closing (stop what runs, save what is kept).
    virtual void formClose() {}

    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void endModal();

    bool m_showingModal = false;
    bool m_closing = false;
};

#pragma once

#include <QToolButton>

class QMenu;

// A flat picture button with a caption. Its normal face is the button-face
// colour of its palette. With a drop-down menu a click opens the menu just
// below the button (the test windows' syllabary choice) and a small arrow
// marks the button; with a see-through face only its picture is painted,
// over whatever its parent shows (the recognition test's answer cells over
// their marks).
class TRxSpeedButton : public QToolButton
{
    Q_OBJECT
public:
    explicit TRxSpeedButton(QWidget *parent = nullptr);

    void setDropDownMenu(QMenu *menu);
    QMenu *dropDownMenu() const { return m_menu; }

    void setTransparent(bool transparent);
    bool isTransparent() const { return m_transparent; }

signals:
    // The drop-down menu has been opened below the button.
    void menuOpened();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void openMenu();
    void paintDropDownMark();

    QMenu *m_menu = nullptr;
    bool m_transparent = false;
};

#pragma once

#include "platform/random/random_numbers.h"
#include "platform/resources/resource_library.h"
#include "platform/services.h"
#include "platform/time/pending_step.h"
#include "platform/widgets/modal_form.h"

#include <QImage>
#include <QUrl>
#include <functional>
#include <memory>

class BusyGate;
class PictureBox;
class QFrame;
class QLabel;
class QPushButton;
class RepeatingTimer;
class TRxLabel;
class TSRGradient;
class TUhwFont;
class TUhwLabel;

// The about window: the program's name, version, maker and credits over a
// blue-to-black gradient, a link to the maker's web address, a jingle on a
// click of the programmer credit, and a small box that draws one random
// hiragana after another, stroke by stroke, from the print-style font.
class TFORMabout : public ModalForm
{
    Q_OBJECT
public:
    static constexpr QSize kClientSize{345, 321};
    static constexpr double kFirstTickMs = 15;       // from the first opening to the first cycle
    static constexpr double kCycleIntervalMs = 1500; // from the end of a cycle to the next
    static constexpr double kFrameDelayMs = 549.8;   // before every frame of a cycle

    explicit TFORMabout(Services &services, QWidget *parent = nullptr);
    ~TFORMabout() override;

    // The last frame drawn; it stays from one opening to the next.
    QImage aboutPicture() const { return m_aboutPicture; }
    QUrl webAddress() const { return m_webAddress; }
    // Tests fix the cells the animation draws; by default they are random.
    void setCellSource(std::function<int()> source) { m_cellSource = std::move(source); }

signals:
    // A new frame is in the picture box.
    void pictureChanged();

public slots:
    void FormActivate();
    void Timer1Timer();
    void SpeedButton1Click();
    void RxLabel4Click();
    void UhwLabel1Click();
    void UhwLabel1MouseEnter();
    void UhwLabel1MouseLeave();

protected:
    void formClose() override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Cycle
    {
        int cell = 0;
        int frame = 0; // the next frame to draw
        int lastFrame = 0;
    };

    void createControls();
    void createCredits(QWidget *client);
    void createLink(QWidget *client);

    // One cycle of the animation; its frames come as scheduled steps.
    void AnimateAboutKana();
    void scheduleFrame();
    void drawFrame();
    void endCycle();
    // Runs an action of the window once no jingle plays; closing the window drops what waits.
    void whenFree(std::function<void()> action);

    Services &m_services;
    std::unique_ptr<TUhwFont> UhwFont1;
    BusyGate *m_gate = nullptr;
    LibrarySlot m_library; // the window's own handle to the print-style hiragana
    QImage m_aboutPicture;
    Cycle m_cycle;
    PendingStep m_frameStep; // the cycle's next frame
    bool m_placed = false;   // the first showing centres the window
    RandomNumbers m_random;
    std::function<int()> m_cellSource;
    QUrl m_webAddress;

    TSRGradient *SRGradient1 = nullptr;
    QFrame *Panel1 = nullptr;
    PictureBox *PaintBox1 = nullptr;
    TRxLabel *RxLabel5 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label4 = nullptr;
    TUhwLabel *UhwLabel1 = nullptr;
    QLabel *Label1 = nullptr;
    TRxLabel *RxLabel3 = nullptr;
    TRxLabel *RxLabel4 = nullptr;
    TRxLabel *RxLabel1 = nullptr;
    TRxLabel *RxLabel2 = nullptr;
    TRxLabel *RxLabel6 = nullptr;
    TRxLabel *RxLabel7 = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    RepeatingTimer *Timer1 = nullptr;
};

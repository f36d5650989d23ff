#pragma once

#include "platform/services.h"
#include "platform/widgets/modal_form.h"

#include <QList>

class QLabel;
class QToolButton;
class RepeatingTimer;
class StudyHost;

// The yoo-on table: the 33 compound syllables as hiragana picture buttons. A
// click shows the syllable's name in large letters beside its button for one
// second and speaks it in the study window's voice; while a name is on show
// the syllable buttons do nothing. The window changes nothing of the study
// window's selection.
class TFormHiraganaTable2 : public ModalForm
{
    Q_OBJECT
public:
    static constexpr QSize kClientSize{449, 288};
    static constexpr double kCaptionMs = 1000; // how long a name stays on show

    TFormHiraganaTable2(Services &services, StudyHost &host, QWidget *parent = nullptr);

    // Shows the name at the caption panel's place (x, y) and speaks it.
    void ShowYoonSyllable(int x, int y, const QString &name);
    bool isCaptionShown() const;

public slots:
    // Syllable button `position` (1 … 33) of the yoo-on list.
    void SyllableButtonClick(int position);
    void SpeedButton34Click(); // "&Close"
    void Timer1Timer();

private:
    void createControls();

    Services &m_services;
    StudyHost &m_host;

    QList<QToolButton *> m_syllableButtons; // SpeedButton1 … SpeedButton33
    QToolButton *SpeedButton34 = nullptr;
    QLabel *Panel = nullptr;
    // Closing the window leaves it running: a name on show is hidden by its tick.
    RepeatingTimer *Timer1 = nullptr;
};

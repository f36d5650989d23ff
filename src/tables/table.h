#pragma once

#include "platform/widgets/form_ref.h"
#include "platform/widgets/modal_form.h"

#include <QList>

class QToolButton;
class StudyHost;

// The kana table: all 71 kana as hiragana picture buttons laid out like the
// chart. A click picks the kana for the study window and closes the table;
// "&Return" closes it without a pick; "&More ..." hands over to the yoo-on
// table. The window keeps nothing from one opening to the next.
class TFormHiraganaTable : public ModalForm
{
    Q_OBJECT
public:
    static constexpr QSize kClientSize{462, 443};

    explicit TFormHiraganaTable(StudyHost &host, QWidget *parent = nullptr);

    // The yoo-on table that "&More ..." opens; it is created after this window.
    void setYooOnTable(FormRef yooOnTable) { m_yooOnTable = std::move(yooOnTable); }

public slots:
    void FormActivate();
    // A kana button: the kana at (row, column) becomes the study window's pick.
    void KanaButtonClick(int row, int column);
    void SpeedButton47Click(); // "&Return"
    void SpeedButton48Click(); // "&More ..."

private:
    void createControls();

    StudyHost &m_host;
    FormRef m_yooOnTable;

    QList<QToolButton *>
        m_kanaButtons; // SpeedButton1 … SpeedButton46, SpeedButton49 … SpeedButton73
    QToolButton *SpeedButton47 = nullptr;
    QToolButton *SpeedButton48 = nullptr;
};

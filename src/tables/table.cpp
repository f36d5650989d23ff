#include "tables/table.h"

#include "builtin/builtin_pictures.h"
#include "catalogue/resource_names.h"
#include "platform/widgets/form_parts.h"
#include "platform/widgets/picture_scale.h"
#include "platform/widgets/window_placement.h"
#include "study_host/study_host.h"
#include "tables/kana_table_buttons.h"

#include <QToolButton>

using namespace KanaCatalogue;

namespace {

QToolButton *captionButton(QWidget *parent, const char *name, const QString &caption, int left)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setGeometry(left, 412, 65, 25);
    button->setFocusPolicy(Qt::TabFocus); // reached by Tab; a click leaves the focus where it was
    return button;
}
} // namespace

TFormHiraganaTable::TFormHiraganaTable(StudyHost &host, QWidget *parent)
    : ModalForm(parent), m_host(host)
{
    setObjectName(QStringLiteral("FormHiraganaTable"));
    setWindowTitle(tr("Hiragana Table"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    createControls();
    setFixedSize(kClientSize);
    centreOnScreen(this);
    connect(this, &ModalForm::opened, this, &TFormHiraganaTable::FormActivate);
}

void TFormHiraganaTable::createControls()
{
    QWidget *client = makeClientArea(this, kClientSize, kWindowNavy);

    for (const KanaTableButton &place : kanaTableButtons()) {
        const std::string_view name = romaji(cellIndex(place.row, place.column));
        auto *button = new QToolButton(client);
        button->setObjectName(QStringLiteral("SpeedButton%1").arg(place.number));
        button->setGeometry(place.left, place.top, 34, 34);
        button->setAutoRaise(true);
        button->setFocusPolicy(
            Qt::TabFocus); // reached by Tab; a click leaves the focus where it was
        // Always the hiragana picture, whichever syllabary the study window shows.
        button->setIconSize(QSize(24, 24));
        button->setIcon(QPixmap::fromImage(builtInPicture(
            ResourceNames::kanaPicture(Syllabary::Hiragana, name), pictureScale(*this))));
        button->setToolTip(ResourceNames::text(name));
        button->setAccessibleName(ResourceNames::text(name));
        connect(button, &QToolButton::clicked, this,
                [this, place] { KanaButtonClick(place.row, place.column); });
        m_kanaButtons << button;
    }

    SpeedButton48 = captionButton(client, "SpeedButton48", tr("&More ..."), 80);
    connect(SpeedButton48, &QToolButton::clicked, this, &TFormHiraganaTable::SpeedButton48Click);
    SpeedButton47 = captionButton(client, "SpeedButton47", tr("&Return"), 160);
    connect(SpeedButton47, &QToolButton::clicked, this, &TFormHiraganaTable::SpeedButton47Click);
}

void TFormHiraganaTable::FormActivate()
{
    show();
}

void TFormHiraganaTable::KanaButtonClick(int row, int column)
{
    m_host.pickKana(GridCell{row, column});
    close();
}

void TFormHiraganaTable::SpeedButton47Click()
{
    close();
}

void TFormHiraganaTable::SpeedButton48Click()
{
    // The table hides and the yoo-on table takes its place; the table's own
    // showing ends, without a pick, once the yoo-on table has closed, so the
    // study window returns only then.
    hide();
    ModalForm *yooOnTable = m_yooOnTable.get();
    if (!yooOnTable) {
        close();
        return;
    }
    yooOnTable->showModal(this, [this] { close(); });
}

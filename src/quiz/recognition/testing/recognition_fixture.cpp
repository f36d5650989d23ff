/*
 * Drives the real recognition window through its own controls, so a test acts and reads much as a
 * learner would. A test calls open(), then start(), then clicks a cell picked by rightCell() or
 * unmarkedWrongCell(). Time moves on the shared virtual scheduler, and results are read back from
 * the window's accessors or from the text and palette of its widgets.
 */
#include "quiz/recognition/testing/recognition_fixture.h"

#include "platform/widgets/read_only_box.h"
#include "study/testing/study_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {
// Indexed by cell number, with slot 0 empty. The mixed case repeats the names in createGrid's
// table, because findChild matches names exactly.
const char *const kCellButtons[26] = {nullptr, "Btn1",  "Btn2",  "Btn3",  "Btn4",  "Btn5",  "btn6",
                                      "Btn7",  "btn8",  "btn9",  "btn10", "btn11", "btn12", "btn13",
                                      "btn14", "btn15", "btn16", "btn17", "btn18", "btn19", "btn20",
                                      "btn21", "btn22", "btn23", "btn24", "btn25"};
}

RecognitionFixture::RecognitionFixture(quint32 seed, const QStringList &missingPacks)
    : sound(&scheduler), tones(&scheduler),
      web(&scheduler), services{scheduler, dialogs, sound, tones, help, web, QString()}
{
    // Set here and not in the initialiser list, since m_packsDir is declared after services and
    // does not exist yet at that point.
    services.packsDir = StudyFixture::packsDirWith(m_packsDir, missingPacks);
    m_form = std::make_unique<TFormRecognize>(services, host);
    m_form->setSeedSource([seed] { return seed; });
    m_form->setProgress(&progress);
}

// m_form is declared last and so destroyed first, while the services, host and progress record it
// refers to are still alive.
RecognitionFixture::~RecognitionFixture() = default;

TFormRecognize &RecognitionFixture::open()
{
    m_form->showModal();
    if (!QTest::qWaitForWindowActive(m_form.get()))
        qWarning("the recognition window did not become active");
    return *m_form;
}

void RecognitionFixture::click(const char *name)
{
    QWidget *widget = find(name);
    // A failed check returns from this function only; the calling test carries on.
    QVERIFY2(widget, name);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

void RecognitionFixture::clickCell(int cell)
{
    click(kCellButtons[cell]);
}

void RecognitionFixture::start()
{
    click("SPStart");
    // The first question is due after kStartPauseMs, 849.7, so a limit of 1000 reaches it.
    QVERIFY(scheduler.runUntil([this] { return m_form->isAsking(); }, 1000));
}

int RecognitionFixture::rightCell() const
{
    for (int k = 1; k <= 25; ++k)
        if (m_form->cellKana(k) == m_form->currentRomaji())
            return k;
    return 0;
}

int RecognitionFixture::unmarkedWrongCell() const
{
    const int right = rightCell();
    for (int k = 1; k <= 25; ++k)
        if (k != right && m_form->cellMark(k) == TFormRecognize::Mark::Unmarked)
            return k;
    return 0;
}

int RecognitionFixture::markedCell() const
{
    for (int k = 1; k <= 25; ++k)
        if (m_form->cellMark(k) != TFormRecognize::Mark::Unmarked)
            return k;
    return 0;
}

QString RecognitionFixture::prompt() const
{
    return find<QLabel>("NextKana2")->text();
}

QColor RecognitionFixture::promptColour() const
{
    return find("PanelKana")->palette().color(QPalette::Window);
}

QColor RecognitionFixture::cellColour(int cell) const
{
    return find(qPrintable(QStringLiteral("Panela%1").arg(cell)))
        ->palette()
        .color(QPalette::Window);
}

int RecognitionFixture::correct() const
{
    return find<ReadOnlyBox>("nocorrect")->text().toInt();
}

int RecognitionFixture::incorrect() const
{
    return find<ReadOnlyBox>("noincorrect")->text().toInt();
}

bool RecognitionFixture::optionsLayout() const
{
    // isHidden reads the widget's own flag, whether or not the window is on screen.
    return !find("SPStart")->isHidden() && find("SPStop")->isHidden() &&
           find("OptionBox971")->isEnabled() && find("allkana")->isEnabled() &&
           find("CheckTimer")->isEnabled() && find("RxSlider1")->isEnabled() &&
           find("RxSLider2")->isEnabled() && !find("Panel1")->isEnabled() &&
           find("SBSound")->isHidden() && find("SBSound2")->isHidden() &&
           !find("NextKana2")->isHidden() && prompt() == QLatin1String("<<>>");
}

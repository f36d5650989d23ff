// The menu bar: syllabary and font, voice, options, tests and help.
#include "study/main_form.h"

#include "platform/help/help_viewer.h"
#include "platform/widgets/ahm_led.h"

#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

namespace {
// The menu owns the action. Qt flips the tick of a checkable item before it emits triggered, so
// slots such as Male1Click do not rely on that tick: they change m_state and let an update method
// set the tick from it.
QAction *item(QMenu *menu, const char *name, const QString &caption, bool checkable = false)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(checkable);
    return action;
}
} // namespace

// Has to run before applySettings, which works on the items made here. The slots are connected to
// triggered and not to toggled: setChecked does not emit triggered, so the update methods can set
// ticks without starting a slot again.
void TForm1::createMenus()
{
    QMenuBar *bar = menuBar();

    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    Exit1 = item(file, "Exit1", QStringLiteral("E&xit"));
    connect(Exit1, &QAction::triggered, this, &TForm1::Exit1Click);

    QMenu *syllabary = bar->addMenu(QStringLiteral("Syllabary"));
    Hiragana2 = syllabary->addMenu(QStringLiteral("Hiragana"));
    Hiragana2->setObjectName(QStringLiteral("Hiragana2"));
    // A submenu shows its own tick through its menuAction; updateFontViews sets it from
    // m_state.syllabary.
    Hiragana2->menuAction()->setCheckable(true);
    Font11 = item(Hiragana2, "Font11", QStringLiteral("Font 1"), true);
    Font21 = item(Hiragana2, "Font21", QStringLiteral("Font2"), true);
    KataKana2 = syllabary->addMenu(QStringLiteral("Katakana"));
    KataKana2->setObjectName(QStringLiteral("KataKana2"));
    KataKana2->menuAction()->setCheckable(true);
    Font12 = item(KataKana2, "Font12", QStringLiteral("Font 1"), true);
    Font22 = item(KataKana2, "Font22", QStringLiteral("Font 2"), true);
    // Exactly one font item is ticked at any time.
    m_fontItems = new QActionGroup(this);
    // The group spans both submenus: ticking Font22 under Katakana clears Font11 under Hiragana.
    // updateFontViews relies on this and sets only the one tick.
    m_fontItems->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (QAction *font : {Font11, Font21, Font12, Font22})
        m_fontItems->addAction(font);
    connect(Font11, &QAction::triggered, this, &TForm1::Font11Click);
    connect(Font21, &QAction::triggered, this, &TForm1::Font21Click);
    connect(Font12, &QAction::triggered, this, &TForm1::Font12Click);
    connect(Font22, &QAction::triggered, this, &TForm1::Font22Click);

    QMenu *voice = bar->addMenu(QStringLiteral("Voice"));
    // No exclusive group here, because the mixed voice leaves both items unticked;
    // updateVoiceViews sets the two ticks separately.
    Male1 = item(voice, "Male1", QStringLiteral("Male"), true);
    Female1 = item(voice, "Female1", QStringLiteral("Female"), true);
    connect(Male1, &QAction::triggered, this, &TForm1::Male1Click);
    connect(Female1, &QAction::triggered, this, &TForm1::Female1Click);

    QMenu *options = bar->addMenu(QStringLiteral("Options"));
    BaseAlphabet1 = item(options, "BaseAlphabet1", QStringLiteral("Base Alphabet"), true);
    BaseAlphabet1->setShortcut(Qt::Key_F5);
    AllAlphabet1 = item(options, "AllAlphabet1", QStringLiteral("Full Alphabet"), true);
    AllAlphabet1->setShortcut(Qt::Key_F6);
    YooOnTable1 = item(options, "YooOnTable1", QStringLiteral("Yoo-On Table"));
    YooOnTable1->setShortcut(Qt::Key_F7);
    options->addSeparator();
    ShowRomaji1 = item(options, "ShowRomaji1", QStringLiteral("Hide Romaji"));
    AudioOff1 = item(options, "AudioOff1", QStringLiteral("Audio Off"));
    CheckMyStrokes1 = item(options, "CheckMyStrokes1", QStringLiteral("Check My Strokes"), true);
    connect(BaseAlphabet1, &QAction::triggered, this, &TForm1::BaseAlphabet1Click);
    connect(AllAlphabet1, &QAction::triggered, this, &TForm1::AllAlphabet1Click);
    connect(ShowRomaji1, &QAction::triggered, this, &TForm1::ShowRomaji1Click);
    connect(AudioOff1, &QAction::triggered, this, &TForm1::AudioOff1Click);
    connect(CheckMyStrokes1, &QAction::triggered, this, &TForm1::CheckMyStrokes1Click);

    QMenu *tests = bar->addMenu(QStringLiteral("Tests"));
    Recognition1 = item(tests, "Recognition1", QStringLiteral("Recognition"));
    DrawingTest1 = item(tests, "DrawingTest1", QStringLiteral("Drawing Test"));
    tests->addSeparator();
    Progress1 = item(tests, "Progress1", QStringLiteral("Progress"));
    Progress1->setShortcut(Qt::Key_F8);
    PractiseWeakKana1 =
        item(tests, "PractiseWeakKana1", QStringLiteral("Practise Weak Kana"), true);
    connect(Progress1, &QAction::triggered, this, &TForm1::Progress1Click);
    connect(PractiseWeakKana1, &QAction::triggered, this, &TForm1::PractiseWeakKana1Click);
    // switchFont does not refresh the weak kana caption, so the count is taken again just before
    // the menu opens, for the syllabary then in use.
    connect(tests, &QMenu::aboutToShow, this, &TForm1::updateWeakKanaViews);
    connect(YooOnTable1, &QAction::triggered, this, &TForm1::YooOnTable1Click);
    connect(Recognition1, &QAction::triggered, this, &TForm1::Recognition1Click);
    connect(DrawingTest1, &QAction::triggered, this, &TForm1::DrawingTest1Click);

    QMenu *help = bar->addMenu(QStringLiteral("&Help"));
    HelpTopics1 = item(help, "HelpTopics1", QStringLiteral("Help Topics"));
    HelpTopics1->setShortcut(Qt::Key_F1);
    help->addSeparator();
    AboutthisProgram1 = item(help, "AboutthisProgram1", QStringLiteral("About this Program"));
    connect(AboutthisProgram1, &QAction::triggered, this, &TForm1::AboutthisProgram1Click);
    connect(HelpTopics1, &QAction::triggered, this, &TForm1::HelpTopics1Click);

    // The menu's short-cuts work wherever the focus is in the window.
    for (QAction *action : {BaseAlphabet1, AllAlphabet1, YooOnTable1, Progress1, HelpTopics1})
        action->setShortcutContext(Qt::WindowShortcut);

    // Starting ticks only; applySettings runs after this and the update methods then set them from
    // m_state.
    BaseAlphabet1->setChecked(true);
    Hiragana2->menuAction()->setChecked(true);
    Font11->setChecked(true);
}

// Both fields change before anything is redrawn, because the views and pictures are taken from
// them. Reloading the row and clicking the current column again keeps the place: at row 3, column
// 2, the same cell comes back in the chosen syllabary and font.
void TForm1::switchFont(Syllabary syllabary, ResourceNames::KanaFont font)
{
    m_state.syllabary = syllabary;
    m_state.fontLibrary = ResourceNames::fontLibrary(syllabary, font);
    updateFontViews();
    LoadRowGlyphs(m_state.row);
    clickRowButton(m_state.column);
}

void TForm1::Font11Click()
{
    switchFont(Syllabary::Hiragana, ResourceNames::KanaFont::Font1);
}
void TForm1::Font21Click()
{
    switchFont(Syllabary::Hiragana, ResourceNames::KanaFont::Font2);
}
void TForm1::Font12Click()
{
    switchFont(Syllabary::Katakana, ResourceNames::KanaFont::Font1);
}
void TForm1::Font22Click()
{
    switchFont(Syllabary::Katakana, ResourceNames::KanaFont::Font2);
}

void TForm1::updateFontViews()
{
    // A name that is none of the four libraries keeps the first item ticked.
    Syllabary syllabary = Syllabary::Hiragana;
    // These two starting values decide the tick when the name is not recognised. For the Katakana
    // Font 2 library, first is false and Font22 is picked.
    ResourceNames::KanaFont font = ResourceNames::KanaFont::Font1;
    ResourceNames::parseFontLibrary(m_state.fontLibrary, &syllabary, &font);
    const bool first = font == ResourceNames::KanaFont::Font1;
    QAction *ticked =
        syllabary == Syllabary::Hiragana ? (first ? Font11 : Font21) : (first ? Font12 : Font22);
    // Setting one tick is enough, as the exclusive group clears the old one, and setChecked does
    // not emit triggered, so switchFont is not run again.
    ticked->setChecked(true);
    Hiragana2->menuAction()->setChecked(m_state.syllabary == Syllabary::Hiragana);
    KataKana2->menuAction()->setChecked(m_state.syllabary == Syllabary::Katakana);
}

void TForm1::ShowRomaji1Click()
{
    m_state.romajiShown = !m_state.romajiShown;
    updateRomajiViews();
}

// Shared by the menu click and applySettings, so caption and label cannot drift apart: with
// romajiShown true the item offers Hide Romaji and Label1 is visible.
void TForm1::updateRomajiViews()
{
    ShowRomaji1->setText(m_state.romajiShown ? QStringLiteral("Hide Romaji")
                                             : QStringLiteral("Show Romaji"));
    Label1->setVisible(m_state.romajiShown);
}

void TForm1::PractiseWeakKana1Click()
{
    m_state.weakKana = !m_state.weakKana;
    updateWeakKanaViews();
}

// Runs at start-up, on a click and at each opening of the Tests menu. The count appears whether or
// not the item is ticked: 3 due gives "Practise Weak Kana (3 due)", while 0 or no counter gives
// the plain caption.
void TForm1::updateWeakKanaViews()
{
    PractiseWeakKana1->setChecked(m_state.weakKana);
    const int due = m_dueCounter ? m_dueCounter(m_state.syllabary) : 0;
    PractiseWeakKana1->setText(due > 0 ? QStringLiteral("Practise Weak Kana (%1 due)").arg(due)
                                       : QStringLiteral("Practise Weak Kana"));
}

// close() leads to closeEvent, so leaving by the menu saves the settings as any other close does.
void TForm1::Exit1Click()
{
    close();
}

void TForm1::HelpTopics1Click()
{
    m_services.help.showHelp(ResourceNames::text(ResourceNames::kHelpFile), 0);
}

// Row selection and the large kana display.
#include "study/main_form.h"

#include "builtin/builtin_pictures.h"
#include "platform/dialogs/dialogs.h"
#include "platform/resources/resource_library.h"
#include "platform/widgets/ahm_led.h"
#include "platform/widgets/picture_scale.h"
#include "study/row_navigation.h"
#include "widgets/kana_display.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>

using namespace KanaCatalogue;
using ResourceNames::text;

// Columns count from 1 here and everywhere in the selection code; the row is not passed,
// selectColumn() takes it from m_state.
void TForm1::SpeedButton1Click()
{
    selectColumn(1);
}
void TForm1::SpeedButton2Click()
{
    selectColumn(2);
}
void TForm1::SpeedButton3Click()
{
    selectColumn(3);
}
void TForm1::SpeedButton4Click()
{
    selectColumn(4);
}
void TForm1::SpeedButton5Click()
{
    selectColumn(5);
}

// The column must be 1 to 5, and column 1 is m_speedButtons[0]. ImageTableLookupClick() tests its
// choice before it calls this.
void TForm1::clickRowButton(int column)
{
    m_speedButtons[column - 1]->click();
}

void TForm1::selectColumn(int column)
{
    // After the font library failed the window is closing: nothing more is shown.
    if (m_fontFailed)
        return;
    const GridCell cell{m_state.row, column};
    Label1->setText(text(pronunciationLabel(cell)));
    Label1->adjustSize();
    // Set before followSelectionForStrokeCheck(), which reads the cell from m_state to see whether
    // the kana has changed.
    m_state.column = column;
    m_state.soundName = ResourceNames::cellSound(cell);
    followSelectionForStrokeCheck();
    ResourceLibrary *library = loadFontLibrary();
    // loadFontLibrary() has reported the failure by now. Label and state already name the new
    // cell, while the display keeps its old picture.
    if (!library)
        return;
    setDisplayImage(
        library->picture(ResourceNames::stillPicture(romaji(cell)), pictureScale(*this)));
}

ResourceLibrary *TForm1::loadFontLibrary()
{
    ResourceLibrary *library = m_fontSlot.load(m_services.packsDir, m_state.fontLibrary);
    if (!library)
        reportFontFailure();
    return library;
}

void TForm1::reportFontFailure()
{
    if (m_fontFailed)
        return;
    // Set before the dialog and close(), so that a selection or a second failure arriving during
    // either returns at once.
    m_fontFailed = true;
    // The detail names the file that did not open. The close then writes the
    // default font of the same syllabary, not the name that failed: written
    // back, that name would end every later start the same way.
    const QString file = ResourceLibrary::packFileName(m_state.fontLibrary);
    // With no pack file for the name, the detail shows the library name itself.
    const QString missing =
        file.isEmpty() ? m_state.fontLibrary : QDir(m_services.packsDir).absoluteFilePath(file);
    m_services.dialogs.errorWithDetail(this, QStringLiteral("Failed to load Hiragana support DLL "),
                                       missing);
    // This has to come after the detail is built from the old name and before close().
    m_state.fontLibrary =
        ResourceNames::fontLibrary(m_state.syllabary, ResourceNames::KanaFont::Font1);
    close();
}

void TForm1::setDisplayImage(const QImage &image)
{
    // The ratio makes a picture of any size 100 logical pixels wide: 250 pixels give 2.5. A null
    // image is passed on without one, as its width of 0 would give a ratio of 0.
    m_displayImage = image;
    if (!m_displayImage.isNull())
        m_displayImage.setDevicePixelRatio(m_displayImage.width() / 100.0);
    PaintBoxHiragana->setImage(m_displayImage);
    emit displayChanged();
}

// Only dresses the buttons: m_state.row and the selected cell stay as they are, so callers set
// those themselves.
void TForm1::LoadRowGlyphs(int row)
{
    for (int k = 1; k <= kColumns; ++k) {
        const GridCell cell{row, k};
        const QImage picture = builtInPicture(
            ResourceNames::rowButtonPicture(m_state.syllabary, cell), pictureScale(*this));
        m_speedButtons[k - 1]->setIcon(QPixmap::fromImage(picture));
        // An empty cell has no tip.
        m_speedButtons[k - 1]->setToolTip(isEmpty(cell) ? QString() : text(romaji(cell)));
        m_speedButtons[k - 1]->setAccessibleName(
            isEmpty(cell) ? tr("no kana") : QStringLiteral("kana ") + text(romaji(cell)).toLower());
    }
}

void TForm1::goToRow(int row)
{
    // Stored first, because selectColumn() builds its cell from m_state.row.
    m_state.row = row;
    LoadRowGlyphs(row);
    // The new pictures are painted before the first cell of the row is shown.
    for (QToolButton *button : m_speedButtons)
        button->repaint();
    clickRowButton(1);
}

void TForm1::ImageUpClick()
{
    goToRow(RowNavigation::previousRow(m_state.row, m_state.fullAlphabet));
}

void TForm1::ImageDownClick()
{
    goToRow(RowNavigation::nextRow(m_state.row, m_state.fullAlphabet));
}

void TForm1::BaseAlphabet1Click()
{
    // The row on display stays; the flag counts from the next step up or down.
    m_state.fullAlphabet = false;
    updateAlphabetViews();
}

void TForm1::AllAlphabet1Click()
{
    m_state.fullAlphabet = true;
    updateAlphabetViews();
}

void TForm1::Led1Click()
{
    if (Led1->isLit())
        BaseAlphabet1Click();
    else
        AllAlphabet1Click();
}

// Shows the one flag in three places. Code that sets m_state.fullAlphabet itself, as pickKana()
// does, relies on a later call to this.
void TForm1::updateAlphabetViews()
{
    Led1->setLit(m_state.fullAlphabet);
    BaseAlphabet1->setChecked(!m_state.fullAlphabet);
    AllAlphabet1->setChecked(m_state.fullAlphabet);
}

void TForm1::FormActivate()
{
    clickRowButton(1);
}

/*
 * Builds the surroundings in which a study window can run without real packs, sound or dialogs.
 * Generated font packs hold a flat colour for each picture that encodes its pack, cell and frame,
 * so a grabbed display can be decoded back to the picture it came from. The packs are written once
 * per process and shared; tests that need missing or damaged ones get a copy. The service doubles
 * share one scheduler, which start() runs to carry out the steps due after showing.
 */
#include "study/testing/study_fixture.h"

#include "platform/resources/pack_format.h"
#include "platform/sound/testing/silent_wav.h"
#include "study/settings_store.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QRandomGenerator>
#include <sqlite3.h>

using namespace KanaCatalogue;

namespace {
using ResourceNames::KanaFont;

// A fixture pack that cannot be written leaves every test without its
// pictures: the process ends here, with the reason.
void require(bool ok, const QString &what)
{
    if (!ok)
        qFatal("study fixture: %s", qPrintable(what));
}

QByteArray picture(PictureId id)
{
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The painter is a temporary that ends with this statement, so drawing is finished before the
    // image is encoded. The square covers the centre, where decode() samples.
    QPainter(&image).fillRect(10, 10, 80, 80, StudyFixture::pictureColour(id));
    return PackFormat::encodePicture(image);
}

QString packPath(const QString &dir, const QString &library)
{
    return QDir(dir).filePath(ResourceLibrary::packFileName(library));
}

void commit(PackWriter &writer, const QString &path)
{
    require(writer.commit(), path + QStringLiteral(": ") + writer.errorString());
}

void writeFontPack(const QString &path, Syllabary syllabary, int pack)
{
    PackWriter writer;
    require(writer.create(path, QStringLiteral("font"), QStringLiteral("fixture"),
                          QStringLiteral("test")),
            path + QStringLiteral(": ") + writer.errorString());
    for (int index = 1; index <= kCells; ++index) {
        const GridCell cell = GridCell::fromIndex(index);
        // Empty cells get no entry.
        if (isEmpty(cell))
            continue;
        const std::string_view name = romaji(cell);
        // Frame 0 stands for the still picture. The animation frames are numbered from 2 up to the
        // cell's last frame.
        bool ok = writer.add(ResourceNames::stillPicture(name), 1, picture({pack, index, 0}));
        for (int frame = 2; frame <= lastFrame(cell, syllabary); ++frame)
            ok = ok && writer.add(ResourceNames::framePicture(name, frame), 1,
                                  picture({pack, index, frame}));
        // After a failed add the rest of the cell is skipped, so the error text read here belongs
        // to that add.
        require(ok, path + QStringLiteral(": ") + writer.errorString());
    }
    commit(writer, path);
}

// File name and pack number come from the same syllabary and font, which keeps the colours in a
// pack in step with the library name it is opened by.
void writeFontPack(const QString &dir, Syllabary syllabary, KanaFont font)
{
    writeFontPack(packPath(dir, ResourceNames::fontLibrary(syllabary, font)), syllabary,
                  StudyFixture::packOf(syllabary, font));
}

void writeVoicePack(const QString &path)
{
    PackWriter writer;
    require(writer.create(path, QStringLiteral("voice"), QStringLiteral("fixture"),
                          QStringLiteral("test")),
            path + QStringLiteral(": ") + writer.errorString());
    // One silent sound serves every entry; the names tell the entries apart, not the content.
    const QByteArray sound = silentWav();
    for (int index = 1; index <= kCells; ++index) {
        const GridCell cell = GridCell::fromIndex(index);
        if (!isEmpty(cell))
            require(writer.add(ResourceNames::cellSound(cell), 1, sound),
                    path + QStringLiteral(": ") + writer.errorString());
    }
    for (int position = 1; position <= kYooOnCount; ++position)
        require(writer.add(ResourceNames::soundName(yooOnName(position)), 1, sound),
                path + QStringLiteral(": ") + writer.errorString());
    commit(writer, path);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    require(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(), path);
}

// Packs that must never open: random bytes, a valid pack with a page in the
// middle overwritten, and a database of another schema.
void writeBadPacks(const QString &dir)
{
    // A fixed seed gives the same bytes on every run.
    QRandomGenerator random(7);
    QByteArray noise(64 * 1024, '\0');
    for (char &c : noise)
        c = char(random.bounded(256));
    writeFile(dir + "/random.pack", noise);

    const QString garbledPath = dir + "/garbled.pack";
    writeFontPack(garbledPath, Syllabary::Hiragana, 1);
    QFile garbled(garbledPath);
    require(garbled.open(QIODevice::ReadWrite), garbledPath);
    // Integer division rounds down to a whole page, so the write replaces exactly one: a file of
    // 409600 bytes has 100 pages and loses page 50, while its beginning stays intact.
    const qint64 middlePage = garbled.size() / 4096 / 2;
    require(garbled.seek(middlePage * 4096) && garbled.write(noise.left(4096)) == 4096,
            garbledPath);
    garbled.close();

    // A database of another schema: a pack table but no resource table.
    const QString schemaPath = dir + "/schema.pack";
    PackWriter other;
    require(other.create(schemaPath, QStringLiteral("font"), QStringLiteral("fixture"),
                         QStringLiteral("test")),
            schemaPath);
    // The pack is committed first, so that SQLite then opens a finished database to alter.
    commit(other, schemaPath);
    sqlite3 *db = nullptr;
    const bool ok = sqlite3_open(QFile::encodeName(schemaPath).constData(), &db) == SQLITE_OK &&
                    sqlite3_exec(db, "DROP TABLE resource; CREATE TABLE other (x)", nullptr,
                                 nullptr, nullptr) == SQLITE_OK;
    // SQLite can hand back a handle even when opening fails, so it is closed before the result is
    // examined. Closing a null handle does nothing.
    sqlite3_close(db);
    require(ok, schemaPath);
}
} // namespace

// Gives 1 and 2 for the Hiragana fonts, 3 and 4 for the Katakana fonts.
int StudyFixture::packOf(Syllabary syllabary, KanaFont font)
{
    return (syllabary == Syllabary::Hiragana ? 1 : 3) + (font == KanaFont::Font1 ? 0 : 1);
}

// The factors must keep each component within 255 and the result different from white. Pack 4
// gives 160, and frame 12 is the last that fits, at 250.
QColor StudyFixture::pictureColour(PictureId id)
{
    return QColor(40 * id.pack, 3 * id.cell, 10 + 20 * id.frame);
}

// Reverses pictureColour() on the centre pixel: red 120, green 18 and blue 10 give pack 3, cell 6,
// frame 0. White means that no picture was painted.
PictureId StudyFixture::decode(const QImage &image)
{
    if (image.isNull())
        return {};
    const QColor c = image.pixelColor(image.width() / 2, image.height() / 2);
    if (c == Qt::white)
        return {};
    return {c.red() / 40, c.green() / 3, (c.blue() - 10) / 20};
}

// The directory lives until the process ends and is shared by the fixtures, so its files must not
// be changed by a test; packsDirWith() makes a private copy for that.
QString StudyFixture::packsDir()
{
    static QTemporaryDir dir;
    static bool made = false;
    if (!made) {
        made = true;
        require(dir.isValid(), dir.errorString());
        writeBadPacks(dir.path());
        for (Syllabary syllabary : {Syllabary::Hiragana, Syllabary::Katakana})
            for (KanaFont font : {KanaFont::Font1, KanaFont::Font2})
                writeFontPack(dir.path(), syllabary, font);
        for (ResourceNames::Voice voice : {ResourceNames::Voice::Mixed, ResourceNames::Voice::Male,
                                           ResourceNames::Voice::Female})
            writeVoicePack(packPath(dir.path(), ResourceNames::voiceLibrary(voice)));
    }
    return dir.path();
}

QString StudyFixture::packsDirWith(const QTemporaryDir &dir, const QStringList &missing,
                                   const QStringList &damaged)
{
    // With nothing to leave out or damage, the shared directory is returned and dir stays empty.
    if (missing.isEmpty() && damaged.isEmpty())
        return packsDir();
    const QDir from(packsDir());
    const QDir to(dir.path());
    for (const QString &file : from.entryList({QStringLiteral("*.pack")}, QDir::Files)) {
        const QString name = QFileInfo(file).completeBaseName();
        // Names are given without the .pack ending and in either case. Damage is tested first, so
        // a name in both lists yields a damaged file. The caller must keep dir alive while the
        // returned path is in use.
        if (damaged.contains(name, Qt::CaseInsensitive)) {
            QFile garbage(to.filePath(file));
            require(garbage.open(QIODevice::WriteOnly) &&
                        garbage.write(QByteArray(8192, 'x')) == 8192,
                    garbage.errorString());
        } else if (!missing.contains(name, Qt::CaseInsensitive)) {
            require(QFile::copy(from.filePath(file), to.filePath(file)), file);
        }
    }
    return dir.path();
}

// An empty workingDir selects the fixture's own temporary directory. Passing another fixture's
// directory imitates a restart on the settings it left.
StudyFixture::StudyFixture(const QString &workingDir)
    : dialogs(&scheduler), sound(&scheduler), tones(&scheduler), help(&scheduler),
      web(&scheduler), services{scheduler, dialogs, sound, tones, help, web, packsDir()},
      m_workingDir(workingDir.isEmpty() ? m_ownDir.path() : workingDir)
{
}

StudyFixture::~StudyFixture()
{
    // The form was given the services, so it is destroyed while they still exist.
    m_form.reset();
}

QString StudyFixture::settingsPath() const
{
    return SettingsStore::settingsPath(m_workingDir);
}

TForm1 &StudyFixture::start()
{
    m_form = std::make_unique<TForm1>(services, settingsPath());
    // Connected before show(), so that an end signalled during the showing is not missed.
    QObject::connect(m_form.get(), &TForm1::programEnded, [this] { ended = true; });
    m_form->show();
    // The window becomes the active window at once, as a window manager
    // would make it, without waiting for the platform to say so.
    if (!ended)
        QApplication::setActiveWindow(m_form.get());
    // The activation steps that follow the showing.
    scheduler.runFor(0);
    return *m_form;
}

PictureId StudyFixture::shown()
{
    auto *display = m_form->findChild<QWidget *>(QStringLiteral("PaintBoxHiragana"));
    // Grabbing renders the widget itself, so the result is what is painted and not what the state
    // claims. The form must have been started.
    return decode(display->grab().toImage());
}

void StudyFixture::select(GridCell cell)
{
    // Needs start() first, as there is no form before it.
    m_form->selectKana(cell);
}

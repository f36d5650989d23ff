#include "study/testing/study_fixture.h"

#include "platform/resources/pack_format.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>
#include <QToolButton>
#include <sqlite3.h>

using namespace KanaCatalogue;

namespace {
const char *const kFontPacks[] = {"hiralib1", "hiralib2", "katalib1", "katalib2"};

QByteArray picture(PictureId id)
{
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter(&image).fillRect(10, 10, 80, 80, StudyFixture::pictureColour(id));
    return PackFormat::encodePicture(image);
}

// A short, valid 16-bit mono WAV file.
QByteArray wav()
{
    QByteArray samples(2 * 441, '\0');
    QByteArray out("RIFF");
    auto u32 = [&out](quint32 v) { out.append(reinterpret_cast<const char *>(&v), 4); };
    auto u16 = [&out](quint16 v) { out.append(reinterpret_cast<const char *>(&v), 2); };
    u32(36 + samples.size());
    out.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(44100);
    u32(88200);
    u16(2);
    u16(16);
    out.append("data");
    u32(samples.size());
    return out + samples;
}

void writeFontPack(const QString &dir, int pack)
{
    PackWriter writer;
    const Syllabary syllabary = pack <= 2 ? Syllabary::Hiragana : Syllabary::Katakana;
    QVERIFY(writer.create(dir + "/" + kFontPacks[pack - 1] + ".pack", "font", "fixture", "test"));
    for (int cell = 1; cell <= kCells; ++cell) {
        if (isEmpty(cell))
            continue;
        const QString name = QString::fromLatin1(romaji(cell).data());
        QVERIFY(writer.add(name, 1, picture({pack, cell, 0})));
        for (int frame = 2; frame <= lastFrame(cell, syllabary); ++frame)
            QVERIFY(writer.add(name + QString::number(frame), 1, picture({pack, cell, frame})));
    }
    QVERIFY2(writer.commit(), qPrintable(writer.errorString()));
}

void writeVoicePack(const QString &path)
{
    PackWriter writer;
    QVERIFY(writer.create(path, "voice", "fixture", "test"));
    const QByteArray sound = wav();
    for (int cell = 1; cell <= kCells; ++cell)
        if (!isEmpty(cell))
            QVERIFY(writer.add(QString::fromLatin1(romaji(cell).data()), 1, sound));
    for (int position = 1; position <= kYooOnCount; ++position)
        QVERIFY(writer.add(QString::fromLatin1(yooOnName(position).data()), 1, sound));
    QVERIFY(writer.commit());
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Packs that must never open: random bytes, a valid pack with a page in the
// middle overwritten, and a database of another schema.
void writeBadPacks(const QString &dir)
{
    QRandomGenerator random(7);
    QByteArray noise(64 * 1024, '\0');
    for (char &c : noise)
        c = char(random.bounded(256));
    writeFile(dir + "/random.pack", noise);

    writeFontPack(dir, 1);
    QFile::rename(dir + "/hiralib1.pack", dir + "/garbled.pack");
    QFile garbled(dir + "/garbled.pack");
    QVERIFY(garbled.open(QIODevice::ReadWrite));
    const qint64 middlePage = garbled.size() / 4096 / 2;
    garbled.seek(middlePage * 4096);
    garbled.write(noise.left(4096));
    garbled.close();

    // A database of another schema: a pack table but no resource table.
    PackWriter other;
    QVERIFY(other.create(dir + "/schema.pack", "font", "fixture", "test"));
    QVERIFY(other.commit());
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open((dir + "/schema.pack").toUtf8().constData(), &db), SQLITE_OK);
    QCOMPARE(
        sqlite3_exec(db, "DROP TABLE resource; CREATE TABLE other (x)", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
}
} // namespace

QColor StudyFixture::pictureColour(PictureId id)
{
    return QColor(40 * id.pack, 3 * id.cell, 10 + 20 * id.frame);
}

PictureId StudyFixture::decode(const QImage &image)
{
    if (image.isNull())
        return {};
    const QColor c = image.pixelColor(image.width() / 2, image.height() / 2);
    if (c == Qt::white)
        return {};
    return {c.red() / 40, c.green() / 3, (c.blue() - 10) / 20};
}

QString StudyFixture::packsDir()
{
    static QTemporaryDir dir;
    static bool made = false;
    if (!made) {
        made = true;
        writeBadPacks(dir.path());
        for (int pack = 1; pack <= 4; ++pack)
            writeFontPack(dir.path(), pack);
        for (const char *voice : {"voice", "male", "female"})
            writeVoicePack(dir.path() + "/" + voice + ".pack");
    }
    return dir.path();
}

StudyFixture::StudyFixture(const QString &workingDir)
    : dialogs(&scheduler), sound(&scheduler), help(&scheduler),
      web(&scheduler), services{scheduler, dialogs, sound, help, web, packsDir()},
      m_workingDir(workingDir.isEmpty() ? m_ownDir.path() : workingDir),
      m_previousDir(QDir::currentPath())
{
    QDir::setCurrent(m_workingDir);
}

StudyFixture::~StudyFixture()
{
    m_form.reset();
    QDir::setCurrent(m_previousDir);
}

TForm1 &StudyFixture::start()
{
    m_form = std::make_unique<TForm1>(services);
    QObject::connect(m_form.get(), &TForm1::programEnded, [this] { ended = true; });
    m_form->show();
    m_form->activateWindow();
    // The activation is a zero-delay step after the showing.
    scheduler.runFor(0);
    // A window that fails to show its first kana closes again before it is active.
    if (!QTest::qWaitFor([this] { return m_form->isActiveWindow() || ended; }))
        m_form->FormActivate();
    return *m_form;
}

PictureId StudyFixture::shown()
{
    auto *display = m_form->findChild<QWidget *>(QStringLiteral("PaintBoxHiragana"));
    return decode(display->grab().toImage());
}

void StudyFixture::select(int row, int column)
{
    m_form->selectKana(row, column);
}

// The real player where there is no audio output: nothing plays, nothing
// waits, nothing crashes.
#include "platform/resources/pack_format.h"
#include "platform/resources/resource_library.h"
#include "platform/sound/qt_sound_player.h"
#include "platform/sound/sound_file.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <sndfile.h>

class QtSoundPlayerNoDeviceTest : public QObject
{
    Q_OBJECT

private slots:
    void everyCallReturnsAtOnce();
};

void QtSoundPlayerNoDeviceTest::everyCallReturnsAtOnce()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray wav = encodeSound(PcmSound{22050, 1, QByteArray(22050 * 2, '\x10')},
                                       SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    {
        PackWriter writer;
        QVERIFY(writer.create(dir.filePath(QStringLiteral("voice.pack")), QStringLiteral("voice"),
                              QStringLiteral("t"), QStringLiteral("s")));
        QVERIFY(writer.add(QStringLiteral("KA"), 1, wav));
        QVERIFY(writer.add(QStringLiteral("BAD"), 1, QByteArray("RIFF junk")));
        QVERIFY(writer.commit());
    }
    const auto library = ResourceLibrary::open(dir.path(), QStringLiteral("voice"));
    QVERIFY(library);

    auto *player = new QtSoundPlayer;
    player->prepare();
    player->play(*library, QStringLiteral("KA"));
    player->play(*library, QStringLiteral("ka"));
    player->play(*library, QStringLiteral("MISSING"));
    player->play(*library, QStringLiteral("BAD"));
    player->playData(wav);
    player->playData(QByteArray());
    player->stop();
    player->stop();
    player->playData(wav);
    // Nothing reached a server: no stream, no anchor, and every call returned.
    QCOMPARE(player->streamsOpened(), 0);
    QVERIFY(!player->anchored());
    delete player; // while playing
}

int main(int argc, char *argv[])
{
    // No server at this address, and none is spawned for an explicit one.
    qputenv("PULSE_SERVER", "unix:/nonexistent/miravel-no-audio");
    QApplication app(argc, argv);
    QtSoundPlayerNoDeviceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "qt_sound_player_nodevice_test.moc"

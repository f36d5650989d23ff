/*
 * Checks the recording player against a small voice pack written to a temporary directory and a
 * clock set by hand. One run of requests is compared first as lines, then field by field for what
 * the lines leave out, such as times and titles.
 */
#include "platform/resources/pack_format.h"
#include "platform/resources/resource_library.h"
#include "platform/sound/recording_sound_player.h"
#include "platform/time/scheduler.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

class ManualClock : public Clock
{
public:
    double nowMs() const override { return m_now; }
    // Time stands still until the test sets it, so the expected times are exact.
    double m_now = 0;
};

} // namespace

class RecordingSoundPlayerTest : public QObject
{
    Q_OBJECT

private slots:
    void recordsInOrderWithTimes();
};

void RecordingSoundPlayerTest::recordsInOrderWithTimes()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    {
        // The block ends the writer's life before the library is opened.
        PackWriter writer;
        QVERIFY(writer.create(dir.filePath(QStringLiteral("voice.pack")),
                              QString::fromLatin1(PackFormat::kKindVoice),
                              QStringLiteral("Test voice"), QStringLiteral("test")));
        QVERIFY(writer.add(QStringLiteral("KA"), 1, QByteArray("RIFF")));
        QVERIFY(writer.commit());
    }
    // The library is asked for as Voice.dll, but the recorded lines must carry voice.pack, the
    // name of the file opened.
    auto library = ResourceLibrary::open(dir.path(), QStringLiteral("Voice.dll"));
    QVERIFY(library);

    ManualClock clock;
    RecordingSoundPlayer player(&clock);
    clock.m_now = 849.7;
    player.play(*library, QStringLiteral("KA"));
    clock.m_now = 1000;
    player.play(*library, QStringLiteral("ka"));
    // QQ isn't in the pack, so it must come out as a beep, while ka finds KA and stays a sound.
    player.play(*library, QStringLiteral("QQ"));
    clock.m_now = 1500.25;
    player.playData(QByteArray(37244, 'x'));
    player.stop();

    QCOMPARE(player.lines(), QStringList({"voice.pack:KA", "voice.pack:ka", "beep:voice.pack:QQ",
                                          "data:37244", "stop"}));
    const QList<RecordingSoundPlayer::Entry> &entries = player.entries();
    QCOMPARE(entries[0].timeMs, 849.7);
    QCOMPARE(entries[1].timeMs, 1000.0);
    QCOMPARE(entries[2].kind, RecordingSoundPlayer::Entry::Beep);
    QCOMPARE(entries[2].title, QStringLiteral("Test voice"));
    QCOMPARE(entries[3].timeMs, 1500.25);
    QCOMPARE(entries[3].data, QByteArray(37244, 'x'));

    RecordingSoundPlayer clockless;
    // Without a clock the time must be 0.
    clockless.play(*library, QStringLiteral("KA"));
    QCOMPARE(clockless.entries().first().timeMs, 0.0);
    player.clear();
    QVERIFY(player.lines().isEmpty());
}

QTEST_GUILESS_MAIN(RecordingSoundPlayerTest)
#include "recording_sound_player_test.moc"

// espeak-ng reads every text it is given as the syllable it stands for.
#include "espeak.h"
#include "voice_texts.h"

#include <QTest>

class VoicePhonemesTest : public QObject
{
    Q_OBJECT

private slots:
    void readsEveryTextRight_data();
    void readsEveryTextRight();
    void kanaOfRyaRyuRyoAreMisread();
};

void VoicePhonemesTest::readsEveryTextRight_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reading");
    QCOMPARE(voiceTexts().size(), 104);
    for (const VoiceText &text : voiceTexts())
        QTest::newRow(qPrintable(text.name)) << text.text << text.reading;
}

void VoicePhonemesTest::readsEveryTextRight()
{
    QFETCH(QString, text);
    QFETCH(QString, reading);
    QVERIFY(!reading.isEmpty());
    QString error;
    QCOMPARE(
        Espeak(QStringLiteral(MIRAVEL_ESPEAK_PROGRAM)).phonemes(QStringLiteral("ja"), text, &error),
        reading);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

// Why these three are given as phonemes: espeak-ng adds a vowel to the kana.
void VoicePhonemesTest::kanaOfRyaRyuRyoAreMisread()
{
    const Espeak espeak(QStringLiteral(MIRAVEL_ESPEAK_PROGRAM));
    QString error;
    for (const char *kana : {"りゃ", "りゅ", "りょ"})
        QVERIFY(espeak.phonemes(QStringLiteral("ja"), QString::fromUtf8(kana), &error).length() >
                QStringLiteral("r`_j'a").length());
}

QTEST_GUILESS_MAIN(VoicePhonemesTest)
#include "voice_phonemes_test.moc"

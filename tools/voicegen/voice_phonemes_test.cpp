// Open JTalk reads every text voicegen gives it as the syllable it stands
// for: the phonemes of its own labels (-ot) against the romaji of each sound.
#include "open_jtalk.h"
#include "voice_texts.h"

#include <QHash>
#include <QTest>

namespace {

const OpenJTalk &openJTalk()
{
    static const OpenJTalk program(QStringLiteral(MIRAVEL_OPEN_JTALK),
                                   QStringLiteral(MIRAVEL_OPEN_JTALK_DICTIONARY),
                                   QStringLiteral(MIRAVEL_HTS_VOICE));
    return program;
}

// Every sound in Open JTalk's phonemes: sh is the consonant of し, ch of ち,
// ts of つ, j of じ and ぢ, f of ふ, N the syllabic ん; ky, sh, ny … open the
// yoo-on. ず and づ sound alike, as じ and ぢ do, and を is o.
const QHash<QString, QString> &readings()
{
    static const QHash<QString, QString> table = {
        {"A", "a"},      {"I", "i"},      {"U", "u"},      {"E", "e"},      {"O", "o"},
        {"KA", "k a"},   {"KI", "k i"},   {"KU", "k u"},   {"KE", "k e"},   {"KO", "k o"},
        {"GA", "g a"},   {"GI", "g i"},   {"GU", "g u"},   {"GE", "g e"},   {"GO", "g o"},
        {"SA", "s a"},   {"SHI", "sh i"}, {"SU", "s u"},   {"SE", "s e"},   {"SO", "s o"},
        {"ZA", "z a"},   {"ZI", "j i"},   {"ZU", "z u"},   {"ZE", "z e"},   {"ZO", "z o"},
        {"TA", "t a"},   {"CHI", "ch i"}, {"TSU", "ts u"}, {"TE", "t e"},   {"TO", "t o"},
        {"DA", "d a"},   {"DI", "j i"},   {"DU", "z u"},   {"DE", "d e"},   {"DO", "d o"},
        {"NA", "n a"},   {"NI", "n i"},   {"NU", "n u"},   {"NE", "n e"},   {"NO", "n o"},
        {"HA", "h a"},   {"HI", "h i"},   {"FU", "f u"},   {"HE", "h e"},   {"HO", "h o"},
        {"BA", "b a"},   {"BI", "b i"},   {"BU", "b u"},   {"BE", "b e"},   {"BO", "b o"},
        {"PA", "p a"},   {"PI", "p i"},   {"PU", "p u"},   {"PE", "p e"},   {"PO", "p o"},
        {"MA", "m a"},   {"MI", "m i"},   {"MU", "m u"},   {"ME", "m e"},   {"MO", "m o"},
        {"YA", "y a"},   {"YU", "y u"},   {"YO", "y o"},   {"RA", "r a"},   {"RI", "r i"},
        {"RU", "r u"},   {"RE", "r e"},   {"RO", "r o"},   {"WA", "w a"},   {"WO", "o"},
        {"N", "N"},      {"KYA", "ky a"}, {"KYU", "ky u"}, {"KYO", "ky o"}, {"SHA", "sh a"},
        {"SHU", "sh u"}, {"SHO", "sh o"}, {"CHA", "ch a"}, {"CHU", "ch u"}, {"CHO", "ch o"},
        {"NYA", "ny a"}, {"NYU", "ny u"}, {"NYO", "ny o"}, {"HYA", "hy a"}, {"HYU", "hy u"},
        {"HYO", "hy o"}, {"MYA", "my a"}, {"MYU", "my u"}, {"MYO", "my o"}, {"RYA", "ry a"},
        {"RYU", "ry u"}, {"RYO", "ry o"}, {"GYA", "gy a"}, {"GYU", "gy u"}, {"GYO", "gy o"},
        {"JA", "j a"},   {"JU", "j u"},   {"JO", "j o"},   {"BYA", "by a"}, {"BYU", "by u"},
        {"BYO", "by o"}, {"PYA", "py a"}, {"PYU", "py u"}, {"PYO", "py o"},
    };
    return table;
}

} // namespace

class VoicePhonemesTest : public QObject
{
    Q_OBJECT

private slots:
    void readsEveryTextAsItsSyllable_data();
    void readsEveryTextAsItsSyllable();
    void lonelyHiraganaParticlesAreMisread_data();
    void lonelyHiraganaParticlesAreMisread();
};

void VoicePhonemesTest::readsEveryTextAsItsSyllable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reading");
    QCOMPARE(voiceTexts().size(), 104);
    QCOMPARE(readings().size(), 104);
    for (const VoiceText &text : voiceTexts())
        QTest::newRow(qPrintable(text.name)) << text.text << readings().value(text.name);
}

void VoicePhonemesTest::readsEveryTextAsItsSyllable()
{
    QFETCH(QString, text);
    QFETCH(QString, reading);
    QVERIFY(!reading.isEmpty());
    QString error;
    const QStringList phonemes = phonemesOf(openJTalk().labels(text, &error));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(phonemes.join(u' '), reading);
}

// Why the texts are katakana: in hiragana, alone, these two are read as the
// particles they also are.
void VoicePhonemesTest::lonelyHiraganaParticlesAreMisread_data()
{
    QTest::addColumn<QString>("hiragana");
    QTest::addColumn<QString>("asParticle");
    QTest::addColumn<QString>("asSyllable");
    QTest::newRow("は") << "は"
                        << "w a"
                        << "h a";
    QTest::newRow("へ") << "へ"
                        << "e"
                        << "h e";
}

void VoicePhonemesTest::lonelyHiraganaParticlesAreMisread()
{
    QFETCH(QString, hiragana);
    QFETCH(QString, asParticle);
    QFETCH(QString, asSyllable);
    QString error;
    QCOMPARE(phonemesOf(openJTalk().labels(hiragana, &error)).join(u' '), asParticle);
    QCOMPARE(phonemesOf(openJTalk().labels(katakanaOf(hiragana), &error)).join(u' '), asSyllable);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

QTEST_GUILESS_MAIN(VoicePhonemesTest)
#include "voice_phonemes_test.moc"

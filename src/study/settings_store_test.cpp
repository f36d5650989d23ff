/*
 * Tests the settings through the whole study window rather than by calling the store directly. A
 * test typically puts a kana.ini in the fixture's directory, starts the form, and checks its
 * state, menus and captions against what the file said. Closing the form writes the settings, so
 * the write tests close it and compare the file's bytes, or start a second fixture on the same
 * directory to see what is read back. The file must therefore be in place before start, and be
 * read only after close.
 */
#include "platform/widgets/ahm_led.h"
#include "study/testing/study_fixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(PictureId)

namespace {
// Finds a menu action by its object name. findChild gives null for an unknown name and the callers
// use the result unchecked, so a renamed action crashes the test instead of failing a comparison.
QAction *action(TForm1 &form, const char *name)
{
    return form.findChild<QAction *>(QString::fromLatin1(name));
}

// Gives the first ticked font item in the order listed, or an empty string when none is ticked. It
// does not notice a second tick.
QString tickedFont(TForm1 &form)
{
    for (const char *name : {"Font11", "Font21", "Font12", "Font22"})
        if (action(form, name)->isChecked())
            return QString::fromLatin1(name);
    return {};
}

// A failed QVERIFY marks the running test as failed but returns only from this helper, so the
// caller carries on. The bytes are written without text mode, which keeps line ends such as \r\n
// as given.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads as empty, so a comparison with expected contents fails rather
// than stopping here.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The fixed seed gives the same 4096 bytes on every run, so a failure can be repeated. The bytes
// span 0 to 255, including zeros and line ends.
QByteArray randomBytes()
{
    QRandomGenerator random(11);
    QByteArray bytes(4096, '\0');
    for (char &c : bytes)
        c = char(random.bounded(256));
    return bytes;
}
} // namespace

// QTest runs the private slots as tests, and a slot ending in _data supplies the rows for the slot
// of the same name without that ending. Each test builds its own fixture, so no window or state
// passes from one to the next.
class SettingsStoreTest : public QObject
{
    Q_OBJECT
private slots:
    void load_data();
    void load();
    void weakKanaKey_data();
    void weakKanaKey();
    void defaultsWrittenAtClose();
    void namesAreWrittenBackAsRead();
    void voiceIsWrittenButNotRead();
    void unwritableDirectory();
    void theGivenFileNotTheWorkingDirectory();
    void checkStrokesRead_data();
    void checkStrokesRead();
    void checkStrokesWrittenLast_data();
    void checkStrokesWrittenLast();
};

// Each row gives the file's bytes and what the window must then show. The captions name what a
// click would do next, so "Audio Off" means the audio is on and "Hide Romaji" means the romaji is
// shown.
void SettingsStoreTest::load_data()
{
    QTest::addColumn<QByteArray>("ini"); // empty: no file
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("library");
    QTest::addColumn<bool>("katakana");
    QTest::addColumn<bool>("full");
    QTest::addColumn<QString>("audioCaption");
    QTest::addColumn<QString>("romajiCaption");

    QTest::newRow("missing file") << QByteArray() << "Font11"
                                  << "hiralib1" << false << false << "Audio Off"
                                  << "Hide Romaji";
    QTest::newRow("defaults") << QByteArray(
                                     "[parameters]\nfont=hiralib1\nallfont=false\nvoice=female\n"
                                     "audio=true\nromaji=true\n")
                              << "Font11"
                              << "hiralib1" << false << false << "Audio Off"
                              << "Hide Romaji";
    // The name is recognised whatever its case, hence the Font21 tick, but the state keeps the
    // capitals as they were read.
    QTest::newRow("HIRALIB2 in capitals") << QByteArray("[parameters]\nfont=HIRALIB2\n") << "Font21"
                                          << "HIRALIB2" << false << false << "Audio Off"
                                          << "Hide Romaji";
    // Section and key differ in case from those the store asks for, and the lines end in \r\n. The
    // \r must not stay on the value, or the name would not match.
    QTest::newRow("Katalib2") << QByteArray("[Parameters]\r\nFont=Katalib2\r\n") << "Font22"
                              << "Katalib2" << true << false << "Audio Off"
                              << "Hide Romaji";
    QTest::newRow("katalib1, full, audio off, romaji hidden")
        << QByteArray("[parameters]\nfont=katalib1\nallfont=true\naudio=false\nromaji=false\n")
        << "Font12"
        << "katalib1" << true << true << "Audio On"
        << "Show Romaji";
    // Both keys are present, so their fallbacks do not apply, and "True" fails the exact
    // comparison with "true". The romaji is thus hidden here although it is shown when the key is
    // missing.
    QTest::newRow("True with a capital is not true")
        << QByteArray("[parameters]\nallfont=True\nromaji=True\n") << "Font11"
        << "hiralib1" << false << false << "Audio Off"
        << "Show Romaji";
    // The audio is tested against "false" instead of "true", so a word in the wrong case falls to
    // the on side, the opposite of the row above.
    QTest::newRow("FALSE in capitals leaves audio on")
        << QByteArray("[parameters]\naudio=FALSE\n") << "Font11"
        << "hiralib1" << false << false << "Audio Off"
        << "Hide Romaji";
    QTest::newRow("yes hides the romaji") << QByteArray("[parameters]\nromaji=yes\n") << "Font11"
                                          << "hiralib1" << false << false << "Audio Off"
                                          << "Show Romaji";
    // Spaces around key and value and either kind of quote are dropped before the comparison:
    // 'false' in single quotes still turns the audio off.
    QTest::newRow("quoted and padded values")
        << QByteArray("[parameters]\n font = \"katalib1\" \naudio= 'false'\n") << "Font12"
        << "katalib1" << true << false << "Audio On"
        << "Hide Romaji";
    // A font that does not open ends the start; the state then holds the
    // default font, which the close writes in place of the name that failed.
    QTest::newRow("path-like font keeps the first ticks")
        << QByteArray("[parameters]\nfont=../../x\n") << "Font11"
        << "hiralib1" << false << false << "Audio Off"
        << "Hide Romaji";
    // Noise must act like a missing file: the form starts and every expected value equals that of
    // the first row.
    QTest::newRow("random bytes") << randomBytes() << "Font11"
                                  << "hiralib1" << false << false << "Audio Off"
                                  << "Hide Romaji";
}

void SettingsStoreTest::load()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, font);
    QFETCH(QString, library);
    QFETCH(bool, katakana);
    QFETCH(bool, full);
    QFETCH(QString, audioCaption);
    QFETCH(QString, romajiCaption);
    StudyFixture f;
    // An empty ini column means the file is not created at all, so this row tests a missing file,
    // not an empty one.
    if (!ini.isEmpty())
        writeFile(f.workingDir() + "/kana.ini", ini);
    TForm1 &form = f.start();
    QCOMPARE(tickedFont(form), font);
    QCOMPARE(form.state().fontLibrary, library);
    QCOMPARE(form.state().syllabary, katakana ? Syllabary::Katakana : Syllabary::Hiragana);
    // The two syllabary menus are ticked through their own menu actions, and exactly one of them
    // must be ticked.
    QCOMPARE(form.findChild<QMenu *>("Hiragana2")->menuAction()->isChecked(), !katakana);
    QCOMPARE(form.findChild<QMenu *>("KataKana2")->menuAction()->isChecked(), katakana);
    QCOMPARE(form.state().fullAlphabet, full);
    QCOMPARE(action(form, "AllAlphabet1")->isChecked(), full);
    QCOMPARE(action(form, "BaseAlphabet1")->isChecked(), !full);
    QCOMPARE(form.findChild<TAHMLed *>("Led1")->isLit(), full);
    QCOMPARE(action(form, "AudioOff1")->text(), audioCaption);
    // The caption column doubles as the expected state: the audio is on exactly when the item
    // offers to turn it off.
    QCOMPARE(form.state().audioOn, audioCaption == "Audio Off");
    QCOMPARE(action(form, "ShowRomaji1")->text(), romajiCaption);
    // Label1 is hidden exactly when the caption offers to show the romaji.
    QCOMPARE(form.findChild<QLabel *>("Label1")->isHidden(), romajiCaption != "Hide Romaji");
    // No row can change this, even the one with voice=female, because load sets the mixed voice
    // without reading the key. Neither voice item is ticked for the same reason.
    QCOMPARE(form.state().voiceLibrary(), "voice.dll");
    QVERIFY(!action(form, "Male1")->isChecked() && !action(form, "Female1")->isChecked());
    // Row 1, column 1 at every start.
    QCOMPARE(form.state().row, 1);
    QCOMPARE(form.state().column, 1);
}

// The rows cover a missing key, the exact word, quoting with another case of key, and words that
// must leave the item unticked.
void SettingsStoreTest::weakKanaKey_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("ticked");
    QTest::newRow("a file from before the key")
        << QByteArray("[parameters]\nfont=katalib1\nallfont=true\nvoice=male\naudio=true\n"
                      "romaji=false\n")
        << false;
    QTest::newRow("true") << QByteArray("[parameters]\nweakkana=true\n") << true;
    QTest::newRow("quoted, any case of key")
        << QByteArray("[Parameters]\nWeakKana = \"true\"\n") << true;
    QTest::newRow("True with a capital is not true")
        << QByteArray("[parameters]\nweakkana=True\n") << false;
    QTest::newRow("false") << QByteArray("[parameters]\nweakkana=false\n") << false;
}

// "Practise Weak Kana" is read with the other keys; an older file keeps
// every other choice it holds.
void SettingsStoreTest::weakKanaKey()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, ticked);
    StudyFixture f;
    writeFile(f.workingDir() + "/kana.ini", ini);
    TForm1 &form = f.start();
    QCOMPARE(form.state().weakKana, ticked);
    QCOMPARE(action(form, "PractiseWeakKana1")->isChecked(), ticked);
    // Only the row for the older file contains this name. It checks that the missing weakkana key
    // does not disturb the font, alphabet and romaji choices beside it.
    if (ini.contains("katalib1")) {
        QCOMPARE(tickedFont(form), "Font12");
        QVERIFY(form.state().fullAlphabet);
        QVERIFY(!form.state().romajiShown);
    }
    // The close writes the settings, so it has to come before the second fixture starts on the
    // same directory.
    form.close();
    // Written back as read.
    StudyFixture next(f.workingDir());
    QCOMPARE(next.start().state().weakKana, ticked);
}

// With no file at the start, the close creates one holding all seven keys in the order save writes
// them. The mixed voice has no word of its own and comes out as "female".
void SettingsStoreTest::defaultsWrittenAtClose()
{
    StudyFixture f;
    f.start().close();
    QCOMPARE(readFile(f.workingDir() + "/kana.ini"),
             QByteArray("[parameters]\nfont=hiralib1\nallfont=false\nvoice=female\naudio=true\n"
                        "romaji=true\ncheckstrokes=true\nweakkana=false\n"));
    QVERIFY(f.dialogs.shown().isEmpty());
}

// Checks that a save changes values in place and leaves the rest of the file alone. The comment,
// the other section's font and the unknown key stay, the section and key keep their capitals, and
// missing keys are added after extra=1 in save's order.
void SettingsStoreTest::namesAreWrittenBackAsRead()
{
    StudyFixture f;
    writeFile(f.workingDir() + "/kana.ini",
              "; kept\n[other]\nfont=zzz\n[PARAMETERS]\nFONT=HIRALIB2\nextra=1\n");
    TForm1 &form = f.start();
    // These two clicks move both settings off their defaults, giving allfont=true and audio=false
    // in the expected text.
    form.AllAlphabet1Click();
    form.AudioOff1Click();
    form.close();
    QCOMPARE(readFile(f.workingDir() + "/kana.ini"),
             QByteArray("; kept\n[other]\nfont=zzz\n[PARAMETERS]\nFONT=HIRALIB2\nextra=1\n"
                        "allfont=true\nvoice=female\naudio=false\nromaji=true\n"
                        "checkstrokes=true\nweakkana=false\n"));
}

// The first window saves the male voice and a font; the second, on the same directory, must take
// up the font but start with the mixed voice.
void SettingsStoreTest::voiceIsWrittenButNotRead()
{
    // Declared outside the block so that the directory outlives the first fixture and still holds
    // its file for the second.
    QTemporaryDir dir;
    {
        StudyFixture f(dir.path());
        TForm1 &form = f.start();
        form.Font22Click();
        form.Male1Click();
        form.close();
        QVERIFY(readFile(dir.path() + "/kana.ini").contains("voice=male\n"));
        QVERIFY(readFile(dir.path() + "/kana.ini").contains("font=Katalib2\n"));
    }
    StudyFixture f(dir.path());
    TForm1 &form = f.start();
    // The file now says voice=male, yet the state gives the same library as a start without a
    // file.
    QCOMPARE(form.state().voiceLibrary(), "voice.dll");
    QVERIFY(!action(form, "Male1")->isChecked());
    QCOMPARE(tickedFont(form), "Font22");
    QCOMPARE(f.shown(), (PictureId{4, 1, 0}));
}

// A failed save must be reported once and must not keep the window from closing.
void SettingsStoreTest::unwritableDirectory()
{
    // Not even root can create a file in /proc.
    StudyFixture f(QStringLiteral("/proc"));
    TForm1 &form = f.start();
    form.close();
    // Seven keys would be written, but save stops at the first failure, and the close shows a
    // single message for the whole save.
    QCOMPARE(f.dialogs.shown().size(), 1);
    QCOMPARE(f.dialogs.shown().first().text, "Unable to write to /proc/kana.ini");
    QVERIFY(!form.isVisible());
    QVERIFY(f.ended);
    QVERIFY(!QFile::exists("/proc/kana.ini"));
}

// The window reads and writes the file it is given, whatever the process's
// working directory holds.
void SettingsStoreTest::theGivenFileNotTheWorkingDirectory()
{
    QTemporaryDir working;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(working.path()));
    // This decoy names a different font from the fixture's own file, so reading the wrong one
    // would show up in fontLibrary.
    writeFile(working.filePath("kana.ini"), "[parameters]\nfont=katalib1\n");
    StudyFixture f;
    writeFile(f.settingsPath(), "[parameters]\nfont=hiralib2\n");
    TForm1 &form = f.start();
    QCOMPARE(form.state().fontLibrary, "hiralib2");
    // Changes a setting, so that the close has something new to write and the file that receives
    // it can be told from the other.
    form.AllAlphabet1Click();
    form.close();
    // The current directory belongs to the whole process, so it is put back for the tests that
    // follow. The paths compared below come from the fixture and the temporary directory, not from
    // the current one.
    QVERIFY(QDir::setCurrent(previous));
    QVERIFY(readFile(f.settingsPath()).contains("allfont=true\n"));
    QCOMPARE(readFile(working.filePath("kana.ini")), QByteArray("[parameters]\nfont=katalib1\n"));
}

// The rows show that the check is on unless the value is exactly "false", so a file without the
// key starts with it on.
void SettingsStoreTest::checkStrokesRead_data()
{
    QTest::addColumn<QByteArray>("ini"); // empty: no file
    QTest::addColumn<bool>("ticked");
    QTest::newRow("no file") << QByteArray() << true;
    QTest::newRow("a file from before the stroke check")
        << QByteArray("[parameters]\nfont=hiralib1\nallfont=false\nvoice=female\naudio=true\n"
                      "romaji=true\n")
        << true;
    QTest::newRow("false") << QByteArray("[parameters]\ncheckstrokes=false\n") << false;
    QTest::newRow("true") << QByteArray("[parameters]\ncheckstrokes=true\n") << true;
    // Section and key match in any case and the quotes are dropped, while the value inside still
    // has to be "false" in lower case.
    QTest::newRow("key in capitals, quoted")
        << QByteArray("[Parameters]\nCHECKSTROKES = \"false\"\n") << false;
    // As for audio, only "false" turns it off.
    QTest::newRow("FALSE in capitals") << QByteArray("[parameters]\ncheckstrokes=FALSE\n") << true;
    QTest::newRow("no") << QByteArray("[parameters]\ncheckstrokes=no\n") << true;
    QTest::newRow("empty") << QByteArray("[parameters]\ncheckstrokes=\n") << true;
}

void SettingsStoreTest::checkStrokesRead()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, ticked);
    StudyFixture f;
    if (!ini.isEmpty())
        writeFile(f.workingDir() + "/kana.ini", ini);
    TForm1 &form = f.start();
    QCOMPARE(form.state().checkStrokes, ticked);
    QAction *item = action(form, "CheckMyStrokes1");
    QVERIFY(item->isCheckable());
    QCOMPARE(item->isChecked(), ticked);
    QCOMPARE(item->text(), "Check My Strokes");
    // The other keys are read as before.
    QCOMPARE(form.state().fontLibrary, "hiralib1");
    QVERIFY(form.state().audioOn);
}

// Each row gives the file before the start, the number of clicks on the menu item, and the exact
// bytes expected after the close.
void SettingsStoreTest::checkStrokesWrittenLast_data()
{
    QTest::addColumn<QByteArray>("before"); // empty: no file
    QTest::addColumn<int>("clicks");        // on "Check My Strokes"
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("unticked, new file")
        << QByteArray() << 1
        << QByteArray("[parameters]\nfont=hiralib1\nallfont=false\nvoice=female\naudio=true\n"
                      "romaji=true\ncheckstrokes=false\nweakkana=false\n");
    // The key already stands first and is changed where it is; the keys the file lacks follow it
    // in save's order. One click takes false to true.
    QTest::newRow("ticked again") << QByteArray("[parameters]\ncheckstrokes=false\n") << 1
                                  << QByteArray("[parameters]\ncheckstrokes=true\nfont=hiralib1\n"
                                                "allfont=false\nvoice=female\naudio=true\n"
                                                "romaji=true\nweakkana=false\n");
    // An older file gains the key after its own, and keeps working.
    QTest::newRow("a file from before the stroke check")
        << QByteArray("[parameters]\nfont=katalib1\nallfont=true\nvoice=female\naudio=false\n"
                      "romaji=false\n[other]\nx=1\n")
        << 0
        << QByteArray("[parameters]\nfont=katalib1\nallfont=true\nvoice=female\naudio=false\n"
                      "romaji=false\ncheckstrokes=true\nweakkana=false\n[other]\nx=1\n");
}

// Compares the file as a whole, which checks the place of each key as well as its value.
void SettingsStoreTest::checkStrokesWrittenLast()
{
    QFETCH(QByteArray, before);
    QFETCH(int, clicks);
    QFETCH(QByteArray, after);
    StudyFixture f;
    if (!before.isEmpty())
        writeFile(f.workingDir() + "/kana.ini", before);
    TForm1 &form = f.start();
    // With no clicks the close still writes every key, which is how an older file gains the new
    // ones.
    for (int i = 0; i < clicks; ++i)
        action(form, "CheckMyStrokes1")->trigger();
    form.close();
    QCOMPARE(readFile(f.workingDir() + "/kana.ini"), after);
}

// Supplies main with the application object the widgets need. The .moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(SettingsStoreTest)
#include "settings_store_test.moc"

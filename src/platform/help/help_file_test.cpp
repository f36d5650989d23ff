/*
 * Checks the mapping from help file names to pages and the search for a page on disk. Both tests
 * are table-driven: the name test compares strings alone, while the search test first fills a
 * temporary directory from its row and then expects either a full path or an empty string.
 */
#include "platform/help/help_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class HelpFileTest : public QObject
{
    Q_OBJECT

private slots:
    void pageNameOfAHelpFile_data();
    void pageNameOfAHelpFile();
    void findsThePageInAnyCase_data();
    void findsThePageInAnyCase();
};

void HelpFileTest::pageNameOfAHelpFile_data()
{
    QTest::addColumn<QString>("helpFile");
    QTest::addColumn<QString>("page");
    QTest::newRow("Miravel.HLP") << "Miravel.HLP"
                                 << "Miravel.html";
    QTest::newRow("no extension") << "Miravel"
                                  << "Miravel.html";
    // Just the last extension goes: "kana.v2.hlp" is cut at its second dot.
    QTest::newRow("two dots") << "kana.v2.hlp"
                              << "kana.v2.html";
    QTest::newRow("Windows directory dropped") << "C:\\Program Files\\Miravel.HLP"
                                               << "Miravel.html";
    QTest::newRow("climbing out dropped") << "../../etc/passwd"
                                          << "passwd.html";
    QTest::newRow("dot dot") << ".."
                             << "";
    QTest::newRow("empty") << ""
                           << "";
}

void HelpFileTest::pageNameOfAHelpFile()
{
    QFETCH(QString, helpFile);
    QFETCH(QString, page);
    QCOMPARE(helpPageName(helpFile), page);
}

// "files" lists what the directory holds before the search; a name ending in "/" is made as a
// subdirectory.
void HelpFileTest::findsThePageInAnyCase_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("helpFile");
    QTest::addColumn<QString>("found"); // empty: not found
    QTest::newRow("lower-case page") << QStringList{"miravel.html"} << "Miravel.HLP"
                                     << "miravel.html";
    QTest::newRow("capitals asked") << QStringList{"Miravel.html"} << "MIRAVEL.hlp"
                                    << "Miravel.html";
    // The listing alone would meet MIRAVEL.HTML first, so this row depends on the exact name being
    // tried before it.
    QTest::newRow("exact case first")
        << QStringList{"MIRAVEL.HTML", "Miravel.html"} << "Miravel.HLP"
        << "Miravel.html";
    // The base name matches twice here, but neither .HLP nor .htm is the .html that is looked for.
    QTest::newRow("other pages ignored")
        << QStringList{"kana.html", "Miravel.HLP", "miravel.htm"} << "Miravel.HLP"
        << "";
    QTest::newRow("directory of that name ignored") << QStringList{"miravel.html/"} << "Miravel.HLP"
                                                    << "";
    QTest::newRow("empty directory") << QStringList{} << "Miravel.HLP"
                                     << "";
}

void HelpFileTest::findsThePageInAnyCase()
{
    QFETCH(QStringList, files);
    QFETCH(QString, helpFile);
    QFETCH(QString, found);
    QTemporaryDir dir;
    for (const QString &name : files) {
        if (name.endsWith('/')) {
            QVERIFY(QDir(dir.path()).mkdir(name.chopped(1)));
            continue;
        }
        // An empty file is enough, as the search looks at names and file types, not at contents.
        // It is closed when it goes out of scope.
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // An empty expectation is passed on unchanged, because dir.filePath("") would give the
    // directory itself.
    QCOMPARE(findHelpPage(dir.path(), helpFile), found.isEmpty() ? found : dir.filePath(found));
}

// No widgets are used, so a core application without a display will do.
QTEST_GUILESS_MAIN(HelpFileTest)
#include "help_file_test.moc"

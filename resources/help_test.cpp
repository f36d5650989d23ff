// Checks the help page as the help viewer reads it: it is well-formed and
// parses to text, its pictures load, its links find their targets, every
// section is listed in the contents, it names the menu's short-cut keys, and
// the copy beside the program matches the sources.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QXmlStreamReader>

namespace {
// The directories are joined to their paths at compile time, so the build has to define both
// macros as string literals.
const QString kSourceDir = QStringLiteral(MIRAVEL_SOURCE_DIR "/resources/help");
const QString kBuildDir = QStringLiteral(MIRAVEL_HELP_DIR);
const QString kPage = QStringLiteral("Miravel.html");

// A file that cannot be opened gives an empty array, just like an empty file, so callers have to
// test for emptiness themselves.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Every text fragment of the document, in order.
template <typename F> void forEachFragment(const QTextDocument &document, F f)
{
    // Blocks run in document order through the whole page, table cells included. An empty block
    // holds no fragments, so f is not called for it.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            f(block, it.fragment());
}

// Depth first: a table is appended before the tables nested in its cells. The recursion also
// enters frames that are not tables, since a table may sit inside one.
void collectTables(QTextFrame *frame, QList<QTextTable *> &tables)
{
    for (QTextFrame *child : frame->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child))
            tables.append(table);
        collectTables(child, tables);
    }
}

QString cellText(QTextTable *table, int row, int column)
{
    const QTextTableCell cell = table->cellAt(row, column);
    QTextCursor cursor = table->cellAt(row, column).firstCursorPosition();
    // The selection runs from the first to the last position of the cell. Several paragraphs in
    // one cell come back joined by U+2029, not by a newline.
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText();
}
} // namespace

// Qt Test calls initTestCase() once before the other slots and runs none of them when it fails, so
// each can rely on the page being loaded. A slot ending in _data fills the rows for the slot of
// the same name.
class HelpTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void isWellFormed();
    void parsesToText();
    void picturesLoad();
    void linksFindTargets();
    void contentsListEverySection();
    void shortcutKeys_data();
    void shortcutKeys();
    void copyBesideProgramIsCurrent_data();
    void copyBesideProgramIsCurrent();

private:
    // The page's raw bytes, for the XML reader; m_document holds the same page as the rich-text
    // parser understood it.
    QByteArray m_source;
    QTextDocument m_document;
};

void HelpTest::initTestCase()
{
    m_source = readFile(kSourceDir + QLatin1Char('/') + kPage);
    QVERIFY2(!m_source.isEmpty(), qPrintable(kSourceDir + QLatin1Char('/') + kPage));
    // The closing slash matters: without it a relative picture name would replace the last
    // directory of the path instead of being added to it.
    m_document.setBaseUrl(QUrl::fromLocalFile(kSourceDir + QLatin1Char('/')));
    m_document.setHtml(QString::fromUtf8(m_source));
}

void HelpTest::isWellFormed()
{
    QXmlStreamReader reader(m_source);
    QStringList open;
    // atEnd() also turns true on an error, so a malformed page ends the loop and is reported by
    // the check after it. A page cut short counts as an error too.
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            open.append(reader.name().toString());
    }
    QVERIFY2(!reader.hasError(),
             qPrintable(
                 QStringLiteral("line %1: %2").arg(reader.lineNumber()).arg(reader.errorString())));
    // Elements are added as they start and never taken off, so entry 0 is the root. value(0) gives
    // an empty string, not an assertion, when there is none.
    QCOMPARE(open.value(0), QStringLiteral("html"));
}

void HelpTest::parsesToText()
{
    const QString text = m_document.toPlainText();
    // A lower bound on the length, so that a page of which only the beginning was parsed does not
    // pass.
    QVERIFY(text.size() > 5000);
    QVERIFY(text.startsWith(QStringLiteral("Miravel Help")));
    QCOMPARE(m_document.metaInformation(QTextDocument::DocumentTitle),
             QStringLiteral("Miravel Help"));
    // Markup the rich-text parser did not understand would show up as text.
    QVERIFY2(!text.contains(QLatin1Char('<')) || text.contains(QStringLiteral("<<>>")),
             "stray markup in the text");
    // The check above lets "<" through when the page itself shows "<<>>". This one holds
    // regardless, because that text does not contain "/>".
    QVERIFY(!text.contains(QStringLiteral("/>")));
}

void HelpTest::picturesLoad()
{
    // A set, so a picture used several times on the page is checked once.
    QSet<QString> names;
    forEachFragment(m_document, [&](const QTextBlock &, const QTextFragment &fragment) {
        if (fragment.charFormat().isImageFormat())
            names.insert(fragment.charFormat().toImageFormat().name());
    });
    QVERIFY(names.contains(QStringLiteral("study-window.png")));
    QVERIFY(names.contains(QStringLiteral("toolbar.png")));
    for (const char *window : {"kana-table.png", "yoo-on-table.png", "about-window.png"})
        QVERIFY2(names.contains(QLatin1String(window)), window);
    for (const QString &name : names) {
        // Names must stay inside the help directory, or the page would lose its pictures when the
        // directory is copied elsewhere.
        QVERIFY2(QUrl(name).isRelative() && !name.contains(QStringLiteral("..")), qPrintable(name));
        const QImage image(kSourceDir + QLatin1Char('/') + name);
        QVERIFY2(!image.isNull(), qPrintable(name));
        // The viewer finds the picture the same way.
        const QVariant resource = m_document.resource(QTextDocument::ImageResource, QUrl(name));
        QVERIFY2(resource.isValid(), qPrintable(name));
    }
}

void HelpTest::linksFindTargets()
{
    QSet<QString> targets;
    QStringList links;
    // Targets and links are gathered in one complete pass before they are compared, because a link
    // in the contents points forward to a heading not yet reached.
    forEachFragment(m_document, [&](const QTextBlock &, const QTextFragment &fragment) {
        const QTextCharFormat format = fragment.charFormat();
        for (const QString &name : format.anchorNames())
            targets.insert(name);
        // An anchor that only carries a name has an empty address: it is a target, not a link.
        if (format.isAnchor() && !format.anchorHref().isEmpty())
            links.append(format.anchorHref());
    });
    // Keeps the loop below from passing on an empty list. The count is of fragments, so a link
    // with mixed formatting adds more than one.
    QVERIFY(links.size() >= 12);
    for (const QString &link : links) {
        QVERIFY2(link.startsWith(QLatin1Char('#')), qPrintable(link + " leaves the page"));
        // mid(1) drops the "#": a link to "#contents" needs the target "contents".
        QVERIFY2(targets.contains(link.mid(1)), qPrintable(link + " has no target"));
    }
}

void HelpTest::contentsListEverySection()
{
    // The contents: the links from the "contents" heading to the next section.
    QSet<QString> listed;
    QStringList sections;
    // The anchor name of the latest section heading passed; links count as contents entries only
    // while it is "contents".
    QString section;
    forEachFragment(m_document, [&](const QTextBlock &block, const QTextFragment &fragment) {
        const QTextCharFormat format = fragment.charFormat();
        // Only second-level headings that carry an anchor name begin a section.
        if (block.blockFormat().headingLevel() == 2 && !format.anchorNames().isEmpty()) {
            section = format.anchorNames().constFirst();
            sections.append(section);
        } else if (section == QLatin1String("contents") && format.isAnchor() &&
                   format.anchorHref().startsWith(QLatin1Char('#'))) {
            listed.insert(format.anchorHref().mid(1));
        }
    });
    // The contents must come first, which is also what allows mid(1) below to leave them out of
    // the comparison.
    QCOMPARE(sections.value(0), QStringLiteral("contents"));
    QVERIFY(sections.size() >= 12);
    for (const QString &name : sections.mid(1))
        QVERIFY2(listed.contains(name), qPrintable(name + " is not in the contents"));
}

void HelpTest::shortcutKeys_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("key");
    QTest::newRow("help topics") << "Help Topics"
                                 << "F1";
    QTest::newRow("base alphabet") << "Base Alphabet"
                                   << "F5";
    QTest::newRow("full alphabet") << "Full Alphabet"
                                   << "F6";
    QTest::newRow("yoo-on table") << "Yoo-On Table"
                                  << "F7";
    QTest::newRow("progress") << "Progress"
                              << "F8";
}

void HelpTest::shortcutKeys()
{
    QFETCH(QString, item);
    QFETCH(QString, key);
    // The menu table pairs each item with its key in one row.
    QList<QTextTable *> tables;
    collectTables(m_document.rootFrame(), tables);
    bool found = false;
    for (QTextTable *table : tables) {
        // Once a row matches, the condition stops this loop and keeps the remaining tables from
        // overwriting the result.
        for (int row = 0; row < table->rows() && !found; ++row) {
            QStringList cells;
            for (int column = 0; column < table->columns(); ++column)
                cells.append(cellText(table, row, column).trimmed());
            // Cells are compared whole, so "F1" is not satisfied by a cell reading "F10", and both
            // texts must be in the same row.
            found = cells.contains(item) && cells.contains(key);
        }
    }
    QVERIFY2(found, qPrintable(item + " with " + key));
}

void HelpTest::copyBesideProgramIsCurrent_data()
{
    QTest::addColumn<QString>("name");
    const QStringList names = QDir(kSourceDir).entryList(QDir::Files);
    // A missing directory lists as empty and would leave no rows to run; asking for the page
    // catches that.
    QVERIFY(names.contains(kPage));
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

// Rows come from the source directory, so a file found only beside the program is not looked at.
void HelpTest::copyBesideProgramIsCurrent()
{
    QFETCH(QString, name);
    const QByteArray source = readFile(kSourceDir + QLatin1Char('/') + name);
    const QByteArray copy = readFile(kBuildDir + QLatin1Char('/') + name);
    // readFile() gives an empty array on failure, so two unreadable files would otherwise have
    // equal hashes.
    QVERIFY(!source.isEmpty());
    QCOMPARE(QCryptographicHash::hash(copy, QCryptographicHash::Sha256).toHex(),
             QCryptographicHash::hash(source, QCryptographicHash::Sha256).toHex());
}

QTEST_MAIN(HelpTest)
#include "help_test.moc"

// Miravel installed with `cmake --install` into a prefix: the program, its
// packs, its help, the desktop entry, the icon at every size and the
// metainfo land in the standard places; the tree still works after it has
// been moved somewhere else as a whole, because the program finds its data
// from its own location.

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLibrary>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kInstallMs = 300000;
constexpr int kStartMs = 60000;

const char *const kAppId = "org.miravel.Miravel";

// The files of a tree, relative to its root, sorted.
QStringList filesUnder(const QString &root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
}

// The files the process has open, as absolute paths.
QStringList openFiles(qint64 pid)
{
    QStringList files;
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        files << QFile::symLinkTarget(fds.filePath(fd));
    return files;
}

} // namespace

class InstallTreeTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void treeHoldsEverythingInTheStandardPlaces();
    void desktopFilesValidateInTheTree();
    void movedTreeStartsAndFindsItsPacks();

private:
    QTemporaryDir m_root;
    QString m_prefix; // where the tree lies after the move
};

void InstallTreeTest::initTestCase()
{
    QVERIFY(m_root.isValid());
    const QString installed = m_root.filePath(QStringLiteral("installed"));
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(MIRAVEL_CMAKE),
                  {QStringLiteral("--install"), QStringLiteral(MIRAVEL_BINARY_DIR),
                   QStringLiteral("--prefix"), installed});
    QVERIFY(install.waitForFinished(kInstallMs));
    QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0,
             install.readAll().constData());

    // Moved as a whole: nothing may point back to where it was installed.
    m_prefix = m_root.filePath(QStringLiteral("moved/elsewhere"));
    QVERIFY(QDir().mkpath(m_root.filePath(QStringLiteral("moved"))));
    QVERIFY(QDir().rename(installed, m_prefix));
}

void InstallTreeTest::treeHoldsEverythingInTheStandardPlaces()
{
    const QStringList files = filesUnder(m_prefix);
    const QString id = QString::fromLatin1(kAppId);
    QStringList expected{
        QStringLiteral("bin/miravel"),
        QStringLiteral("share/applications/%1.desktop").arg(id),
        QStringLiteral("share/metainfo/%1.metainfo.xml").arg(id),
        QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(id),
        QStringLiteral("share/miravel/help/Miravel.html"),
    };
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        expected << QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(id);
    for (const char *pack :
         {"hiralib1", "hiralib2", "katalib1", "katalib2", "voice", "male", "female"})
        expected << QStringLiteral("share/miravel/packs/%1.pack").arg(QLatin1String(pack));
    for (const QString &file : std::as_const(expected))
        QVERIFY2(files.contains(file), qPrintable(file + " is missing from\n" + files.join('\n')));
    QVERIFY(QFileInfo(m_prefix + "/bin/miravel").isExecutable());

    // The sound output module, where the program looks for it from its own
    // place, loads from the moved tree.
    const QString module = QDir::cleanPath(m_prefix + QStringLiteral("/bin/") +
                                           QStringLiteral(MIRAVEL_MODULE_DIR_FROM_BIN) +
                                           QStringLiteral("/miravel_audio.so"));
    QVERIFY2(QFileInfo::exists(module),
             qPrintable(module + " is missing from\n" + files.join('\n')));
    QLibrary library(module);
    QVERIFY2(library.load(), qPrintable(library.errorString()));
    QVERIFY(library.resolve("miravel_create_sound_player"));
    QVERIFY(library.resolve("miravel_create_tones"));

    // The icons are the sizes their directories say.
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QImage icon(QStringLiteral("%1/share/icons/hicolor/%2x%2/apps/%3.png")
                              .arg(m_prefix)
                              .arg(size)
                              .arg(id));
        QCOMPARE(icon.size(), QSize(size, size));
        QVERIFY(icon.hasAlphaChannel());
    }
}

// The metainfo, the desktop entry it launches and the icon, checked together
// as a software centre reads them from the tree.
void InstallTreeTest::desktopFilesValidateInTheTree()
{
    const QString appstream = QStandardPaths::findExecutable(QStringLiteral("appstreamcli"));
    const QString desktop = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    QVERIFY2(!appstream.isEmpty() && !desktop.isEmpty(),
             "appstreamcli and desktop-file-validate are needed (scripts/setup-debian.sh)");
    for (const auto &[program, arguments] :
         {std::pair{appstream, QStringList{"validate-tree", "--no-net", m_prefix}},
          std::pair{desktop, QStringList{m_prefix + "/share/applications/" + QLatin1String(kAppId) +
                                         ".desktop"}}}) {
        QProcess check;
        check.setProcessChannelMode(QProcess::MergedChannels);
        check.start(program, arguments);
        QVERIFY(check.waitForFinished(kStartMs));
        QVERIFY2(check.exitCode() == 0, check.readAll().constData());
    }
}

// The installed program, started from the moved tree in a directory of its
// own, opens the font pack of the moved tree (the study window holds the
// font library of the kana it shows).
void InstallTreeTest::movedTreeStartsAndFindsItsPacks()
{
    QTemporaryDir runtimeDir;
    QTemporaryDir startDir;
    QTemporaryDir dataDir; // its progress record, not the user's
    QVERIFY(runtimeDir.isValid() && startDir.isValid() && dataDir.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataDir.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess miravel;
    miravel.setProcessEnvironment(environment);
    miravel.setWorkingDirectory(startDir.path());
    miravel.start(m_prefix + QStringLiteral("/bin/miravel"), {});
    QVERIFY(miravel.waitForStarted(kStartMs));

    const QString pack = QFileInfo(m_prefix + QStringLiteral("/share/miravel/packs/hiralib1.pack"))
                             .canonicalFilePath();
    QDeadlineTimer deadline(kStartMs);
    bool found = false;
    while (!found && !deadline.hasExpired() && miravel.state() == QProcess::Running) {
        found = openFiles(miravel.processId()).contains(pack);
        if (!found)
            miravel.waitForFinished(50);
    }
    const bool running = miravel.state() == QProcess::Running;
    miravel.kill();
    miravel.waitForFinished(kStartMs);
    QVERIFY2(running, miravel.readAllStandardError().constData());
    QVERIFY2(found, qPrintable(pack + " was not opened"));
}

QTEST_GUILESS_MAIN(InstallTreeTest)
#include "install_tree_test.moc"

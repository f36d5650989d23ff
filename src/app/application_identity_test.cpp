// What the desktop knows the program by: its desktop entry, named from the
// program so that a dock matches the windows to the entry.
#include "app/start_up.h"

#include <QApplication>
#include <QFile>
#include <QTest>

class ApplicationIdentityTest : public QObject
{
    Q_OBJECT

private slots:
    void desktopFileNameIsTheEntrysName();
};

void ApplicationIdentityTest::desktopFileNameIsTheEntrysName()
{
    QCOMPARE(QGuiApplication::desktopFileName(), QString());
    setUpApplication();
    const QString name = QGuiApplication::desktopFileName();
    QCOMPARE(name, QStringLiteral("org.miravel.Miravel"));
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Miravel"));
    // The entry installed under that name, and its icon named alike.
    QFile entry(QStringLiteral(MIRAVEL_DESKTOP_DIR "/%1.desktop").arg(name));
    QVERIFY2(entry.open(QIODevice::ReadOnly), qPrintable(entry.fileName()));
    const QByteArrayList lines = entry.readAll().split('\n');
    QVERIFY(lines.contains("Icon=" + name.toUtf8()));
}

QTEST_MAIN(ApplicationIdentityTest)
#include "application_identity_test.moc"

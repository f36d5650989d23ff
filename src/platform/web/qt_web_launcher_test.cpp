#include "platform/web/qt_web_launcher.h"

#include <QDesktopServices>
#include <QTest>

// The real launcher hands the address to the desktop services. A handler
// registered for a scheme of our own stands in for the browser, so the test
// starts no program.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

class QtWebLauncherTest : public QObject
{
    Q_OBJECT

private slots:
    void handsTheAddressToTheDesktop();
    void anInvalidAddressFails();
};

void QtWebLauncherTest::handsTheAddressToTheDesktop()
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("miravel-test"), &catcher, "open");
    QtWebLauncher launcher;
    const QUrl url(QStringLiteral("miravel-test://host/page?x=1"));
    QVERIFY(launcher.openUrl(url));
    QCOMPARE(catcher.urls, QList<QUrl>{url});
    QDesktopServices::unsetUrlHandler(QStringLiteral("miravel-test"));
}

void QtWebLauncherTest::anInvalidAddressFails()
{
    QtWebLauncher launcher;
    QVERIFY(!launcher.openUrl(QUrl()));
    QVERIFY(!launcher.openUrl(QUrl(QStringLiteral("http://exa mple.org:99999"))));
}

QTEST_MAIN(QtWebLauncherTest)
#include "qt_web_launcher_test.moc"

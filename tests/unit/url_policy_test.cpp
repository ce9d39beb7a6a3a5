// Links that come with the shop's data: which ones the system's browser may
// open, and that the opener hands over exactly those and logs the others
// without their query.
#include "core/url_policy.h"
#include "ui/controls/url_opener.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QList>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

using namespace shop;

namespace {

const QUrl kSite(QStringLiteral("http://127.0.0.1:8765"));

// Stands in for the system's browser: QDesktopServices hands it the addresses
// of the schemes it is registered for, so no test opens a real browser.
class Browser : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

const QStringList kSchemes{QStringLiteral("https"),      QStringLiteral("http"), QStringLiteral("javascript"),
                           QStringLiteral("file"),       QStringLiteral("data"), QStringLiteral("mailto"),
                           QStringLiteral("ftp")};

} // namespace

class UrlPolicyTest : public QObject {
    Q_OBJECT

    Browser browser;

private slots:
    void init()
    {
        browser.opened.clear();
        for (const QString &scheme : kSchemes)
            QDesktopServices::setUrlHandler(scheme, &browser, "open");
    }

    void cleanup()
    {
        for (const QString &scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    void policy_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("allowed");
        const QString site = kSite.toString();
        QTest::newRow("https anywhere") << "https://shop.example/c/tea" << site << true;
        QTest::newRow("https on another port") << "https://shop.example:8443/x" << site << true;
        QTest::newRow("https in capitals") << "HTTPS://Shop.Example/x" << site << true;
        QTest::newRow("https with user info is still https")
            << "https://127.0.0.1:8765@evil.example/" << site << true;
        QTest::newRow("http to the site") << "http://127.0.0.1:8765/c/tea?utm=1" << site << true;
        QTest::newRow("http to the site's root") << "http://127.0.0.1:8765" << site << true;
        QTest::newRow("http to the site on another port") << "http://127.0.0.1:8766/c/tea" << site << false;
        QTest::newRow("http to the site's host on the default port") << "http://127.0.0.1/c/tea" << site << false;
        QTest::newRow("http to another name of the host") << "http://localhost:8765/" << site << false;
        QTest::newRow("http elsewhere") << "http://shop.example/" << site << false;
        QTest::newRow("http with the site as user info") << "http://127.0.0.1:8765@evil.example/" << site << false;
        QTest::newRow("plain http to an https site") << "http://shop.example/x" << "https://shop.example" << false;
        QTest::newRow("https site, https link") << "https://shop.example/x" << "https://shop.example" << true;
        QTest::newRow("http site on IPv6") << "http://[::1]:8765/x" << "http://[::1]:8765" << true;
        QTest::newRow("javascript") << "javascript:alert(1)" << site << false;
        QTest::newRow("file") << "file:///etc/passwd" << site << false;
        QTest::newRow("data") << "data:text/html,<b>hi</b>" << site << false;
        QTest::newRow("mailto") << "mailto:shop@example.com" << site << false;
        QTest::newRow("ftp") << "ftp://shop.example/file" << site << false;
        QTest::newRow("empty") << "" << site << false;
        QTest::newRow("relative path") << "/c/tea" << site << false;
        QTest::newRow("scheme-relative") << "//evil.example/x" << site << false;
        QTest::newRow("https without a host") << "https:///path" << site << false;
        QTest::newRow("no site configured") << "http://127.0.0.1:8765/" << "" << false;
    }

    void policy()
    {
        QFETCH(QString, address);
        QFETCH(QString, site);
        QFETCH(bool, allowed);
        QCOMPARE(mayOpenExternally(QUrl(address), QUrl(site)), allowed);
    }

    // What a record keeps of a picture's address: web addresses only, the
    // site's origin being checked where the picture loads.
    void webAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("kept");
        QTest::newRow("https") << "https://cdn.example/p/1.jpg" << true;
        QTest::newRow("http elsewhere") << "http://cdn.example/p/1.jpg" << true;
        QTest::newRow("a local file") << "file:///home/shopper/.ssh/id_rsa" << false;
        QTest::newRow("a bare path") << "/etc/passwd" << false;
        QTest::newRow("a relative name") << "photo.jpg" << false;
        QTest::newRow("the program's own resources") << "qrc:/qt/qml/Shop/App/Main.qml" << false;
        QTest::newRow("data") << "data:image/png;base64,iVBORw0KGgo=" << false;
        QTest::newRow("an image provider") << "image://theme/x" << false;
        QTest::newRow("ftp") << "ftp://cdn.example/p.jpg" << false;
        QTest::newRow("https without a host") << "https:///p.jpg" << false;
        QTest::newRow("empty") << "" << false;
    }
    void webAddress()
    {
        QFETCH(QString, address);
        QFETCH(bool, kept);
        QCOMPARE(isWebAddress(QUrl(address)), kept);
    }

    void openerHandsOverOnlyAllowedLinks_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://shop.example/c/tea" << true;
        QTest::newRow("spaces around") << "  https://shop.example/c/tea \n" << true;
        QTest::newRow("the site over http") << "http://127.0.0.1:8765/oferta" << true;
        QTest::newRow("http elsewhere") << "http://evil.example/" << false;
        QTest::newRow("javascript") << "javascript:alert(document.cookie)" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("mailto") << "mailto:shop@example.com" << false;
    }

    void openerHandsOverOnlyAllowedLinks()
    {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        const UrlOpener opener(kSite);
        if (!opened)
            QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^link not opened: ")));
        QCOMPARE(opener.open(address), opened);
        if (opened)
            QCOMPARE(browser.opened, QList<QUrl>{QUrl(address.trimmed())});
        else
            QVERIFY(browser.opened.isEmpty());
    }

    void refusedLinkIsLoggedWithoutItsQuery()
    {
        const UrlOpener opener(kSite);
        QTest::ignoreMessage(QtInfoMsg, "link not opened: http://evil.example/pay");
        QVERIFY(!opener.open(QStringLiteral("http://user:secret@evil.example/pay?token=abc#card")));
        QVERIFY(browser.opened.isEmpty());
    }

    void loggableUrl_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("logged");
        QTest::newRow("query and fragment go") << "https://shop.example/pay?token=abc#x" << "https://shop.example/pay";
        QTest::newRow("user info goes") << "http://me:secret@shop.example:8080/a" << "http://shop.example:8080/a";
        QTest::newRow("a script's query goes") << "javascript:fetch('x')?t=1" << "javascript:fetch('x')";
        QTest::newRow("a long path is cut")
            << "https://shop.example/" + QString(200, QLatin1Char('a'))
            << "https://shop.example/" + QString(99, QLatin1Char('a')) + QChar(0x2026);
    }

    void loggableUrl()
    {
        QFETCH(QString, address);
        QFETCH(QString, logged);
        QCOMPARE(shop::loggableUrl(QUrl(address)), logged);
    }
};

QTEST_MAIN(UrlPolicyTest)
#include "url_policy_test.moc"

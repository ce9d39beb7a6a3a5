// Links from outside mapped onto the client's routes: what each kind of link
// opens, every way a link is refused, and that slugs and search texts from a
// link come out as one percent-encoded segment or value.
#include "router/deep_link.h"
#include "router/route_table.h"

#include <QTest>

using namespace shop;

namespace {
// Most rows map against this site: https, lower-case host, no port and no trailing slash. Rows
// that vary the case or spell out port 443 must still match it, so its form matters to what they
// prove.
const QString kSite = QStringLiteral("https://shop.example.ru");
// A plain http site with an explicit port. Its one accepted row repeats host and port exactly, and
// its refused rows change one of the two, showing that http passes just for the configured
// loopback address.
const QString kLoopbackSite = QStringLiteral("http://127.0.0.1:8765");
} // namespace

// Each test is a table of links run through mapDeepLink, which takes the link and the site as
// plain strings. No row depends on another, so rows can be added or reordered freely.
class DeepLinkTest : public QObject {
    Q_OBJECT
private slots:
    void opensTheMatchingRoute_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("route");
        const QString s = kSite;
        QTest::newRow("product") << s << "https://shop.example.ru/p/krossovki-run" << "/p/krossovki-run";
        QTest::newRow("category") << s << "https://shop.example.ru/c/obuv" << "/c/obuv";
        QTest::newRow("search") << s << "https://shop.example.ru/search?q=%D0%BA%D0%B5%D0%B4%D1%8B"
                                << "/search?q=%D0%BA%D0%B5%D0%B4%D1%8B";
        // In a query value "+" means a space and comes out as %20. In a path segment it stays a
        // literal plus, as the slug table below expects.
        QTest::newRow("search, plus is a space") << s << "https://shop.example.ru/search?q=red+shoes"
                                                 << "/search?q=red%20shoes";
        // The search route is rebuilt from q alone, so a sort order or a next path in the link
        // cannot travel into the client's route.
        QTest::newRow("search keeps only q") << s << "https://shop.example.ru/search?sort=new&q=x&next=/checkout"
                                             << "/search?q=x";
        QTest::newRow("search without q") << s << "https://shop.example.ru/search?utm_source=mail" << "/search";
        QTest::newRow("order") << s << "https://shop.example.ru/orders/123" << "/orders/123";
        QTest::newRow("order drops placed") << s << "https://shop.example.ru/orders/123?placed=1" << "/orders/123";
        // A lone numeric segment is the short form of an order link: 77 becomes /orders/77.
        QTest::newRow("short order form") << s << "https://shop.example.ru/77" << "/orders/77";
        // A link with the right site but an unusable order number is accepted and lands on the
        // home route; it is not refused. Zero, in the next row, is numeric but counts as unusable
        // too.
        QTest::newRow("order that is not a number opens the home") << s << "https://shop.example.ru/orders/abc"
                                                                   << "/home";
        QTest::newRow("order zero opens the home") << s << "https://shop.example.ru/orders/0" << "/home";
        QTest::newRow("cart") << s << "https://shop.example.ru/cart" << "/cart";
        QTest::newRow("orders list") << s << "https://shop.example.ru/orders" << "/orders";
        QTest::newRow("sign-in page loses next") << s << "https://shop.example.ru/login?next=https://evil.example"
                                                 << "/login";
        QTest::newRow("trailing slash") << s << "https://shop.example.ru/cart/" << "/cart";
        QTest::newRow("site root") << s << "https://shop.example.ru" << "/home";
        QTest::newRow("site root with slash") << s << "https://shop.example.ru/" << "/home";
        QTest::newRow("splash path is the home") << s << "https://shop.example.ru/?x=1" << "/home";
        // Being on the right site is enough to be accepted. Paths without a client route, like
        // this one and the API path below, fall back to /home, so the shopper sees no error.
        QTest::newRow("unknown page of the site") << s << "https://shop.example.ru/about/team" << "/home";
        QTest::newRow("api path is no page") << s << "https://shop.example.ru/api/v1/cart" << "/home";
        QTest::newRow("fragment ignored") << s << "https://shop.example.ru/p/x#reviews" << "/p/x";
        // Scheme and host are matched without regard to case.
        QTest::newRow("host in capitals") << s << "HTTPS://Shop.Example.RU/p/x" << "/p/x";
        QTest::newRow("explicit default port") << s << "https://shop.example.ru:443/cart" << "/cart";
        QTest::newRow("loopback site") << kLoopbackSite << "http://127.0.0.1:8765/p/x" << "/p/x";

        // After the app scheme's two slashes the first route segment stands where a URL keeps its
        // host. The mapper has to put it back in front of the path: "p" plus "/krossovki-run"
        // gives /p/krossovki-run.
        QTest::newRow("app scheme, segment as host") << s << "ru.magazin.shop://p/krossovki-run"
                                                     << "/p/krossovki-run";
        QTest::newRow("app scheme, path only") << s << "ru.magazin.shop:/cart" << "/cart";
        // Three slashes leave the host empty, so the whole route is in the path and nothing is put
        // in front of it.
        QTest::newRow("app scheme, empty host") << s << "ru.magazin.shop:///c/obuv" << "/c/obuv";
        QTest::newRow("app scheme, search") << s << "ru.magazin.shop://search?q=x" << "/search?q=x";
        QTest::newRow("app scheme, short order") << s << "ru.magazin.shop://42" << "/orders/42";
        QTest::newRow("app scheme, nothing") << s << "ru.magazin.shop:" << "/home";
        // The word in the host position is matched in lower case, so "Cart" opens /cart.
        QTest::newRow("app scheme in capitals") << s << "RU.MAGAZIN.SHOP://Cart" << "/cart";
    }
    void opensTheMatchingRoute()
    {
        QFETCH(QString, site);
        QFETCH(QString, link);
        QFETCH(QString, route);
        const DeepLink mapped = mapDeepLink(link, site);
        QCOMPARE(mapped.route, route);
        QVERIFY(mapped.accepted());
        QVERIFY(mapped.refusal.isEmpty());
        // The route must also be known to the client's own route table. A route changed there but
        // not in the mapper fails here, even if the expected text still matches.
        QVERIFY(!matchLocation(mapped.route).isError());
    }

    // A slug from a link reaches the screen as exactly the text the link
    // encoded, as one segment: nothing in it can add a segment or a query.
    void slugsStayOneSegment_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("slug");
        QTest::newRow("space") << "ru.magazin.shop://p/red%20shoes" << "/p/red%20shoes" << "red shoes";
        // %3F decodes to "?" and has to be encoded again on the way out. Written raw, the route
        // would read as slug "a" with a query placed=1.
        QTest::newRow("question mark") << "ru.magazin.shop://p/a%3Fplaced%3D1" << "/p/a%3Fplaced%3D1" << "a?placed=1";
        QTest::newRow("hash") << "https://shop.example.ru/p/a%23b" << "/p/a%23b" << "a#b";
        // The segment is decoded once, giving "100%", and encoded once. A raw "%" in the route
        // would be the start of a broken escape.
        QTest::newRow("percent") << "https://shop.example.ru/p/100%25" << "/p/100%25" << "100%";
        QTest::newRow("plus stays a plus") << "https://shop.example.ru/c/a+b" << "/c/a%2Bb" << "a+b";
        // Raw Cyrillic and its encoded form in the next row must give the same route: five
        // letters, two UTF-8 bytes each, ten escapes.
        QTest::newRow("cyrillic") << "https://shop.example.ru/c/обувь" << "/c/%D0%BE%D0%B1%D1%83%D0%B2%D1%8C"
                                  << "обувь";
        QTest::newRow("encoded cyrillic") << "https://shop.example.ru/c/%D0%BE%D0%B1%D1%83%D0%B2%D1%8C"
                                          << "/c/%D0%BE%D0%B1%D1%83%D0%B2%D1%8C" << "обувь";
        QTest::newRow("ampersand and quote") << "https://shop.example.ru/p/a&b'c" << "/p/a%26b%27c" << "a&b'c";
    }
    void slugsStayOneSegment()
    {
        QFETCH(QString, link);
        QFETCH(QString, route);
        QFETCH(QString, slug);
        const DeepLink mapped = mapDeepLink(link, kSite);
        QCOMPARE(mapped.route, route);
        // Matching the route again closes the circle: link text, decoded slug, encoded route, and
        // back to the slug the screen receives.
        const RouteMatch match = matchLocation(mapped.route);
        QCOMPARE(match.params.value(QStringLiteral("slug")).toString(), slug);
    }

    void refused_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("foreign"); // else: broken
        const QString s = kSite;
        QTest::newRow("another host") << s << "https://evil.example/p/x" << true;
        QTest::newRow("a subdomain") << s << "https://m.shop.example.ru/p/x" << true;
        // The host must be compared whole. A check that it merely starts with the site's name
        // would let this one through.
        QTest::newRow("the host as a prefix") << s << "https://shop.example.ru.evil.example/p/x" << true;
        // Everything before "@" is user info, so the real host here is the part after it. The next
        // row shows that user info is refused even when the host is the right one.
        QTest::newRow("user info") << s << "https://shop.example.ru@evil.example/p/x" << true;
        QTest::newRow("user info naming the site") << s << "https://user@shop.example.ru/p/x" << true;
        QTest::newRow("plain http to the https site") << s << "http://shop.example.ru/p/x" << true;
        // The port equals the loopback site's, so the host alone decides this row; two rows down
        // the host matches and the port decides.
        QTest::newRow("http to a non-loopback host") << kLoopbackSite << "http://192.168.1.5:8765/p/x" << true;
        QTest::newRow("another port") << s << "https://shop.example.ru:8443/p/x" << true;
        QTest::newRow("loopback on another port") << kLoopbackSite << "http://127.0.0.1:9999/p/x" << true;
        QTest::newRow("another scheme") << s << "ftp://shop.example.ru/p/x" << true;
        QTest::newRow("javascript") << s << "javascript:alert(1)" << true;
        QTest::newRow("file") << s << "file:///etc/passwd" << true;
        // With no scheme there is no shop to compare with, so such links count as broken, not as
        // foreign.
        QTest::newRow("scheme-relative") << s << "//shop.example.ru/p/x" << false;
        QTest::newRow("a bare path") << s << "/p/x" << false;
        QTest::newRow("a word") << s << "krossovki" << false;
        QTest::newRow("empty") << s << "" << false;
        // A single slash leaves the host empty. That is reported as foreign, unlike the unreadable
        // port in the next row, which makes the link broken.
        QTest::newRow("https without host") << s << "https:/p/x" << true;
        QTest::newRow("port that is not a number") << s << "https://shop.example.ru:44x/p/x" << false;
        QTest::newRow("empty segment") << s << "https://shop.example.ru/p//x" << false;
        // Dot segments are refused, not resolved; resolving this one would quietly open /cart. The
        // encoded form below shows that the check must see the decoded segment.
        QTest::newRow("dot dot") << s << "https://shop.example.ru/p/../cart" << false;
        QTest::newRow("encoded dot dot") << s << "https://shop.example.ru/p/%2E%2E" << false;
        QTest::newRow("single dot") << s << "https://shop.example.ru/./cart" << false;
        // Decoding would give "a/b", which is two segments, so an encoded separator is refused
        // instead of being escaped again like "?" or "#".
        QTest::newRow("encoded slash") << s << "https://shop.example.ru/p/a%2Fb" << false;
        QTest::newRow("encoded backslash") << s << "https://shop.example.ru/p/a%5Cb" << false;
        // The doubled backslash is C++ escaping; the link holds one. URL parsers disagree on
        // whether it ends the host, so the link is refused as broken.
        QTest::newRow("backslash") << s << "https://shop.example.ru\\@evil.example/p/x" << false;
        QTest::newRow("bad percent") << s << "https://shop.example.ru/p/a%zz" << false;
        QTest::newRow("cut-off percent") << s << "https://shop.example.ru/p/a%2" << false;
        // The bytes FF and FE cannot occur in UTF-8, so the escapes are well formed but the text
        // they encode is not.
        QTest::newRow("not utf-8") << s << "https://shop.example.ru/p/%FF%FE" << false;
        QTest::newRow("encoded control character") << s << "https://shop.example.ru/p/a%0Ab" << false;
        // The search text is held to the same rule as path segments: no control characters once
        // decoded.
        QTest::newRow("control character in the search") << s << "https://shop.example.ru/search?q=a%00b" << false;
        QTest::newRow("bad percent in the query") << s << "https://shop.example.ru/search?q=%G1" << false;
        QTest::newRow("space") << s << "https://shop.example.ru/p/a b" << false;
        QTest::newRow("newline") << s << "https://shop.example.ru/p/a\nb" << false;
        // The 26 characters before the filler make this link 3026 characters long. It shows that a
        // length limit exists, not where it lies.
        QTest::newRow("too long") << s << "https://shop.example.ru/p/" + QString(3000, u'a') << false;
        // A dotted name cannot be a route segment. Under the app's own scheme this counts as
        // broken, since the scheme is already the shop's.
        QTest::newRow("app scheme, dotted host") << s << "ru.magazin.shop://evil.example/p/x" << false;
        QTest::newRow("app scheme, user info") << s << "ru.magazin.shop://a@p/x" << false;
        // Without a slash after the colon the path is relative and is refused, while the accepted
        // table has the same word with one slash.
        QTest::newRow("app scheme, relative path") << s << "ru.magazin.shop:cart" << false;
        QTest::newRow("app scheme, dot dot") << s << "ru.magazin.shop://p/.." << false;
        QTest::newRow("lookalike scheme") << s << "ru.magazin.shopx://p/x" << true;
    }
    void refused()
    {
        QFETCH(QString, site);
        QFETCH(QString, link);
        QFETCH(bool, foreign);
        const DeepLink mapped = mapDeepLink(link, site);
        // A refused link must carry no route at all, so a caller that looks at the route alone
        // cannot open it by mistake.
        QVERIFY2(mapped.route.isEmpty(), qPrintable(mapped.route));
        QVERIFY(!mapped.accepted());
        const QString expected = foreign ? QStringLiteral("Эта ссылка ведёт не в наш магазин, приложение её не открывает.")
                                         : QStringLiteral("Ссылка повреждена, открыть её нельзя.");
        QCOMPARE(mapped.refusal, expected);
    }
};

QTEST_APPLESS_MAIN(DeepLinkTest)
#include "deep_link_test.moc"

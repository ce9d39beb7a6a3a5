// The router: route matching and parameters, the global redirect and its
// limit, the start through the splash, and the page stacks of the shell.
#include "router/redirect.h"
#include "router/route_table.h"
#include "router/router.h"
#include "router/routes.h"
#include "router/screen_urls.h"

#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlListReference>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <set>

// Statically linked QML modules have to be named here so that their plugins are linked in and
// registered. Without this the inline QML below could not import Shop.Router.
Q_IMPORT_QML_PLUGIN(Shop_RouterPlugin)
Q_IMPORT_QML_PLUGIN(Shop_UiPlugin)

using namespace shop;

// Lets these types travel through QVariant, which addColumn() and QFETCH use. The declarations
// must stand at global scope and before the first test that has such a column.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(shop::SessionPhase)

// Found by argument-dependent lookup, so that a failed comparison prints both sides.
char *toString(const std::optional<QString> &value)
{
    // Qt Test frees the result with delete[], so it has to be a fresh qstrdup() copy. The quotes
    // tell an empty string from no value. The function stays in the global namespace because
    // QString, the optional's argument, lives there; that is how the lookup finds it.
    return qstrdup(value ? qPrintable(QLatin1Char('"') + *value + QLatin1Char('"')) : "none");
}

namespace {

// Joins the route names from the bottom of the stack to the top, such as "product,category". An
// empty stack gives an empty string, which the tables use for "no pages".
QString names(const std::vector<Page> &pages)
{
    QStringList out;
    for (const Page &page : pages)
        out << page.route.name;
    return out.join(QLatin1Char(','));
}

// Wraps `target` in `depth` sign-in locations, each leading to the next through
// its "next" parameter: every level costs one redirect for a signed-in shopper.
QString nestedSignIn(const QString &target, int depth)
{
    // Each level encodes the whole location built so far, so inner escapes are escaped again. For
    // "/42" and depth 2: first "/login?next=%2F42", then
    // "/register?next=%2Flogin%3Fnext%3D%252F42". Each redirect must therefore decode exactly one
    // level.
    QString location = target;
    for (int i = 0; i < depth; ++i) {
        const QString page = i % 2 ? QStringLiteral("/register") : QStringLiteral("/login");
        location = page + QStringLiteral("?next=") + QString::fromUtf8(QUrl::toPercentEncoding(location));
    }
    return location;
}

// A router whose session is already known, standing on its start route.
std::unique_ptr<Router> readyRouter(SessionPhase phase = SessionPhase::Guest,
                                    const QString &start = QStringLiteral("/home"))
{
    // A new router waits on the splash, and setting the phase is what moves it to the start route.
    // Tests that use this helper therefore begin after that first move, and a spy attached later
    // does not count it.
    auto router = std::make_unique<Router>(start);
    router->setSessionPhase(phase);
    return router;
}

// Runs a script of operations separated by ";": "go L", "push L",
// "replace L", "pop", "switch N".
void run(Router &router, const QString &script)
{
    // Empty parts are skipped, so an empty script does nothing; the tables use that for "just the
    // start".
    for (const QString &step : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString op = step.trimmed().section(QLatin1Char(' '), 0, 0);
        // Takes everything after the first space, so the location reaches the router as written.
        // For "pop" there is no argument and the string is empty.
        const QString arg = step.trimmed().section(QLatin1Char(' '), 1);
        if (op == QLatin1String("go"))
            router.go(arg);
        else if (op == QLatin1String("push"))
            router.push(arg);
        else if (op == QLatin1String("replace"))
            router.replace(arg);
        else if (op == QLatin1String("pop"))
            router.pop();
        else if (op == QLatin1String("switch"))
            router.switchBranch(arg.toInt());
        else
            QTest::qFail(qPrintable(QStringLiteral("unknown step ") + step), __FILE__, __LINE__);
    }
}

// Turns one stackChanged signal into text such as "top push 1" or "0 pop 1": the stack, the
// operation, and how many pages at the bottom of that stack stay untouched.
QString describe(int stack, Router::StackOperation op, int keep)
{
    // Indexed by the value of StackOperation, so the words must stay in the order of that enum. A
    // new operation needs a word here too, or the lookup reads past the end.
    static const char *ops[] = {"push", "pop", "replace"};
    const QString where = stack == Router::TopLevelStack ? QStringLiteral("top") : QString::number(stack);
    return QStringLiteral("%1 %2 %3").arg(where, QLatin1String(ops[op])).arg(keep);
}

} // namespace

// Works on the router and its free functions without a window. Most tests come in pairs: the
// function ending in _data fills a table, and Qt Test runs the other one once for each row.
class RouterTest : public QObject {
    Q_OBJECT

private slots:
    // In this table branch is the tab's index, or -1 for a page outside the tabs, and params is
    // compared as a whole map, so an extra key fails a row just as a missing one does.
    void matching_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("branch");
        QTest::addColumn<QVariantMap>("params");

        const QVariantMap none;
        // Both keys are present for every order page, even when the address gives no usable id or
        // no placed flag.
        auto order = [](qint64 id, bool placed) {
            return QVariantMap{{"id", id}, {"placed", placed}};
        };
        QTest::newRow("splash") << "/" << "splash" << -1 << none;
        QTest::newRow("login without next") << "/login" << "login" << -1 << none;
        // The value is percent-decoded once, and it is already a path when the screen receives it.
        QTest::newRow("login next decoded") << "/login?next=%2Fcheckout" << "login" << -1
                                            << QVariantMap{{"next", "/checkout"}};
        // The query has to be split before its values are decoded. Decoding first would expose the
        // inner "?placed=1" and mix it with the outer query.
        QTest::newRow("register next with its own query")
            << "/register?next=%2Forders%2F5%3Fplaced%3D1" << "register" << -1
            << QVariantMap{{"next", "/orders/5?placed=1"}};
        QTest::newRow("category slug") << "/c/smartphones" << "category" << -1
                                       << QVariantMap{{"slug", "smartphones"}};
        // Neither letter case nor punctuation in a slug is normalised, since the slug is handed on
        // as the key of the product.
        QTest::newRow("product slug kept as written") << "/p/Chai-Zelenyi_2" << "product" << -1
                                                      << QVariantMap{{"slug", "Chai-Zelenyi_2"}};
        QTest::newRow("product slug percent-decoded") << "/p/%D1%87%D0%B0%D0%B9" << "product" << -1
                                                      << QVariantMap{{"slug", "чай"}};
        // In a query a plus stands for a space, as in submitted forms. A real plus has to arrive
        // as %2B, which is what Routes::search() writes.
        QTest::newRow("search q decoded, plus is a space")
            << "/search?q=%D1%87%D0%B0%D0%B9+%D0%B7%D0%B5%D0%BB%D1%91%D0%BD%D1%8B%D0%B9" << "search" << -1
            << QVariantMap{{"q", "чай зелёный"}};
        QTest::newRow("search without q") << "/search" << "search" << -1 << none;
        // An empty q is kept as an empty string, while a missing q leaves the key out; the two
        // cases stay distinguishable to the screen.
        QTest::newRow("search with empty q") << "/search?q=" << "search" << -1 << QVariantMap{{"q", ""}};
        QTest::newRow("search repeated q: last wins") << "/search?q=a&q=b" << "search" << -1
                                                      << QVariantMap{{"q", "b"}};
        // %26 and %3D are "&" and "=". Decoded after the split they are plain text of the value
        // and start no new key.
        QTest::newRow("search q beside other keys") << "/search?from=home&q=%26%3D" << "search" << -1
                                                    << QVariantMap{{"q", "&="}};
        QTest::newRow("order id") << "/orders/42" << "order" << -1 << order(42, false);
        // An id that is not a number still matches the order route, with id 0 in place of an error
        // page. The same holds for the twenty-digit number below, which does not fit in 64 bits.
        QTest::newRow("order id letters") << "/orders/abc" << "order" << -1 << order(0, false);
        QTest::newRow("order id mixed") << "/orders/12a" << "order" << -1 << order(0, false);
        QTest::newRow("order id too large") << "/orders/99999999999999999999" << "order" << -1 << order(0, false);
        QTest::newRow("placed 1") << "/orders/7?placed=1" << "order" << -1 << order(7, true);
        // Just the exact value 1 counts as placed; "true" and a bare key both give false.
        QTest::newRow("placed true") << "/orders/7?placed=true" << "order" << -1 << order(7, false);
        QTest::newRow("placed empty") << "/orders/7?placed" << "order" << -1 << order(7, false);
        QTest::newRow("orders list") << "/orders" << "orders" << -1 << none;
        QTest::newRow("checkout fragment ignored") << "/checkout#top" << "checkout" << -1 << none;
        QTest::newRow("settings") << "/settings" << "settings" << -1 << none;
        QTest::newRow("home tab") << "/home" << "home" << 0 << none;
        QTest::newRow("catalog tab") << "/catalog" << "catalog" << 1 << none;
        QTest::newRow("favorites tab") << "/favorites" << "favorites" << 2 << none;
        QTest::newRow("cart tab") << "/cart" << "cart" << 3 << none;
        QTest::newRow("profile tab, query ignored") << "/profile?tab=x" << "profile" << 4 << none;
        QTest::newRow("unknown path") << "/nowhere" << "error" << -1 << none;
        // A trailing slash makes one more, empty segment, and an empty segment matches nothing.
        // The next row shows the same for a missing id.
        QTest::newRow("trailing slash") << "/cart/" << "error" << -1 << none;
        QTest::newRow("empty id segment") << "/orders/" << "error" << -1 << none;
        QTest::newRow("too many segments") << "/p/a/b" << "error" << -1 << none;
        QTest::newRow("no leading slash") << "cart" << "error" << -1 << none;
        QTest::newRow("empty location") << "" << "error" << -1 << none;
        QTest::newRow("case matters") << "/Cart" << "error" << -1 << none;
        // The matcher does not know the short form. "/123" becomes "/orders/123" in the redirect,
        // which runs before matching.
        QTest::newRow("short order form is not a route") << "/123" << "error" << -1 << none;
    }
    void matching()
    {
        QFETCH(QString, location);
        QFETCH(QString, name);
        QFETCH(int, branch);
        QFETCH(QVariantMap, params);

        const RouteMatch match = matchLocation(location);
        QCOMPARE(match.name, name);
        QCOMPARE(match.branch, branch);
        // The kind must follow from the branch: a tab has an index from 0 up, everything else has
        // -1. Code that tests either one has to get the same answer.
        QCOMPARE(match.kind, branch >= 0 ? RouteKind::Tab : RouteKind::TopLevel);
        QCOMPARE(match.params, params);
        // The match keeps the location as it was asked for, with query and fragment, even for the
        // error page, which shows it to the shopper.
        QCOMPARE(match.location, location);
    }

    // Both columns are computed while the table is built, so the test body is a plain comparison
    // of strings.
    void routesBuild_data()
    {
        QTest::addColumn<QString>("built");
        QTest::addColumn<QString>("expected");
        QTest::newRow("product") << Routes::product("kettle-glass") << "/p/kettle-glass";
        // An unescaped slash would split the slug into two segments, and "/p/a/b" matches no
        // route.
        QTest::newRow("slash stays in its segment") << Routes::product("a/b") << "/p/a%2Fb";
        QTest::newRow("category in Cyrillic") << Routes::category("кофе") << "/c/%D0%BA%D0%BE%D1%84%D0%B5";
        QTest::newRow("search") << Routes::search("чай") << "/search?q=%D1%87%D0%B0%D0%B9";
        // The space is written as %20 here although the matcher also accepts a plus. The plus must
        // be escaped, or it would be read back as a space.
        QTest::newRow("search: a space is %20, a plus is %2B") << Routes::search("a b+c") << "/search?q=a%20b%2Bc";
        // No "?q=" is left behind for an empty text, so the screen gets no q key at all.
        QTest::newRow("search without a query") << Routes::search("") << "/search";
        QTest::newRow("login") << Routes::login("/checkout") << "/login?next=%2Fcheckout";
        QTest::newRow("login without next") << Routes::login() << "/login";
        QTest::newRow("registration") << Routes::registration("/orders") << "/register?next=%2Forders";
        QTest::newRow("order") << Routes::order(42) << "/orders/42";
        QTest::newRow("placed order") << Routes::order(42, true) << "/orders/42?placed=1";
        QTest::newRow("orders") << Routes::orders() << "/orders";
        QTest::newRow("checkout") << Routes::checkout() << "/checkout";
        QTest::newRow("addresses") << Routes::addresses() << "/addresses";
        QTest::newRow("chat") << Routes::chat() << "/chat";
        QTest::newRow("notifications") << Routes::notifications() << "/notifications";
        QTest::newRow("settings") << Routes::settings() << "/settings";
        // Ties each named tab builder to its index in the shell, so swapping two tabs in the route
        // table without changing the builders fails here.
        QTest::newRow("home tab") << Routes::home() << branchPath(0);
        QTest::newRow("catalog tab") << Routes::catalog() << branchPath(1);
        QTest::newRow("favourites tab") << Routes::favorites() << branchPath(2);
        QTest::newRow("cart tab") << Routes::cart() << branchPath(3);
        QTest::newRow("profile tab") << Routes::profile() << branchPath(4);
    }
    void routesBuild()
    {
        QFETCH(QString, built);
        QFETCH(QString, expected);
        QCOMPARE(built, expected);
    }

    // What a builder encodes, the matcher gives back exactly, however hostile
    // the text.
    void routesRoundTrip_data()
    {
        // Each row holds a built location and what matching it must return. The text goes through
        // both directions, so an encoder and a decoder that disagree on a single character are
        // caught.
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariantMap>("params");

        struct Text {
            const char *tag;
            QString text;
        };
        // Each text breaks a different shortcut. "%2F" must be sent as "%252F" and come back as
        // "%2F"; decoding twice would give "/". Dots are not escaped, so "/p/.." must not be
        // resolved like a parent folder. A plus fails if it is left unescaped in a query, and a
        // hash if it is taken for a fragment.
        const Text hostile[] = {
            {"slash", "a/b"},
            {"only a slash", "/"},
            {"two slashes", "//"},
            {"question mark and equals", "a?b=c"},
            {"hash", "a#b"},
            {"percent", "100%"},
            {"an escape as text", "%2F"},
            {"a broken escape", "%zz"},
            {"space", "a b"},
            {"only a space", " "},
            {"plus", "a+b"},
            {"ampersand", "a&b=c"},
            {"Cyrillic", "кофе-зерно"},
            {"Cyrillic and a space", "чай зелёный"},
            {"dots", ".."},
            {"unreserved marks", "~-._"},
            {"backslash", "a\\b"},
            {"emoji", "😀"},
            {"control characters", "\t\n"},
            {"all at once", "/?#%&=+ "},
        };
        // Twenty texts through five builders make 100 rows. The builder's name in front of the tag
        // keeps the row names distinct.
        for (const Text &t : hostile) {
            QTest::addRow("product: %s", t.tag) << Routes::product(t.text) << "product" << QVariantMap{{"slug", t.text}};
            QTest::addRow("category: %s", t.tag) << Routes::category(t.text) << "category" << QVariantMap{{"slug", t.text}};
            QTest::addRow("search: %s", t.tag) << Routes::search(t.text) << "search" << QVariantMap{{"q", t.text}};
            QTest::addRow("login: %s", t.tag) << Routes::login(t.text) << "login" << QVariantMap{{"next", t.text}};
            QTest::addRow("registration: %s", t.tag) << Routes::registration(t.text) << "register"
                                                     << QVariantMap{{"next", t.text}};
        }
        // Values as "next" carries them in use: whole locations that themselves hold a query, a
        // fragment or another "next". An unescaped "#" would end the outer query early and lose
        // "#top".
        const Text nextPaths[] = {
            {"a page", "/checkout"},
            {"a page with a query", "/orders/5?placed=1"},
            {"a slug with a space and a question mark", "/p/a b?c"},
            {"a sign-in page with its own next", "/login?next=%2Fcart"},
            {"a fragment", "/c/кофе#top"},
        };
        for (const Text &t : nextPaths) {
            QTest::addRow("login next: %s", t.tag) << Routes::login(t.text) << "login" << QVariantMap{{"next", t.text}};
            QTest::addRow("registration next: %s", t.tag) << Routes::registration(t.text) << "register"
                                                          << QVariantMap{{"next", t.text}};
        }
        // An empty value leaves its segment or its query out.
        QTest::newRow("product, empty slug") << Routes::product("") << "error" << QVariantMap{};
        // With no slug the location ends in an empty segment, so it is the error page. An empty
        // search or sign-in value drops just the query, and the page itself still opens.
        QTest::newRow("category, empty slug") << Routes::category("") << "error" << QVariantMap{};
        QTest::newRow("search, empty query") << Routes::search("") << "search" << QVariantMap{};
        QTest::newRow("login, empty next") << Routes::login("") << "login" << QVariantMap{};
        QTest::newRow("order") << Routes::order(42) << "order" << QVariantMap{{"id", qint64(42)}, {"placed", false}};
        // The flag makes the full circle: true is written as "?placed=1" and read back as true.
        QTest::newRow("placed order") << Routes::order(42, true) << "order"
                                      << QVariantMap{{"id", qint64(42)}, {"placed", true}};
    }
    void routesRoundTrip()
    {
        QFETCH(QString, location);
        QFETCH(QString, name);
        QFETCH(QVariantMap, params);
        const RouteMatch match = matchLocation(location);
        QCOMPARE(match.name, name);
        QCOMPARE(match.params, params);
    }

    // QML reaches the same builders through the singleton Routes.
    void routesFromQml()
    {
        // The engine is declared before the object it creates, so the object is destroyed first.
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        // Calling the builders in property bindings checks the singleton's registration, the
        // method names and the conversion of the arguments, including a whole number and a bool
        // for order().
        component.setData(R"(
            import QtQml
            import Shop.Router
            QtObject {
                readonly property string product: Routes.product("a/b c")
                readonly property string login: Routes.login("/p/a b?c")
                readonly property string registration: Routes.registration("/orders")
                readonly property string search: Routes.search("")
                readonly property string order: Routes.order(7, true)
            })",
                          QUrl());
        std::unique_ptr<QObject> object(component.create());
        // create() returns null if the text does not compile or an import is missing; the
        // component's error text then says which.
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("product").toString(), QStringLiteral("/p/a%2Fb%20c"));
        QCOMPARE(object->property("login").toString(), QStringLiteral("/login?next=%2Fp%2Fa%20b%3Fc"));
        QCOMPARE(object->property("registration").toString(), QStringLiteral("/register?next=%2Forders"));
        QCOMPARE(object->property("search").toString(), QStringLiteral("/search"));
        // The arguments 7 and true must choose the same form as the C++ call, with the placed flag
        // in the query.
        QCOMPARE(object->property("order").toString(), QStringLiteral("/orders/7?placed=1"));
    }

    // The name is handed to the view, which picks the animation by it. Tabs, the splash and the
    // error page keep the default.
    void transitions_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("transition");
        QTest::newRow("splash") << "/" << "default";
        QTest::newRow("tab") << "/cart" << "default";
        QTest::newRow("sign-in slides up") << "/login" << "slideUp";
        QTest::newRow("registration slides up") << "/register" << "slideUp";
        QTest::newRow("product fades through") << "/p/x" << "fadeThrough";
        QTest::newRow("order fades through") << "/orders/3" << "fadeThrough";
        QTest::newRow("error page") << "/nowhere" << "default";
    }
    void transitions()
    {
        QFETCH(QString, location);
        QFETCH(QString, transition);
        // The location is used as the start route, so each page is reached in a single move and is
        // the last one of its stack.
        auto router = readyRouter(SessionPhase::Guest, location);
        // A tab route lives in the stack of its branch, any other in the top-level stack. Exactly
        // one of them holds the start page here, so the list is not empty when its last entry is
        // taken.
        const QVariantList pages =
            router->shellActive() ? router->branchPages(router->currentBranch()) : router->topPages();
        const QVariantMap page = pages.constLast().toMap();
        QCOMPARE(page.value("location").toString(), location);
        QCOMPARE(page.value("transition").toString(), transition);
    }

    void redirect_data()
    {
        // Each row is a single step, not the whole chain: the expected value is the next location,
        // or none when the location may be shown. The order of the groups is the order in which
        // the rules apply.
        QTest::addColumn<SessionPhase>("phase");
        QTest::addColumn<QString>("location");
        QTest::addColumn<std::optional<QString>>("expected"); // none: stay

        const std::optional<QString> stay;
        using P = SessionPhase;
        // Gives the stream operator the column's exact type; a bare string literal would not fit a
        // column of optionals.
        auto to = [](const char *s) { return std::optional<QString>(QString::fromUtf8(s)); };

        // 1. A slash and digits is an order, whatever the session.
        QTest::newRow("digits while loading") << P::Loading << "/123" << to("/orders/123");
        QTest::newRow("digits as guest") << P::Guest << "/123" << to("/orders/123");
        // The digits are carried over as text, not as a number, so the zeros survive.
        QTest::newRow("digits signed in, zeros kept") << P::Authenticated << "/007" << to("/orders/007");
        QTest::newRow("digits, query dropped") << P::Guest << "/5?x=1" << to("/orders/5");
        QTest::newRow("digits and a letter") << P::Guest << "/12a" << stay;
        QTest::newRow("digits and a slash") << P::Guest << "/12/" << stay;
        QTest::newRow("signed digits") << P::Guest << "/-12" << stay;
        // These are digits to Unicode but not to the router: just 0 to 9 make the short form. A
        // general digit test on characters would let this row through.
        QTest::newRow("non-ASCII digits") << P::Guest << "/١٢" << stay;
        // 2. While loading, everything waits on the splash.
        QTest::newRow("loading: tab to splash") << P::Loading << "/cart" << to("/");
        // The asked-for location is not remembered while the session is loading, not even its
        // "next"; the way out of the splash leads to the start route.
        QTest::newRow("loading: sign-in to splash") << P::Loading << "/login?next=/checkout" << to("/");
        QTest::newRow("loading: unknown to splash") << P::Loading << "/nowhere" << to("/");
        // The splash has to stay put while loading, or this rule would redirect to itself until
        // the limit.
        QTest::newRow("loading: splash stays") << P::Loading << "/" << stay;
        // 3. Once known, the splash leads to the start route.
        QTest::newRow("guest: splash to start") << P::Guest << "/" << to("/start");
        // Loading is over, so the splash has nothing to wait for and gives way to the start route
        // for guests and signed-in shoppers alike.
        QTest::newRow("signed in: splash to start") << P::Authenticated << "/" << to("/start");
        // 4. Signed in: away from the sign-in pages.
        QTest::newRow("login to next") << P::Authenticated << "/login?next=/checkout" << to("/checkout");
        // The decoded "next" keeps its own query, so the order page still learns that the order
        // was just placed.
        QTest::newRow("login next encoded") << P::Authenticated << "/login?next=%2Forders%2F5%3Fplaced%3D1"
                                            << to("/orders/5?placed=1");
        // The fallback is the home path and not the start route; the test passes "/start" as the
        // start to tell the two apart.
        QTest::newRow("register without next") << P::Authenticated << "/register" << to("/home");
        QTest::newRow("login empty next") << P::Authenticated << "/login?next=" << to("/home");
        // A "next" that does not begin with a slash is not a location of the router, so the
        // shopper goes home.
        QTest::newRow("login next not a path") << P::Authenticated << "/login?next=https://example.org"
                                               << to("/home");
        QTest::newRow("guest keeps login") << P::Guest << "/login?next=/checkout" << stay;
        // 5. Everything else stays.
        QTest::newRow("guest on an account page") << P::Guest << "/orders" << stay;
        // An account page is left to its guest as well, as the row before shows: the redirect
        // keeps nobody out, it just moves signed-in shoppers off the sign-in pages.
        QTest::newRow("signed in on a product") << P::Authenticated << "/p/x" << stay;
        QTest::newRow("signed in on an unknown path") << P::Authenticated << "/nowhere" << stay;
    }
    void redirect()
    {
        QFETCH(SessionPhase, phase);
        QFETCH(QString, location);
        QFETCH(std::optional<QString>, expected);
        QCOMPARE(redirectOnce(phase, location, QStringLiteral("/start")), expected);
    }

    void redirectLimit_data()
    {
        // The limit is five redirects for one navigation. Depth 4 uses them all, four sign-in
        // pages and the short order form; depth 5 would need six.
        QTest::addColumn<int>("depth");
        QTest::addColumn<std::optional<QString>>("expected");
        // depth sign-in levels, then "/42" → "/orders/42": depth + 1 redirects.
        QTest::newRow("one redirect") << 0 << std::optional<QString>("/orders/42");
        QTest::newRow("five redirects") << 4 << std::optional<QString>("/orders/42");
        // Going over the limit gives no location at all, not the last one reached, so the caller
        // can tell a refusal from a result.
        QTest::newRow("a sixth stops") << 5 << std::optional<QString>();
        QTest::newRow("far beyond") << 20 << std::optional<QString>();
    }
    void redirectLimit()
    {
        QFETCH(int, depth);
        QFETCH(std::optional<QString>, expected);
        // The phase matters: a guest may stay on the outermost sign-in page, so nothing would
        // unwind.
        const QString location = nestedSignIn(QStringLiteral("/42"), depth);
        QCOMPARE(resolveRedirects(SessionPhase::Authenticated, location, QStringLiteral("/home")), expected);
    }

    void redirectLimitStopsNavigation()
    {
        auto router = readyRouter(SessionPhase::Authenticated);
        router->push(QStringLiteral("/p/x"));
        // Attached after the push, so the count covers nothing but the navigation under test.
        QSignalSpy changes(router.get(), &Router::stackChanged);

        // A refused navigation returns false and leaves everything as it was: no half-finished
        // move, no signal. The go() after it shows that the router still works.
        QVERIFY(!router->go(nestedSignIn(QStringLiteral("/42"), 5)));
        QCOMPARE(router->location(), QStringLiteral("/p/x"));
        QCOMPARE(changes.count(), 0);

        QVERIFY(router->go(nestedSignIn(QStringLiteral("/42"), 4)));
        QCOMPARE(router->location(), QStringLiteral("/orders/42"));
    }

    void startGoesThroughSplash_data()
    {
        // The branch column is 0 for pages outside the shell, since no tab has been chosen yet.
        // When back equals location, the row stands for a place that cannot be left by going back.
        QTest::addColumn<QString>("start");
        QTest::addColumn<SessionPhase>("phase");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("shell");
        QTest::addColumn<int>("branch");
        QTest::addColumn<QString>("back"); // where one step back leads

        using P = SessionPhase;
        QTest::newRow("default start, guest") << "/home" << P::Guest << "/home" << "home" << true << 0 << "/home";
        QTest::newRow("cart tab") << "/cart" << P::Authenticated << "/cart" << "cart" << true << 3 << "/cart";
        // The redirects also apply to the start route: "/123" ends as "/orders/123", and the
        // sign-in row further down lands on its "next".
        QTest::newRow("short order form") << "/123" << P::Guest << "/orders/123" << "order" << false << 0
                                          << "/home";
        QTest::newRow("digits and a letter") << "/12a" << P::Guest << "/12a" << "error" << false << 0 << "/home";
        QTest::newRow("product") << "/p/abc" << P::Guest << "/p/abc" << "product" << false << 0 << "/home";
        QTest::newRow("start with a query") << "/search?q=%D1%87%D0%B0%D0%B9" << P::Guest
                                            << "/search?q=%D1%87%D0%B0%D0%B9" << "search" << false << 0
                                            << "/home";
        QTest::newRow("unknown start") << "/nowhere" << P::Guest << "/nowhere" << "error" << false << 0 << "/home";
        QTest::newRow("guest on sign-in") << "/login" << P::Guest << "/login" << "login" << false << 0 << "/home";
        QTest::newRow("guest on the checkout") << "/checkout" << P::Guest << "/checkout" << "checkout" << false
                                               << 0 << "/home";
        QTest::newRow("guest on the orders") << "/orders" << P::Guest << "/orders" << "orders" << false << 0
                                             << "/home";
        QTest::newRow("signed in on sign-in") << "/login?next=/checkout" << P::Authenticated << "/checkout"
                                              << "checkout" << false << 0 << "/home";
        // A start route that is the splash itself must not redirect for ever; the router stays
        // where it is and has nothing to go back to.
        QTest::newRow("start is the splash") << "/" << P::Guest << "/" << "splash" << false << 0 << "/";
    }
    void startGoesThroughSplash()
    {
        QFETCH(QString, start);
        QFETCH(SessionPhase, phase);
        QFETCH(QString, location);
        QFETCH(QString, name);
        QFETCH(bool, shell);
        QFETCH(int, branch);
        QFETCH(QString, back);

        // Built directly and not with readyRouter(), because the state before the session is known
        // is part of the test.
        Router router(start);
        QCOMPARE(router.location(), QStringLiteral("/"));
        QCOMPARE(router.routeName(), QStringLiteral("splash"));
        QVERIFY(!router.shellActive());
        QVERIFY(!router.canPop());

        // Navigation while loading still ends on the splash.
        router.push(QStringLiteral("/p/other"));
        // The push was redirected to the splash and was not queued: "/p/other" does not turn up
        // again below, where the start route opens.
        QCOMPARE(router.location(), QStringLiteral("/"));

        // Attached after the push, so it counts just the way out of the splash.
        QSignalSpy pages(&router, &Router::pagesChanged);
        router.setSessionPhase(phase);
        QCOMPARE(router.location(), location);
        QCOMPARE(router.routeName(), name);
        QCOMPARE(router.shellActive(), shell);
        QCOMPARE(router.currentBranch(), branch);
        // With a tab as the start the splash is gone and the top-level stack is empty. Otherwise
        // the start page is alone in it, with no splash left underneath to go back to.
        QCOMPARE(names(router.state().topPages()), shell ? QString() : name);
        // Leaving the splash is announced once, however many redirects led to the final page. If
        // the location is still the splash there is nothing to announce.
        QCOMPARE(pages.count(), location == QLatin1String("/") ? 0 : 1);

        // A start page over nothing goes back to the shell's home; a tab's
        // first page and the splash stay.
        QCOMPARE(router.canPop(), back != location);
        // Both canPop() and pop() must agree with the table: a view that offers a way back has to
        // get one.
        QCOMPARE(router.pop(), back != location);
        QCOMPARE(router.location(), back);
        QCOMPARE(router.shellActive(), back != QLatin1String("/"));
        // A successful step back shows the home tab, index 0; where no step was possible the
        // branch stays as it was.
        QCOMPARE(router.currentBranch(), back == location ? branch : 0);
        QVERIFY(router.state().topPages().empty() || back == QLatin1String("/"));
    }

    void startRouteLoopStaysOnSplash()
    {
        // The start route sends a signed-in shopper back to the splash, which
        // leads to the start route again: the limit ends it where it was.
        Router router(QStringLiteral("/login?next=/"));
        // Signed in, "/" leads to "/login?next=/", that to "/", and so on past five redirects. The
        // refused move leaves the splash on screen.
        router.setSessionPhase(SessionPhase::Authenticated);
        QCOMPARE(router.location(), QStringLiteral("/"));
        // A guest may stay on the sign-in page, so the same start route now ends after one
        // redirect. The earlier refusal has not blocked the router.
        router.setSessionPhase(SessionPhase::Guest);
        QCOMPARE(router.location(), QStringLiteral("/login?next=/"));
    }

    void sessionChangesRefresh()
    {
        // A guest in the cart goes to sign in on the way to the checkout.
        auto router = readyRouter(SessionPhase::Guest, QStringLiteral("/cart"));
        // The sign-in page lies over the shell, which keeps the cart underneath; the step back
        // further down depends on that.
        router->push(QStringLiteral("/login?next=%2Fcheckout"));
        QCOMPARE(router->routeName(), QStringLiteral("login"));
        QVERIFY(router->shellActive());

        // Signing in moves on to "next", in place of the sign-in page.
        router->setSessionPhase(SessionPhase::Authenticated);
        // The new phase makes the router apply the redirect to the page on show, without any call
        // from the sign-in page.
        QCOMPARE(router->location(), QStringLiteral("/checkout"));
        QCOMPARE(names(router->state().topPages()), QStringLiteral("checkout"));
        // One step leads to the cart, so the sign-in page was replaced and not merely covered.
        QVERIFY(router->pop());
        QCOMPARE(router->location(), QStringLiteral("/cart"));

        // A new state equal to the last one, and signing out: nobody moves.
        router->push(QStringLiteral("/orders"));
        // From here no stack may change: setting the same phase again is no news, and a guest on
        // "/orders" is not redirected.
        QSignalSpy changes(router.get(), &Router::stackChanged);
        router->setSessionPhase(SessionPhase::Authenticated);
        router->setSessionPhase(SessionPhase::Guest);
        QCOMPARE(router->location(), QStringLiteral("/orders"));
        QCOMPARE(changes.count(), 0);

        // Guests may open the sign-in pages.
        router->push(QStringLiteral("/register"));
        QCOMPARE(router->routeName(), QStringLiteral("register"));
        router->setSessionPhase(SessionPhase::Authenticated);
        // Registration without a "next" leads home. Home is a tab, so the page for the orders
        // below it is closed as well and nothing is left to go back to.
        QCOMPARE(router->location(), QStringLiteral("/home"));
        QVERIFY(!router->canPop());
    }

    // Sign-in opened from a page that leads back to it: signing in returns
    // to that very page (same key, so the view keeps its scroll and choices),
    // the sign-in page gone, and one step back leaves it.
    void signInReturnsToThePageUnder_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("before"); // where back from the page leads

        QTest::newRow("sign-in") << "push /p/a; push /login?next=%2Fp%2Fa" << "/home";
        // The second sign-in page replaces the first, so the product is still directly underneath
        // when the phase changes.
        QTest::newRow("sign-in, then registration")
            << "push /p/a; push /login?next=%2Fp%2Fa; replace /register?next=%2Fp%2Fa" << "/home";
        QTest::newRow("from a category") << "push /c/b; push /p/a; push /login?next=%2Fp%2Fa" << "/c/b";
        // go() has dropped the shell, so the product is the lowest page, and one step back from it
        // opens the home tab.
        QTest::newRow("page without shell") << "go /p/a; push /login?next=%2Fp%2Fa" << "/home";
    }
    void signInReturnsToThePageUnder()
    {
        QFETCH(QString, script);
        QFETCH(QString, before);

        auto router = readyRouter();
        run(*router, script);
        // A reference to the router's own list, which follows later changes. The key and the size
        // are therefore copied before the phase is set.
        const std::vector<Page> &top = router->state().topPages();
        QVERIFY(top.size() >= 2);
        // The page right under the sign-in page, which is the one that has to come back.
        const int productKey = top[top.size() - 2].key;
        // One page fewer than now: the sign-in page goes and nothing takes its place.
        const size_t depth = top.size() - 1;

        router->setSessionPhase(SessionPhase::Authenticated);
        QCOMPARE(router->location(), QStringLiteral("/p/a"));
        QCOMPARE(router->state().topPages().size(), depth);
        // An equal location would not prove enough, as a fresh copy of the page has it too; the
        // key shows that it is the same page.
        QCOMPARE(router->state().currentPage().key, productKey);
        QVERIFY(router->pop());
        QCOMPARE(router->location(), before);
    }

    // Each script starts as a guest on the home tab. The tab column lists the current branch's
    // stack even when a page without the shell is on show, so it also tells what the hidden tabs
    // keep.
    void navigation_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("top");   // page names of the top-level stack
        QTest::addColumn<bool>("shell");
        QTest::addColumn<int>("branch");
        QTest::addColumn<QString>("tab");   // page names of the current tab's stack
        QTest::addColumn<bool>("canPop");

        QTest::newRow("start") << "" << "/home" << "" << true << 0 << "home" << false;
        QTest::newRow("pop at a tab's first page") << "pop" << "/home" << "" << true << 0 << "home" << false;
        QTest::newRow("push covers the shell") << "push /p/a" << "/p/a" << "product" << true << 0 << "home"
                                               << true;
        QTest::newRow("push over a top-level page") << "push /p/a; push /c/b" << "/c/b" << "product,category"
                                                    << true << 0 << "home" << true;
        QTest::newRow("pop back to the tab") << "push /p/a; push /c/b; pop; pop" << "/home" << "" << true << 0
                                             << "home" << false;
        // Pushing the location that is already on top adds nothing, so a double click does not
        // need two steps back.
        QTest::newRow("same location pushed twice") << "push /p/a; push /p/a" << "/p/a" << "product" << true
                                                    << 0 << "home" << true;
        // push keeps the shell underneath, go to a top-level page does not. canPop is still true,
        // because the step back from such a page opens home.
        QTest::newRow("go to a top-level page drops the shell")
            << "push /p/a; go /checkout" << "/checkout" << "checkout" << false << 0 << "home" << true;
        QTest::newRow("go to a tab closes top-level pages")
            << "push /p/a; push /c/b; go /cart" << "/cart" << "" << true << 3 << "cart" << false;
        QTest::newRow("go to a tab from a page without shell")
            << "go /login; go /favorites" << "/favorites" << "" << true << 2 << "favorites" << false;
        // The catalog is tab 1, yet pushed from inside the shell it goes on top of the current
        // tab's stack, and the branch stays 0.
        QTest::newRow("tab route pushed in the shell stays in the tab")
            << "push /catalog" << "/catalog" << "" << true << 0 << "home,catalog" << true;
        QTest::newRow("tab route pushed from a top-level page lands on its tab")
            << "push /catalog; push /p/a; push /cart" << "/cart" << "" << true << 3 << "cart" << false;
        // Tab 3 holds cart and profile when the product covers it. Pushing "/cart" from the
        // product closes the product and cuts the tab back to its first page.
        QTest::newRow("tab route pushed from a top-level page resets its tab")
            << "push /cart; switch 3; push /profile; push /p/a; push /cart" << "/cart" << "" << true << 3
            << "cart" << false;
        QTest::newRow("go to the tab's own root pops to it")
            << "push /catalog; push /cart; go /home" << "/home" << "" << true << 0 << "home" << false;
        // The new page takes the place of the top one and the shell below stays, so one step back
        // still returns to it.
        QTest::newRow("replace a top-level page") << "push /checkout; replace /orders/5?placed=1"
                                                  << "/orders/5?placed=1" << "order" << true << 0 << "home"
                                                  << true;
        QTest::newRow("replace the only top-level page, no shell")
            << "go /login; replace /register" << "/register" << "register" << false << 0 << "home" << true;
        // Back from a page with nothing under it leads to the shell's home.
        QTest::newRow("pop a lone page") << "go /checkout; pop" << "/home" << "" << true << 0 << "home" << false;
        // The home tab held home and catalog, and the lone page dropped the shell. Going back
        // opens the home tab at its first page, not at the catalog and not on tab 3, which was
        // shown last.
        QTest::newRow("pop a lone page resets the home tab")
            << "push /catalog; switch 3; go /orders; pop" << "/home" << "" << true << 0 << "home" << false;
        QTest::newRow("pop pages without shell down to home")
            << "go /orders; push /orders/5; pop; pop" << "/home" << "" << true << 0 << "home" << false;
        QTest::newRow("pop the error page") << "go /nowhere; pop" << "/home" << "" << true << 0 << "home"
                                            << false;
        // Replaced by the page under it (sign-in leading back): that page
        // returns, no second copy.
        QTest::newRow("replace with the page under it")
            << "push /p/a; push /login?next=%2Fp%2Fa; replace /p/a" << "/p/a" << "product" << true << 0 << "home"
            << true;
        // The rule for the page underneath also holds without the shell: the orders page returns
        // and stays the lowest one.
        QTest::newRow("replace with the page under it, no shell")
            << "go /orders; push /login; replace /orders" << "/orders" << "orders" << false << 0 << "home" << true;
        // The same rule inside a tab: favorites is taken off and the catalog under it shows,
        // instead of a second catalog.
        QTest::newRow("replace with the tab page under it")
            << "push /catalog; push /favorites; replace /catalog" << "/catalog" << "" << true << 0
            << "home,catalog" << true;
        // Just the page directly below is reused. "/p/a" lies two pages down here, so a new
        // product page takes the place of the sign-in page.
        QTest::newRow("replace with a page further down swaps in place")
            << "push /p/a; push /c/b; push /login; replace /p/a" << "/p/a" << "product,category,product" << true
            << 0 << "home" << true;
        // A tab cannot stand in the top-level stack, so the replacement closes all pages there and
        // shows the tab, as go would.
        QTest::newRow("replace a top-level page with a tab")
            << "push /p/a; push /c/b; replace /cart" << "/cart" << "" << true << 3 << "cart" << false;
        // A pushed page can be swapped for another tab's route within the same stack, and the
        // branch stays 0.
        QTest::newRow("replace a pushed tab page") << "push /catalog; replace /favorites" << "/favorites" << ""
                                                   << true << 0 << "home,favorites" << true;
        // The first page of a tab is fixed to that tab, so replacing it with another tab's route
        // switches to that tab.
        QTest::newRow("replace a tab's first page switches tab")
            << "replace /profile" << "/profile" << "" << true << 4 << "profile" << false;
        // The catalog leaves the tab's stack and the product opens over the shell, so one step
        // back leads to home.
        QTest::newRow("replace a pushed tab page with a top-level page")
            << "push /catalog; replace /p/a" << "/p/a" << "product" << true << 0 << "home" << true;
        QTest::newRow("unknown location shows the error page")
            << "push /nowhere" << "/nowhere" << "error" << true << 0 << "home" << true;
        QTest::newRow("switch tabs") << "switch 3" << "/cart" << "" << true << 3 << "cart" << false;
        // Leaving a tab does not touch its stack: the catalog pushed on tab 0 is still there after
        // the visit to tab 3.
        QTest::newRow("switch keeps each tab's stack") << "push /catalog; switch 3; switch 0" << "/catalog"
                                                       << "" << true << 0 << "home,catalog" << true;
        // Choosing the tab that is already shown goes back to its first page, however deep it was:
        // home, catalog and favorites become home.
        QTest::newRow("switch to the current tab resets it")
            << "push /catalog; push /favorites; switch 0" << "/home" << "" << true << 0 << "home" << false;
        QTest::newRow("switch closes top-level pages")
            << "push /p/a; switch 2" << "/favorites" << "" << true << 2 << "favorites" << false;
        // While a top-level page covers the tab, choosing it just closes that page. The tab's own
        // stack stays, and a second choice would be needed to reset it.
        QTest::newRow("switch to the covered tab only uncovers it")
            << "push /catalog; push /p/a; switch 0" << "/catalog" << "" << true << 0 << "home,catalog" << true;
        QTest::newRow("switch from a page without shell")
            << "go /login; switch 0" << "/home" << "" << true << 0 << "home" << false;
        // Indexes outside 0 to 4 are ignored altogether: neither the branch nor the stack changes.
        QTest::newRow("switch out of range") << "push /catalog; switch 5; switch -1" << "/catalog" << "" << true
                                             << 0 << "home,catalog" << true;
        // go made "/catalog?sort=new" the first page of the tab. Choosing the shown tab restores
        // the plain first page, so the query is gone.
        QTest::newRow("switch reset after go to a tab with a query")
            << "go /catalog?sort=new; switch 1" << "/catalog" << "" << true << 1 << "catalog" << false;
    }
    void navigation()
    {
        QFETCH(QString, script);
        QFETCH(QString, location);
        QFETCH(QString, top);
        QFETCH(bool, shell);
        QFETCH(int, branch);
        QFETCH(QString, tab);
        QFETCH(bool, canPop);

        auto router = readyRouter();
        run(*router, script);
        QCOMPARE(router->location(), location);
        QCOMPARE(names(router->state().topPages()), top);
        QCOMPARE(router->shellActive(), shell);
        QCOMPARE(router->currentBranch(), branch);
        QCOMPARE(names(router->state().branchPages(branch)), tab);
        QCOMPARE(router->canPop(), canPop);
        // The list handed to QML and the router's own state must have the same number of pages.
        QCOMPARE(router->topPages().size(), qsizetype(router->state().topPages().size()));
    }

    // The changes column lists the signals in order, in the form describe() gives them. The view
    // repeats the operations on its own stacks from these signals, so the kind, the order and the
    // kept count all matter.
    void stackSignals_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("changes");

        QTest::newRow("push over the shell") << "" << "push /p/a" << QStringList{"top push 0"};
        QTest::newRow("push over a page") << "push /p/a" << "push /c/b" << QStringList{"top push 1"};
        QTest::newRow("pop a page") << "push /p/a; push /c/b" << "pop" << QStringList{"top pop 1"};
        QTest::newRow("pop to the shell") << "push /p/a" << "pop" << QStringList{"top pop 0"};
        QTest::newRow("pop at the root") << "" << "pop" << QStringList{};
        QTest::newRow("push in a tab") << "" << "push /catalog" << QStringList{"0 push 1"};
        QTest::newRow("replace a page") << "push /p/a; push /checkout" << "replace /orders/1"
                                        << QStringList{"top replace 1"};
        // Leaving the old page and entering the new one is a single replace that keeps 0 pages,
        // not a pop followed by a push; the view can run one transition.
        QTest::newRow("go to a page") << "push /p/a" << "go /checkout" << QStringList{"top replace 0"};
        // Two pages close in a single pop that keeps none, so the view does not animate each of
        // them.
        QTest::newRow("go to a tab") << "push /p/a; push /c/b" << "go /cart" << QStringList{"top pop 0"};
        // The top-level pages go first, then the tab changes. "/cart?from=p" differs from the
        // tab's first page "/cart", so that page is replaced too.
        QTest::newRow("go to a tab with a new first page")
            << "push /p/a" << "go /cart?from=p" << QStringList{"top pop 0", "3 replace 0"};
        // The tab holds home, catalog and cart. The reset is one pop down to the first page.
        QTest::newRow("switch back to the initial page") << "push /catalog; push /cart" << "switch 0"
                                                         << QStringList{"0 pop 1"};
        // Showing another tab changes no stack and gives no such signal, because each tab keeps
        // its pages.
        QTest::newRow("switch to another tab") << "push /catalog" << "switch 3" << QStringList{};
        // Two stacks take part: the tab loses its pushed page first, then the product opens in the
        // empty top-level stack.
        QTest::newRow("replace a tab page with a top-level page")
            << "push /catalog" << "replace /p/a" << QStringList{"0 pop 1", "top replace 0"};
        QTest::newRow("replace with the page under it") << "push /p/a; push /login" << "replace /p/a"
                                                        << QStringList{"top pop 1"};
        QTest::newRow("pop a lone page") << "go /checkout" << "pop" << QStringList{"top pop 0"};
        // The home tab still held the catalog when the lone page opened. Going back closes that
        // page and then resets the tab, and the view hears of both.
        QTest::newRow("pop a lone page, home tab elsewhere")
            << "push /catalog; go /checkout" << "pop" << QStringList{"top pop 0", "0 pop 1"};
    }
    void stackSignals()
    {
        QFETCH(QString, setup);
        QFETCH(QString, script);
        QFETCH(QStringList, changes);

        auto router = readyRouter();
        run(*router, setup);
        QStringList seen;
        // Connected after the setup script has run, so its changes stay out of the list.
        connect(router.get(), &Router::stackChanged, this,
                [&seen](int stack, Router::StackOperation op, int keep) { seen << describe(stack, op, keep); });
        run(*router, script);
        QCOMPARE(seen, changes);
    }

    void pagesKeepTheirKeys()
    {
        auto router = readyRouter();
        router->push(QStringLiteral("/catalog"));
        // A snapshot of the page maps, keys included, so comparing it later checks identity as
        // well as location.
        const QVariantList homeStack = router->branchPages(0);
        const QVariantList cartStack = router->branchPages(3);

        router->switchBranch(3);
        router->push(QStringLiteral("/p/a"));
        // "/cart" is already the first page of that tab. go closes the product above it and leaves
        // the page alone, which the comparison of cartStack confirms.
        router->go(QStringLiteral("/cart"));
        router->switchBranch(0);
        QCOMPARE(router->branchPages(0), homeStack); // same pages, same keys
        QCOMPARE(router->branchPages(3), cartStack);

        // Going to a tab whose first page already is that location keeps it.
        const int homeKey = homeStack.constFirst().toMap().value("key").toInt();
        // Home held the catalog above it; going to the first page's own location takes the catalog
        // off and does not build home again.
        router->go(QStringLiteral("/home"));
        QCOMPARE(router->branchPages(0).size(), 1);
        QCOMPARE(router->branchPages(0).constFirst().toMap().value("key").toInt(), homeKey);

        // Every page has its own key, even a page for a location shown before.
        router->push(QStringLiteral("/p/a"));
        // The view finds its items by key, so a page that is opened again must not be mistaken for
        // the one that was closed.
        const int first = router->topPages().constFirst().toMap().value("key").toInt();
        router->pop();
        router->push(QStringLiteral("/p/a"));
        const int second = router->topPages().constFirst().toMap().value("key").toInt();
        QVERIFY(first != second);
        // Each tab is down to its first page by now and one product lies on top, so with all keys
        // distinct the set has one entry for each branch and one more. A shared key would make it
        // smaller.
        std::set<int> keys{second};
        for (const QVariant &branch : router->branches())
            for (const QVariant &page : branch.toList())
                keys.insert(page.toMap().value("key").toInt());
        QCOMPARE(keys.size(), size_t(kBranchCount + 1));
    }

    void pageEntries()
    {
        auto router = readyRouter();
        router->push(QStringLiteral("/orders/17?placed=1"));
        // The map is what QML receives for a page. "path" leaves the query out, while "location"
        // keeps it.
        const QVariantMap page = router->topPages().constFirst().toMap();
        QCOMPARE(page.value("path").toString(), QStringLiteral("/orders/17"));
        QCOMPARE(page.value("location").toString(), QStringLiteral("/orders/17?placed=1"));
        QCOMPARE(page.value("name").toString(), QStringLiteral("order"));
        QCOMPARE(page.value("transition").toString(), QStringLiteral("fadeThrough"));
        const QVariantMap params = page.value("params").toMap();
        QCOMPARE(params.value("id").toLongLong(), 17);
        QCOMPARE(params.value("placed").toBool(), true);
        QCOMPARE(router->branches().size(), kBranchCount);
        // The index just past the last tab gives an empty list and no failure, so callers need no
        // range check of their own.
        QVERIFY(router->branchPages(kBranchCount).isEmpty());
    }

    void screenFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("resource");
        QTest::newRow("sign-in") << "login" << ":/qt/qml/Shop/Features/Auth/LoginScreen.qml";
        QTest::newRow("product") << "product" << ":/qt/qml/Shop/Features/Product/ProductScreen.qml";
        QTest::newRow("checkout") << "checkout" << ":/qt/qml/Shop/Features/Checkout/CheckoutScreen.qml";
        QTest::newRow("order") << "order" << ":/qt/qml/Shop/Features/Orders/OrderScreen.qml";
        QTest::newRow("chat") << "chat" << ":/qt/qml/Shop/Features/Chat/ChatScreen.qml";
        QTest::newRow("favourites tab") << "favorites" << ":/qt/qml/Shop/Features/Favorites/FavoritesScreen.qml";
        QTest::newRow("home tab") << "home" << ":/qt/qml/Shop/Features/Home/HomeScreen.qml";
        QTest::newRow("splash") << "splash" << ":/qt/qml/Shop/App/SplashScreen.qml";
        // The error page has no screen file of its own, and neither has a name that is not in the
        // table; both give an empty path.
        QTest::newRow("error page") << "error" << "";
        QTest::newRow("unknown") << "shell" << "";
    }
    void screenFiles()
    {
        QFETCH(QString, name);
        QFETCH(QString, resource);
        QCOMPARE(screenResource(name), resource);
        QCOMPARE(placeholderScreenUrl(), QUrl(QStringLiteral("qrc:/qt/qml/Shop/App/PlaceholderScreen.qml")));

        // The check for the file is the program's resources; here it is told
        // which files exist, since this test links none of the screens.
        const auto missing = [](const QString &) { return false; };
        // Answers yes for the expected file and no other, so a lookup that asks about a different
        // path fails.
        const auto present = [&resource](const QString &r) { return r == resource; };
        const RouteDef *route = findRoute(name);
        // findRoute() returns null for a name without a row, so the pointer is tested before the
        // status is read.
        if (!route || route->status == ScreenStatus::Pending) {
            // No screen of its own, or one still to be built: the
            // placeholder, whatever the resources hold.
            QCOMPARE(screenUrl(name, missing), placeholderScreenUrl());
            QCOMPARE(screenUrl(name, present), placeholderScreenUrl());
        } else {
            // The resource path begins with a colon, so putting "qrc" in front makes it a URL that
            // QML can load.
            QCOMPARE(screenUrl(name, present), QUrl(QStringLiteral("qrc") + resource));
            // A ready screen missing from the resources is an error, never
            // the placeholder.
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("route %1 is not among the resources").arg(name)));
            // An empty URL, together with the warning announced above. ignoreMessage() also fails
            // the test if the warning does not come, so it has to be called before screenUrl().
            QCOMPARE(screenUrl(name, missing), QUrl());
        }
    }

    void placeholderGetsTheRoute()
    {
        auto router = readyRouter();
        router->push(QStringLiteral("/nowhere?from=home"));
        // screenFor() takes a page map as the view holds it and returns the URL to load and the
        // properties to create the screen with.
        const QVariantMap screen = router->screenFor(router->topPages().constFirst().toMap());
        QCOMPARE(screen.value("url").toUrl(), placeholderScreenUrl());
        const QVariantMap properties = screen.value("properties").toMap();
        // The placeholder gets the route's name and the full location in place of the route's
        // parameters, so it can say what was asked for.
        QCOMPARE(properties.value("routeName").toString(), QStringLiteral("error"));
        QCOMPARE(properties.value("location").toString(), QStringLiteral("/nowhere?from=home"));

        // A ready screen is given its parameters themselves.
        router->push(QStringLiteral("/p/tea?from=home"));
        const QVariantMap product = router->screenFor(router->topPages().constLast().toMap());
        // The map is compared whole: "from" is not a parameter of the product route and must not
        // reach the screen as a property.
        QCOMPARE(product.value("properties").toMap(), (QVariantMap{{"slug", "tea"}}));
    }

    // The rows themselves: one name and one pattern each, a screen file in
    // the application's module or a feature's, tabs where their index says,
    // and no row hidden behind an earlier pattern.
    void routeTableRows()
    {
        // Allows "App/NameScreen.qml" and "Features/Name/NameScreen.qml". The screen path is built
        // from this part, so the folder and the ending are fixed.
        const QRegularExpression screenFile(QStringLiteral("^(App|Features/[A-Z][A-Za-z]*)/[A-Z][A-Za-z]*Screen\\.qml$"));
        QSet<QString> names;
        QSet<QString> patterns;
        for (const RouteDef &route : routeTable()) {
            const QString name = QLatin1String(route.name);
            const QString pattern = QLatin1String(route.pattern);
            // Names serve as lookup keys for the screens and patterns decide the match, so each is
            // checked against the rows before it and then added.
            QVERIFY2(!names.contains(name), route.name);
            QVERIFY2(!patterns.contains(pattern), route.pattern);
            names.insert(name);
            patterns.insert(pattern);
            QVERIFY2(screenFile.match(QLatin1String(route.screen)).hasMatch(), route.screen);
            // Holds in both directions: a tab without an index fails, and so does a top-level page
            // with one.
            QCOMPARE(route.kind == RouteKind::Tab, route.branch >= 0);
            // The pattern with a value in each ":name" segment leads to this row.
            QString location = pattern;
            // "/orders/:id" becomes "/orders/1". The value 1 suits slugs and ids alike. If an
            // earlier row with a wider pattern took the location, the name below would differ.
            location.replace(QRegularExpression(QStringLiteral(":[a-z]+")), QStringLiteral("1"));
            QCOMPARE(matchLocation(location).name, name);
        }
        // Checks the way back as well: the path of tab i must match a route whose branch is i, or
        // switching to a tab would show another one.
        for (int i = 0; i < kBranchCount; ++i)
            QCOMPARE(matchLocation(branchPath(i)).branch, i);
    }
};

// RouterView in a real window: its StackViews follow the router. The test
// carries the view's two QML files at their place in the resources, without
// the rest of the application module.
class RouterViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QQmlEngine> engine;
    // Created by open() for each test and handed to the view as a bare pointer, so it has to
    // outlive the window.
    std::unique_ptr<Router> router;
    std::unique_ptr<QQuickWindow> window;
    // Belongs to the window and is valid from open() until cleanup().
    QQuickItem *view = nullptr;

    // Builds the router, the engine and a window with the view, and returns once the window is
    // shown and active. The session is still loading then, so the splash is on show and the test
    // itself decides when to set the phase.
    void open(const QString &start)
    {
        router = std::make_unique<Router>(start);
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(engine.get());
        // The last import is a folder of the resources, which is how RouterView is found without
        // its module. The router is a required property, so the window cannot be created without
        // one.
        component.setData(R"(
            import QtQuick
            import Shop.Router
            import "qrc:/qt/qml/Shop/App"
            Window {
                id: win
                required property Router router
                property alias view: routerView
                width: 800; height: 600; visible: true
                RouterView { id: routerView; anchors.fill: parent; router: win.router }
            })",
                          QUrl(QStringLiteral("qrc:/router_view_test.qml")));
        // The router has to be passed at creation: set afterwards, it would be too late for a
        // required property.
        QObject *object = component.createWithInitialProperties(
            {{QStringLiteral("router"), QVariant::fromValue(router.get())}});
        QVERIFY2(object, qPrintable(component.errorString()));
        // Takes ownership of the created object. If the root is not a window the pointer is null
        // and the next check fails.
        window.reset(qobject_cast<QQuickWindow *>(object));
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Window shortcuts (Alt+Left) only fire in the active window.
        window->requestActivate();
        // Waits for the window system, since activation is just a request. Without it the key
        // events sent by the tests would not trigger the shortcuts.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        view = window->property("view").value<QQuickItem *>();
        QVERIFY(view);
    }

    QQuickItem *topView() const { return view->property("topView").value<QQuickItem *>(); }
    QQuickItem *tabView(int index) const
    {
        // branchViews is a QML list, which C++ can read through QQmlListReference; the entries are
        // in tab order.
        QQmlListReference list(view, "branchViews");
        return qobject_cast<QQuickItem *>(list.at(index));
    }
    static int depth(QQuickItem *stack) { return stack->property("depth").toInt(); }
    // True while a transition runs. Tests wait for it to end before they check final positions or
    // start the next move.
    static bool busy(QQuickItem *stack) { return stack->property("busy").toBool(); }
    static QQuickItem *current(QQuickItem *stack) { return stack->property("currentItem").value<QQuickItem *>(); }
    // Null both when there is no page and when the page is there but its screen could not be
    // loaded; the splash test depends on the second case.
    static QObject *screen(QQuickItem *page) { return page ? page->property("screen").value<QObject *>() : nullptr; }
    // The route of the page a stack shows, found by its key among the
    // router's pages (the screens of ready routes are not part of this test).
    QString pageRoute(QQuickItem *stack) const
    {
        QQuickItem *page = current(stack);
        if (!page)
            return {};
        // The view knows just the key, and the router knows which route it belongs to. The
        // top-level pages and all tabs are searched, since the given stack may be either kind.
        const int key = page->property("pageKey").toInt();
        QVariantList pages = router->topPages();
        for (const QVariant &branch : router->branches())
            pages += branch.toList();
        for (const QVariant &entry : pages) {
            if (entry.toMap().value("key").toInt() == key)
                return entry.toMap().value("name").toString();
        }
        // Empty as well when the stack still shows a page the router has already dropped, as can
        // happen during a closing transition. Tests use QTRY_COMPARE where that may occur.
        return {};
    }

private slots:
    // Runs after each test. The window goes first, because its items use both the engine and the
    // router; the router goes last, because bindings refer to it.
    void cleanup()
    {
        window.reset();
        engine.reset();
        router.reset();
    }

    void splashThenShell()
    {
        // The splash and the home screen are ready routes whose files this
        // test does not carry: their pages stay empty, with a warning, and
        // are never passed off as the placeholder.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("route splash is not among the resources")));
        open(QStringLiteral("/home"));
        QCOMPARE(depth(topView()), 1);
        QCOMPARE(pageRoute(topView()), QStringLiteral("splash"));
        QVERIFY(!screen(current(topView())));
        // The shell does not exist while the splash is up; it appears with the first tab route, as
        // the check after the phase change shows.
        QVERIFY(!view->property("shell").value<QObject *>());

        // Announced before the phase is set, because the home page is created, and warns, during
        // that call.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("route home is not among the resources")));
        router->setSessionPhase(SessionPhase::Guest);
        // The router has dropped the splash at once, but the view's stack empties only when it has
        // followed, so the depth is waited for.
        QTRY_COMPARE(depth(topView()), 0);
        QVERIFY(view->property("shell").value<QObject *>());
        QQuickItem *home = tabView(0);
        QVERIFY(home->isVisible());
        QVERIFY(!tabView(3)->isVisible());
        QCOMPARE(depth(home), 1);
        // The view's page carries the key of the router's page, which is the link between the two.
        QCOMPARE(current(home)->property("pageKey").toInt(),
                 router->branchPages(0).constFirst().toMap().value("key").toInt());
        QCOMPARE(pageRoute(home), QStringLiteral("home"));
        QVERIFY(!screen(current(home)));
    }

    void pushAnimatesAndBackPops()
    {
        open(QStringLiteral("/cart"));
        router->setSessionPhase(SessionPhase::Guest);
        // The way out of the splash has to be over first, or the busy check after the push could
        // pass because of the earlier transition.
        QTRY_VERIFY(!busy(topView()));

        router->push(QStringLiteral("/p/tea"));
        // The stack grows within the push itself, and just the animation takes time, so there is
        // no wait here.
        QCOMPARE(depth(topView()), 1);
        QQuickItem *product = current(topView());
        QVERIFY(busy(topView()));
        // Mid-way the page is on its way in; at the end in place.
        QTRY_VERIFY(product->property("progress").toDouble() > 0.0 && product->property("progress").toDouble() < 1.0);
        QTRY_VERIFY(!busy(topView()));
        QCOMPARE(product->property("progress").toDouble(), 1.0);
        QCOMPARE(product->opacity(), 1.0);
        QVERIFY(screen(product)); // the product page's stand-in, with the page's parameters
        QCOMPARE(screen(product)->property("slug").toString(), QStringLiteral("tea"));

        router->push(QStringLiteral("/login?next=%2Fcheckout"));
        QCOMPARE(depth(topView()), 2);
        QCOMPARE(pageRoute(topView()), QStringLiteral("login"));
        QTRY_VERIFY(!busy(topView()));

        // The shortcut reaches the router during the key event, so the location is compared at
        // once and only the view's stack is waited for.
        QTest::keyClick(window.get(), Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(router->location(), QStringLiteral("/p/tea"));
        QTRY_COMPARE(depth(topView()), 1);
        // The same item as before the sign-in page, so the product was covered and uncovered, not
        // created again.
        QCOMPARE(current(topView()), product);
        QTRY_VERIFY(!busy(topView()));

        // The point is the middle of the 800 × 600 window, so the click lands on the page and the
        // back button has to work from there.
        QTest::mouseClick(window.get(), Qt::BackButton, {}, QPoint(400, 300));
        QCOMPARE(router->location(), QStringLiteral("/cart"));
        // Empty top-level stack: the cart tab under it is on show again.
        QTRY_COMPARE(depth(topView()), 0);
        QVERIFY(tabView(3)->isVisible());

        // Nothing under the tab's first page: back does nothing.
        QTest::keyClick(window.get(), Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(router->location(), QStringLiteral("/cart"));
    }

    void tabsKeepTheirPages()
    {
        open(QStringLiteral("/cart"));
        router->setSessionPhase(SessionPhase::Authenticated);
        QTRY_COMPARE(depth(topView()), 0);
        // A guarded pointer: if the view destroyed the page while its tab was hidden, it would
        // turn null and the later comparison would fail instead of reading freed memory.
        const QPointer<QQuickItem> cartPage = current(tabView(3));
        QVERIFY(cartPage);

        router->switchBranch(0);
        QVERIFY(tabView(0)->isVisible());
        QVERIFY(!tabView(3)->isVisible());
        router->push(QStringLiteral("/catalog"));
        // The catalog opens inside tab 0 and not over the shell, as the router's rule for tab
        // routes says.
        QCOMPARE(depth(tabView(0)), 2);
        QCOMPARE(pageRoute(tabView(0)), QStringLiteral("catalog"));

        router->switchBranch(3);
        QVERIFY(tabView(3)->isVisible());
        QCOMPARE(current(tabView(3)), cartPage.data());
        // Tab 0 is hidden now but keeps both of its pages.
        QCOMPARE(depth(tabView(0)), 2);

        // The shown tab again: back to its first page.
        router->switchBranch(0);
        // The first call shows tab 0 with its two pages, the second one resets it. A single call
        // would leave the catalog on top.
        router->switchBranch(0);
        QTRY_COMPARE(depth(tabView(0)), 1);
        QCOMPARE(pageRoute(tabView(0)), QStringLiteral("home"));
    }

    // A page opened on its own, nothing under it: back, by any of the
    // window's ways, shows the shell on its home tab.
    void lonePageGoesBackHome_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Esc") << "esc";
        QTest::newRow("Alt+Left") << "alt-left";
        QTest::newRow("mouse back button") << "mouse";
    }
    void lonePageGoesBackHome()
    {
        QFETCH(QString, how);
        // Has to come before open(), which creates the splash page and with it the warning.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("route splash is not among the resources")));
        open(QStringLiteral("/orders/5"));
        router->setSessionPhase(SessionPhase::Guest);
        QTRY_COMPARE(pageRoute(topView()), QStringLiteral("order"));
        QTRY_VERIFY(!busy(topView()));
        // An order opened directly has no shell beneath it, so the step back has to create one.
        QVERIFY(!view->property("shell").value<QObject *>());

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("route home is not among the resources")));
        if (how == QLatin1String("esc"))
            QTest::keyClick(window.get(), Qt::Key_Escape);
        else if (how == QLatin1String("alt-left"))
            QTest::keyClick(window.get(), Qt::Key_Left, Qt::AltModifier);
        else
            QTest::mouseClick(window.get(), Qt::BackButton, {}, QPoint(400, 300));
        QCOMPARE(router->location(), QStringLiteral("/home"));
        QTRY_COMPARE(depth(topView()), 0);
        QVERIFY(view->property("shell").value<QObject *>());
        QTRY_VERIFY(tabView(0)->isVisible());

        // On the tab's first page there is nothing further back.
        QTest::keyClick(window.get(), Qt::Key_Escape);
        QCOMPARE(router->location(), QStringLiteral("/home"));
    }

    void pagesWithoutShell()
    {
        open(QStringLiteral("/nowhere"));
        router->setSessionPhase(SessionPhase::Guest);
        QTRY_COMPARE(pageRoute(topView()), QStringLiteral("error"));
        QTRY_VERIFY(!busy(topView()));
        QCOMPARE(depth(topView()), 1);
        QVERIFY(!view->property("shell").value<QObject *>());

        // Replacing keeps one page; the error page's button leads home.
        router->replace(QStringLiteral("/orders/5?placed=1"));
        QTRY_COMPARE(depth(topView()), 1);
        QCOMPARE(pageRoute(topView()), QStringLiteral("order"));
        QVERIFY(screen(current(topView())));
        QCOMPARE(screen(current(topView()))->property("id").toLongLong(), 5);
        QCOMPARE(screen(current(topView()))->property("placed").toBool(), true);

        router->go(QStringLiteral("/wrong"));
        QTRY_COMPARE(pageRoute(topView()), QStringLiteral("error"));
        // The placeholder is the error page, told what was asked for.
        QVERIFY(screen(current(topView())));
        QCOMPARE(screen(current(topView()))->property("routeName").toString(), QStringLiteral("error"));
        QCOMPARE(screen(current(topView()))->property("location").toString(), QStringLiteral("/wrong"));
        // Emits the placeholder's signal by name, as a press of its button would; the view has to
        // have connected it to the router for the location to change.
        QVERIFY(QMetaObject::invokeMethod(screen(current(topView())), "homeRequested"));
        QCOMPARE(router->location(), QStringLiteral("/home"));
        QTRY_COMPARE(depth(topView()), 0);
        QVERIFY(view->property("shell").value<QObject *>());
        QVERIFY(tabView(0)->isVisible());

        // The picture is written beside the test program and stays there after the run for a look
        // by eye. The folder is created first, since save() does not create one and returns false,
        // which fails the test.
        const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(shots);
        router->push(QStringLiteral("/p/tea"));
        QTRY_VERIFY(!busy(topView()));
        QVERIFY(window->grabWindow().save(shots + QStringLiteral("/router_view_product.png")));
    }
};

// Written out by hand because QTEST_MAIN runs a single class and there are two here. The
// application object is created first and outlives both, as the windows need it.
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    int status = 0;
    {
        RouterTest test;
        // qExec() returns the number of failures. Combining the results with a bitwise or keeps
        // any failure in the exit status, and the second class runs even if the first one failed.
        // The block destroys each test object before the next is made.
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        RouterViewTest test;
        status |= QTest::qExec(&test, argc, argv);
    }
    return status;
}
#include "router_test.moc"

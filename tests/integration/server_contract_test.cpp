// The demo shop over HTTP on loopback, as a shopper's client meets it: the
// whole journey from registration to a paid and reviewed order, the keys and
// types the client reads, the refusals (401, 403, 404, 422, 400, 413), and what
// one abusive client can cost the shop.
#include "demo_server.h"

#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTcpSocket>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>
#include <nlohmann/json.hpp>
#include <cmath>
#include <optional>

using Json = nlohmann::ordered_json;
using shop::test::DemoServer;

// QCOMPARE for JSON values, printing both when they differ.
#define QCOMPARE_JSON(actual, expected)                                                               \
    do {                                                                                              \
        const Json actual_ = (actual);                                                                \
        const Json expected_ = (expected);                                                            \
        if (actual_ != expected_)                                                                     \
            QFAIL(("got " + actual_.dump() + ", expected " + expected_.dump()).c_str());              \
    } while (false)

namespace {

// One HTTP answer as a plain value: send() fills it before the network reply is let go, so a test
// can keep it, copy it or compare two of them freely. A status of 0 covers both a dropped
// connection and a timeout, since neither brings a status line.
struct Reply {
    int status = 0;       // 0 when no answer arrived
    QByteArray raw;
    Json body;            // discarded when the body is not JSON
    QByteArray contentType;
    // Discarded is the marker nlohmann's parser returns when exceptions are off and the text does
    // not parse. An empty body counts as not JSON, while a bare null would still count as JSON.
    bool isJson() const { return !body.is_discarded(); }
};

} // namespace

// QTest runs the slots in the order they are declared, and these lean on that: they share one
// shop, and the cart filled by one slot is ordered by a later one, whose order is then paid,
// reviewed and listed. Moving a slot, or running a late one by its name alone, takes away the
// state it starts from.
class ServerContractTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DemoServer> server;
    // Shared by the requests of the whole class, also those to the extra servers some tests start.
    // Replies arrive through this thread's event loop, which send() spins.
    QNetworkAccessManager nam;
    QString alice; // token of the shopper who walks the journey
    QString bob;   // another shopper
    // Set by placePayAndFollowTheOrder() and read by the slots after it; while it is 0 their order
    // paths point at no order of this journey.
    qint64 paidOrderId = 0;

    // Turns an asynchronous request into a blocking call by running a local event loop until the
    // reply finishes. An absent body and an empty one differ: nullopt sends no body and no content
    // type, while an empty QByteArray sends a JSON-typed request of zero length.
    Reply send(const QByteArray &method, const QUrl &url, const QString &token = {}, const std::optional<QByteArray> &body = std::nullopt)
    {
        QNetworkRequest request(url);
        request.setRawHeader("Accept", "application/json");
        if (!token.isEmpty())
            request.setRawHeader("Authorization", "Bearer " + token.toLatin1());
        if (body)
            request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        // The transfer timeout aborts a stalled request after 10 s, which also emits finished and
        // so ends the loop below. The 15 s timer is a second limit behind it.
        request.setTransferTimeout(10000);
        QNetworkReply *reply = body ? nam.sendCustomRequest(request, method, *body) : nam.sendCustomRequest(request, method);
        QEventLoop loop;
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // The loop is the timer's context object, so when send() returns and the loop is
        // destroyed, a timer still running is dropped with it instead of calling into a dead
        // object.
        QTimer::singleShot(15000, &loop, &QEventLoop::quit);
        // A reply that had already finished would have emitted its signal before the loop ran, and
        // exec() would then sit until the 15 s timer.
        if (!reply->isFinished())
            loop.exec();
        Reply out;
        // Without a status line the attribute is an invalid QVariant, which toInt() turns into 0.
        // The dropped-connection row of injectedFaults compares against exactly that.
        out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        out.raw = reply->readAll();
        out.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        // The last argument turns exceptions off: a page of HTML or a broken body gives a
        // discarded value that isJson() reports, instead of throwing out of the test.
        out.body = Json::parse(out.raw.constBegin(), out.raw.constEnd(), nullptr, false);
        // The caller owns a reply from the access manager. Its data has been copied into the
        // result by now, so it can be deleted when the event loop next gets to it.
        reply->deleteLater();
        return out;
    }

    // The resident memory of a process, from /proc.
    static qint64 residentKb(qint64 pid)
    {
        // Gives kilobytes, or -1 when the process is gone or the line is not found; the caller
        // checks its first reading to be above 0 before measuring growth from it.
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        // Files under /proc report a size of 0, so the content is read in one go rather than by
        // asking whether the end has been reached.
        for (const QByteArray &line : status.readAll().split('\n')) {
            // For a line such as "VmRSS:    20480 kB", mid(6) drops the label, trimming drops the
            // padding, and the first word is 20480.
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
        return -1;
    }

    // The query has to come through the second argument: setQuery() replaces whatever the path
    // string carried, so a "?page=2" written into the path would be lost.
    QUrl api(const QString &path, const QUrlQuery &query = {}) const
    {
        QUrl url(server->apiUrl().toString() + path);
        url.setQuery(query);
        return url;
    }

    Reply get(const QString &path, const QString &token = {}, const QUrlQuery &query = {}) { return send("GET", api(path, query), token); }
    // The body is always sent, so a call that has nothing to say passes Json::object() and the
    // shop receives "{}".
    Reply post(const QString &path, const Json &body, const QString &token = {})
    {
        return send("POST", api(path), token, QByteArray::fromStdString(body.dump()));
    }
    Reply put(const QString &path, const Json &body, const QString &token) { return send("PUT", api(path), token, QByteArray::fromStdString(body.dump())); }
    // Sends neither a body nor a content type, unlike post() and put().
    Reply del(const QString &path, const QString &token) { return send("DELETE", api(path), token); }

    // Returns the new shopper's token, or an empty string on failure. The QTest macros leave a
    // function with a plain return and so do not fit one that returns a value; initTestCase()
    // checks the result instead.
    QString registerShopper(const QString &email)
    {
        const Reply r = post("/auth/register", {{"name", "Покупатель"}, {"email", email.toStdString()}, {"phone", nullptr},
                                                {"password", "secret-pass-1"}, {"password_confirmation", "secret-pass-1"},
                                                {"consent", true}, {"marketing", false}, {"device_name", "mobile"}});
        if (r.status != 201 || !r.body.contains("token"))
            return {};
        return QString::fromStdString(r.body["token"].get<std::string>());
    }

    // Every product of a listing, walking its pages (bounded).
    QList<Json> allPages(const QString &path, QUrlQuery query, qint64 *total)
    {
        // Failure shows in two ways: the returned list is empty, and the total keeps what it held
        // before the first good page. Callers that look at the total alone therefore set it to 0
        // first.
        QList<Json> products;
        // The bound keeps a wrong last_page from looping on. A listing longer than 20 pages would
        // come back shorter than its total, which listingFilters() would report.
        for (int page = 1; page <= 20; ++page) {
            // The query is the function's own copy; the old number is removed first, or the third
            // request would carry page=1, page=2 and page=3 together.
            query.removeAllQueryItems(QStringLiteral("page"));
            query.addQueryItem(QStringLiteral("page"), QString::number(page));
            const Reply r = get(path, {}, query);
            if (r.status != 200)
                return {};
            for (const Json &p : r.body["data"])
                products.append(p);
            *total = r.body["meta"]["total"].get<qint64>();
            if (page >= r.body["meta"]["last_page"].get<int>())
                break;
        }
        return products;
    }

    // Finds the first variant with at least 3 pieces available, enough for the quantities of up to
    // 2 that the cart tests use. It returns 0 when none qualifies, and the slug must name an
    // existing product, because the answer's "data" is read without a status check.
    qint64 variantInStock(const char *slug)
    {
        const Reply r = get(QStringLiteral("/catalog/products/%1").arg(slug));
        for (const Json &v : r.body["data"]["variants"]) {
            if (v["available"].get<int>() > 2)
                return v["id"].get<qint64>();
        }
        return 0;
    }

private slots:
    void initTestCase()
    {
        // The shop's chat reply is set to come after 100 ms, well inside the time
        // chatAnswersAfterAShortDelay() polls for it.
        server = std::make_unique<DemoServer>(QStringList{QStringLiteral("--chat-delay-ms"), QStringLiteral("100")});
        // A failure here in initTestCase() makes QTest skip the test functions, so a shop that did
        // not start gives one clear error instead of a failure per slot.
        QVERIFY2(server->isRunning(), qPrintable(server->errorText()));
        alice = registerShopper(QStringLiteral("alice@example.com"));
        bob = registerShopper(QStringLiteral("bob@example.com"));
        QVERIFY(!alice.isEmpty());
        QVERIFY(!bob.isEmpty());
    }

    void signInAnswersTokenAndProfile()
    {
        // The address was registered in small letters and is typed here partly in capitals:
        // sign-in has to ignore case, and the profile below still shows the address as registered.
        const Reply r = post("/auth/login", {{"email", "ALICE@example.com"}, {"password", "secret-pass-1"}, {"device_name", "mobile"}});
        QCOMPARE(r.status, 200);
        QVERIFY(r.body["token"].is_string());
        QCOMPARE(r.body["token"].get<std::string>().size(), size_t(64)); // 32 random bytes in hex
        // A second sign-in gives a token of its own. The one from registration stays valid, as the
        // profile request with it further down shows.
        QVERIFY(r.body["token"].get<std::string>() != alice.toStdString());
        const Json &user = r.body["user"];
        QCOMPARE_JSON(user["email"], Json("alice@example.com"));
        for (const char *key : {"bonus_balance", "unread_chats", "unread_notifications"})
            QVERIFY2(user[key].is_number_integer(), key);
        QVERIFY(user["email_verified"].is_boolean());

        const Reply me = get("/auth/me", alice);
        QCOMPARE(me.status, 200);
        QCOMPARE_JSON(me.body["data"]["name"], Json("Покупатель"));
        // Registration sent the phone as null, and it comes back as null rather than as an empty
        // string.
        QVERIFY(me.body["data"]["phone"].is_null());
    }

    // One row per refusal. An empty "body" means that no body is sent, and empty "fields" means
    // that the answer must name no field at all.
    void refusals_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("token");
        QTest::addColumn<int>("status");
        // The order counts too: the keys are compared as a list, and ordered_json keeps them as
        // the shop wrote them. A row has to name its fields in the shop's order.
        QTest::addColumn<QStringList>("fields"); // expected keys of "errors"
        QTest::addColumn<QString>("code");

        QTest::newRow("me without token") << QByteArray("GET") << "/auth/me" << QByteArray() << QString() << 401 << QStringList() << QString();
        // 64 letters "a" have the length and alphabet of a real token, so the refusal comes from
        // the token being unknown and not from its shape.
        QTest::newRow("unknown token") << QByteArray("GET") << "/cart" << QByteArray() << QString(64, QLatin1Char('a')) << 401 << QStringList()
                                       << QString();
        QTest::newRow("blocked account") << QByteArray("POST") << "/auth/login"
                                         << QByteArray(R"({"email":"blocked@example.com","password":"demo12345"})") << QString() << 403
                                         << QStringList() << QStringLiteral("account_blocked");
        // The password is what is wrong, yet the error is filed under "email".
        QTest::newRow("wrong password") << QByteArray("POST") << "/auth/login" << QByteArray(R"({"email":"demo@example.com","password":"nope-nope"})")
                                        << QString() << 422 << QStringList{QStringLiteral("email")} << QString();
        // Five faults in one request must give five errors in one answer. The confirmation repeats
        // the short password, so the password is refused for itself and not for a mismatch.
        QTest::newRow("registration fields")
            << QByteArray("POST") << "/auth/register"
            << QByteArray(R"({"name":" ","email":"not-an-address","phone":"12","password":"short","password_confirmation":"short","consent":false})")
            << QString() << 422
            << QStringList{QStringLiteral("name"), QStringLiteral("email"), QStringLiteral("phone"), QStringLiteral("password"), QStringLiteral("consent")}
            << QString();
        QTest::newRow("e-mail taken") << QByteArray("POST") << "/auth/register"
                                      << QByteArray(R"({"name":"Ещё","email":"demo@example.com","password":"secret-pass-1","password_confirmation":"secret-pass-1","consent":true})")
                                      << QString() << 422 << QStringList{QStringLiteral("email")} << QString();
        QTest::newRow("broken JSON") << QByteArray("POST") << "/auth/login" << QByteArray(R"({"email": "a@b.c", )") << QString() << 400
                                     << QStringList() << QString();
        // Well-formed JSON, but an array: the shop wants an object at the top and answers 400 as
        // it does for text that does not parse.
        QTest::newRow("JSON that is not an object") << QByteArray("POST") << "/auth/login" << QByteArray("[1, 2]") << QString() << 400
                                                    << QStringList() << QString();
        // 1100 × 1024 is 1,126,400 bytes, above the limit of 1 MiB (1,048,576). Blanks are not
        // JSON either, so a 413 instead of a 400 shows that the size is judged before the content.
        QTest::newRow("body over the limit") << QByteArray("POST") << "/auth/login" << QByteArray(1100 * 1024, ' ') << QString() << 413
                                             << QStringList() << QString();
        QTest::newRow("unknown product") << QByteArray("GET") << "/catalog/products/no-such-thing" << QByteArray() << QString() << 404
                                         << QStringList() << QString();
        // The path exists for GET, hence 405 and not the 404 of an unknown one.
        QTest::newRow("wrong method") << QByteArray("DELETE") << "/catalog/home" << QByteArray() << QString() << 405 << QStringList() << QString();
    }

    void refusals()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QString, token);
        QFETCH(int, status);
        QFETCH(QStringList, fields);
        QFETCH(QString, code);
        const Reply r = send(method, api(path), token, body.isEmpty() ? std::nullopt : std::optional<QByteArray>(body));
        QCOMPARE(r.status, status);
        // Whatever the status, a refusal must be JSON with a non-empty message. On failure the
        // first 200 bytes of the answer are printed.
        QVERIFY2(r.isJson() && r.body["message"].is_string() && !r.body["message"].get<std::string>().empty(), r.raw.left(200).constData());
        // Stays empty when the answer has no "errors", so the comparison below also fails a row
        // that expects no field errors but gets some.
        QStringList sent;
        if (r.body.contains("errors")) {
            for (auto it = r.body["errors"].begin(); it != r.body["errors"].end(); ++it) {
                QVERIFY(it.value().is_array() && !it.value().empty());
                sent << QString::fromStdString(it.key());
            }
        }
        QCOMPARE(sent, fields);
        if (!code.isEmpty())
            QCOMPARE_JSON(r.body["code"], Json(code.toStdString()));
    }

    // Signs bob in a second time and ends just that session. The class's own token for bob must
    // survive, as later slots use it to play the other shopper.
    void revokedTokenIsRefused()
    {
        const Reply login = post("/auth/login", {{"email", "bob@example.com"}, {"password", "secret-pass-1"}});
        const QString token = QString::fromStdString(login.body["token"].get<std::string>());
        QCOMPARE(get("/auth/me", token).status, 200);
        QCOMPARE(post("/auth/logout", Json::object(), token).status, 200);
        QCOMPARE(get("/auth/me", token).status, 401);
        QCOMPARE(get("/auth/me", bob).status, 200); // other devices stay signed in
    }

    void homeAndCategoryTree()
    {
        // Sent without a token: the home page and the category tree are open to guests.
        const Reply home = get("/catalog/home");
        QCOMPARE(home.status, 200);
        QVERIFY(!home.body["hero"].empty());
        QVERIFY(!home.body["mid"].empty());
        for (const Json &banner : home.body["hero"]) {
            QVERIFY(banner["title"].is_string());
            QVERIFY(banner["theme"].is_string());
        }
        QVERIFY(home.body["rails"].size() >= 2);
        for (const Json &rail : home.body["rails"])
            QVERIFY(!rail["products"].empty());
        QVERIFY(home.body["features"].size() >= 3);
        QCOMPARE_JSON(home.body["store"]["name"], Json("Демо-лавка"));

        const Reply tree = get("/catalog/categories");
        QCOMPARE(tree.status, 200);
        QCOMPARE(tree.body["data"].size(), size_t(8));
        // Counts the entries of the third level, as the tree is root, group, leaf. The checks on
        // the way down demand that no root and no group is empty.
        int leaves = 0;
        for (const Json &root : tree.body["data"]) {
            QVERIFY(!root["children"].empty());
            for (const Json &group : root["children"]) {
                QVERIFY(!group["children"].empty());
                leaves += int(group["children"].size());
            }
        }
        QVERIFY(leaves >= 30);
    }

    // Checks JSON types as well as presence, so a number that turned into a string is caught here
    // and reported by its key.
    void cardsCarryTheKeysTheClientReads()
    {
        const Reply page = get("/catalog/categories/kuhnya");
        QCOMPARE(page.status, 200);
        const Json &card = page.body["data"].at(0);
        for (const char *key : {"id", "reviews_count", "variants_count", "available", "backorder_days"})
            QVERIFY2(card[key].is_number_integer(), key);
        // A price or a rating may arrive whole or with a fraction, 390 or 4.5, so any number is
        // accepted here, unlike the integer counters above.
        for (const char *key : {"price", "rating"})
            QVERIFY2(card[key].is_number(), key);
        for (const char *key : {"is_hit", "purchasable"})
            QVERIFY2(card[key].is_boolean(), key);
        for (const char *key : {"slug", "name", "emoji", "web_url"})
            QVERIFY2(card[key].is_string(), key);
        QVERIFY(card["variant_id"].is_number_integer());
        // The link leads to the web site beside the API, so it is built on the base URL;
        // sitePages() opens such a page.
        QVERIFY(QString::fromStdString(card["web_url"].get<std::string>()).startsWith(server->baseUrl().toString() + "/p/"));

        // The path runs from the root down to the category itself, which makes the requested one
        // its last element.
        QCOMPARE_JSON(page.body["path"].back()["slug"], Json("kuhnya"));
        QCOMPARE_JSON(page.body["branch"]["slug"], Json("kuhnya"));
        QVERIFY(page.body["price"]["lo"].get<qint64>() <= page.body["price"]["hi"].get<qint64>());
        QVERIFY(!page.body["sorts"].empty());
        QVERIFY(!page.body["facets"].empty());
        QVERIFY(page.body["facets"][0]["attribute"]["name"].is_string());
        QVERIFY(!page.body["brands"].empty());

        const Reply product = get("/catalog/products/chajnik-1");
        QCOMPARE(product.status, 200);
        const Json &p = product.body["data"];
        QCOMPARE_JSON(p["slug"], Json("chajnik-1"));
        QVERIFY(p["variants"].size() >= 1 && p["variants"].size() <= 6);
        for (const Json &v : p["variants"]) {
            QVERIFY(v["id"].is_number_integer());
            QVERIFY(v["purchasable"].is_boolean());
            for (const Json &value : v["values"]) {
                QVERIFY(value["attribute_id"].is_number_integer());
                QVERIFY(value["value"].is_string());
            }
        }
        // These lists must have content for this product. Reviews and questions may be empty, so
        // for them the type alone is checked below.
        for (const char *list : {"categories", "specs", "delivery_methods", "store_pickup", "related", "bought_with", "documents"})
            QVERIFY2(p[list].is_array() && !p[list].empty(), list);
        QVERIFY(p["reviews"].is_array());
        QVERIFY(p["questions"].is_array());
        QVERIFY(p["store_pickup"][0]["point"]["name"].is_string());
        QVERIFY(p["delivery_methods"][0]["pricing"].is_string());
    }

    // The "rule" column names what must hold for the products found, several rules being joined
    // with "+". The last row yields three: available, discounted and ascending.
    void listingFilters_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("rule");
        QTest::newRow("cheapest first") << "sort=price_asc" << "ascending";
        QTest::newRow("dearest first") << "sort=price_desc" << "descending";
        QTest::newRow("in stock") << "stock=1" << "available";
        QTest::newRow("on sale") << "sale=1" << "discounted";
        QTest::newRow("bestsellers") << "hit=1" << "hit";
        QTest::newRow("four stars and up") << "stars=4" << "stars4";
        QTest::newRow("price range") << "min=1000&max=3000" << "range";
        QTest::newRow("switches together") << "stock=1&sale=1&sort=price_asc" << "available+discounted+ascending";
    }

    void listingFilters()
    {
        QFETCH(QString, query);
        QFETCH(QString, rule);
        // The size of the whole category, against which a filter has to show that it left
        // something out.
        qint64 unfiltered = 0;
        allPages(QStringLiteral("/catalog/categories/kuhnya"), {}, &unfiltered);
        qint64 total = 0;
        const QList<Json> products = allPages(QStringLiteral("/catalog/categories/kuhnya"), QUrlQuery(query), &total);
        // The pages walked must add up to the total the shop reports, which catches a short page
        // as well as a listing cut off by the bound in allPages().
        QCOMPARE(qint64(products.size()), total);
        QVERIFY(total > 0);
        const QStringList rules = rule.split(QLatin1Char('+'));
        // A sort alone leaves the number of products as it was, so rows with a sort rule skip this
        // comparison, the combined row included.
        if (!rules.contains(QStringLiteral("ascending")) && !rules.contains(QStringLiteral("descending")))
            QVERIFY2(total < unfiltered, "the filter should leave some products out");
        // The starting value lies beyond the prices on the side the sort begins from, so the first
        // product passes: 1e12 for descending, -1 for ascending.
        double previous = rules.contains(QStringLiteral("descending")) ? 1e12 : -1;
        bool orderable = true;
        for (const Json &p : products) {
            const double price = p["price"].get<double>();
            // Products that cannot be ordered close the list whatever the sort.
            if (!p["purchasable"].get<bool>() && orderable) {
                // The part that cannot be ordered is sorted on its own, so the comparison starts
                // afresh once, at its first product. With ascending prices 100, 500 and then 200,
                // 300 that cannot be ordered, 200 is compared with -1 and not with 500.
                orderable = false;
                previous = rules.contains(QStringLiteral("descending")) ? 1e12 : -1;
            }
            if (rules.contains(QStringLiteral("ascending")))
                QVERIFY(price >= previous);
            if (rules.contains(QStringLiteral("descending")))
                QVERIFY(price <= previous);
            previous = price;
            if (rules.contains(QStringLiteral("available")))
                QVERIFY(p["available"].get<int>() > 0);
            // A sale product needs both halves: a positive discount and an old price above the
            // current one.
            if (rules.contains(QStringLiteral("discounted")))
                QVERIFY(p["discount"].get<int>() > 0 && p["old_price"].get<double>() > price);
            if (rules.contains(QStringLiteral("hit")))
                QVERIFY(p["is_hit"].get<bool>());
            if (rules.contains(QStringLiteral("stars4")))
                QVERIFY(p["rating"].get<double>() >= 4);
            if (rules.contains(QStringLiteral("range")))
                QVERIFY(price >= 1000 && price <= 3000);
        }
    }

    void facetCountsMatchTheFilteredListing()
    {
        const Reply page = get("/catalog/categories/odezhda");
        QCOMPARE(page.status, 200);
        // The count printed beside a brand is a promise: filtering by that brand must give exactly
        // so many products.
        const Json brand = page.body["brands"].at(0);
        qint64 total = 0;
        allPages(QStringLiteral("/catalog/categories/odezhda"), QUrlQuery(QStringLiteral("brand=%1").arg(brand["id"].get<qint64>())), &total);
        QCOMPARE(total, brand["count"].get<qint64>());

        // Two values of one attribute widen the choice; a second attribute narrows it.
        const Json facet = page.body["facets"].at(0);
        // Needs a first facet with at least two values; at() throws when there are fewer, and the
        // test fails there.
        const Json a = facet["values"].at(0), b = facet["values"].at(1);
        qint64 onlyA = 0, both = 0;
        allPages(QStringLiteral("/catalog/categories/odezhda"), QUrlQuery(QStringLiteral("attr=%1").arg(a["id"].get<qint64>())), &onlyA);
        QCOMPARE(onlyA, a["count"].get<qint64>());
        allPages(QStringLiteral("/catalog/categories/odezhda"),
                 QUrlQuery(QStringLiteral("attr=%1,%2").arg(a["id"].get<qint64>()).arg(b["id"].get<qint64>())), &both);
        // A product may carry both values, so the union lies between the first count and the sum.
        // With counts of 5 and 3, from 5 to 8 products are right.
        QVERIFY(both >= onlyA && both <= a["count"].get<qint64>() + b["count"].get<qint64>());
        // Different parameters are combined with "and", so the result cannot be larger than the
        // smaller of the two lists.
        const Reply narrowed = get("/catalog/categories/odezhda", {},
                                   QUrlQuery(QStringLiteral("attr=%1&brand=%2").arg(a["id"].get<qint64>()).arg(brand["id"].get<qint64>())));
        QVERIFY(narrowed.body["meta"]["total"].get<qint64>() <= qMin(onlyA, brand["count"].get<qint64>()));
    }

    void pagingIsTheServers()
    {
        const Reply first = get("/catalog/categories/dom-i-uyut", {}, QUrlQuery(QStringLiteral("page=1")));
        const Reply second = get("/catalog/categories/dom-i-uyut", {}, QUrlQuery(QStringLiteral("page=2")));
        QCOMPARE_JSON(first.body["meta"]["current_page"], Json(1));
        QCOMPARE_JSON(second.body["meta"]["current_page"], Json(2));
        // Without a second page the check for repeated products would have nothing to compare.
        QVERIFY(first.body["meta"]["last_page"].get<int>() >= 2);
        QSet<qint64> ids;
        for (const Json &p : first.body["data"])
            ids.insert(p["id"].get<qint64>());
        // A sort that leaves ties in no fixed order could put one product on both pages and drop
        // another; no id of the second page may have been on the first.
        for (const Json &p : second.body["data"])
            QVERIFY2(!ids.contains(p["id"].get<qint64>()), "a product on two pages");
        // Asking past the end is not an error: the answer is 200 with an empty list.
        const Reply beyond = get("/catalog/categories/dom-i-uyut", {}, QUrlQuery(QStringLiteral("page=999")));
        QCOMPARE(beyond.status, 200);
        QVERIFY(beyond.body["data"].empty());
    }

    void search_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<QString>("searched");
        QTest::addColumn<QString>("reason"); // empty: no correction
        QTest::addColumn<bool>("found");
        QTest::newRow("plain") << "чайник" << false << "чайник" << "" << true;
        // The same keys on the two layouts: x, f, q, y, b, r are ч, а, й, н, и, к. The next row
        // goes the other way, where ы, з, а are s, p, f.
        QTest::newRow("latin keys for russian") << "xfqybr" << false << "чайник" << "layout" << true;
        QTest::newRow("russian keys for latin") << "ыза" << false << "spf" << "layout" << true;
        QTest::newRow("one letter wrong") << "чайнек" << false << "чайник" << "typo" << true;
        // The last two letters have changed places, which has to count as a single slip just like
        // the wrong letter in the row above.
        QTest::newRow("two letters swapped") << "кофеварак" << false << "кофеварка" << "typo" << true;
        // The text of the layout row again, now with "exact": it is searched as it stands, finds
        // nothing and reports no correction.
        QTest::newRow("exact keeps the layout") << "xfqybr" << true << "xfqybr" << "" << false;
        QTest::newRow("nothing like it") << "qqqqzzzz" << false << "qqqqzzzz" << "" << false;
    }

    void search()
    {
        QFETCH(QString, typed);
        QFETCH(bool, exact);
        QFETCH(QString, searched);
        QFETCH(QString, reason);
        QFETCH(bool, found);
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("q"), typed);
        query.addQueryItem(QStringLiteral("page"), QStringLiteral("1"));
        if (exact)
            query.addQueryItem(QStringLiteral("exact"), QStringLiteral("1"));
        const Reply r = get("/catalog/search", {}, query);
        QCOMPARE(r.status, 200);
        QCOMPARE(QString::fromStdString(r.body["query"].get<std::string>()), searched);
        // "query" holds the text that was really searched. "fixed_from" holds the typed one, and
        // is null when the two are the same.
        if (reason.isEmpty()) {
            QVERIFY(r.body["fixed_from"].is_null());
        } else {
            QCOMPARE(QString::fromStdString(r.body["fixed_from"].get<std::string>()), typed);
            QCOMPARE(QString::fromStdString(r.body["fixed_reason"].get<std::string>()), reason);
        }
        QCOMPARE(r.body["meta"]["total"].get<qint64>() > 0, found);
        // A page holds at most 24 cards: a total of 30 gives 24 on the first page, a total of 7
        // gives 7, and 0 gives none.
        QCOMPARE(qint64(r.body["data"].size()), qMin<qint64>(r.body["meta"]["total"].get<qint64>(), 24));
    }

    void searchOffersCategories()
    {
        QUrlQuery query(QStringLiteral("q=чайник&page=1"));
        const Reply r = get("/catalog/search", {}, query);
        QVERIFY(!r.body["categories"].empty());
        QCOMPARE_JSON(r.body["categories"][0]["slug"], Json("chajniki"));
    }

    // Texts that would alter an SQL statement if pasted into it. As a slug they simply name
    // nothing and give 404; as search text or filter values they are answered with 200.
    void hostileTextChangesNothing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("status");
        QTest::newRow("quote in a product slug") << "/catalog/products/chajnik-1' OR '1'='1" << "" << 404;
        QTest::newRow("statement in a product slug") << "/catalog/products/x'; DROP TABLE products; --" << "" << 404;
        // The encoded slashes must stay part of one slug. Decoded too early, the path would climb
        // out of the product and end at another address.
        QTest::newRow("encoded slash in a slug") << "/catalog/products/chajnik-1%2F..%2F..%2Fcart" << "" << 404;
        QTest::newRow("statement in a category slug") << "/catalog/categories/kuhnya\"; DELETE FROM variants; --" << "" << 404;
        QTest::newRow("statement in the search") << "/catalog/search" << "q=%27%3B%20DELETE%20FROM%20products%3B%20--&page=1" << 200;
        // Decoded, the sort ends in "; DROP TABLE orders", the brand is "1 OR 1=1" and the minimum
        // is "0 --". Filter values of no use do not make the request fail.
        QTest::newRow("statement in filters") << "/catalog/categories/kuhnya" << "sort=price_asc%3B%20DROP%20TABLE%20orders&brand=1%20OR%201%3D1&min=0%20--"
                                              << 200;
    }

    void hostileTextChangesNothing()
    {
        QFETCH(QString, path);
        QFETCH(QString, query);
        QFETCH(int, status);
        qint64 before = 0;
        allPages(QStringLiteral("/catalog/categories/kuhnya"), {}, &before);
        // Built here and not by api(), to control the encoding: tolerant mode escapes the quotes
        // and blanks in the path, while strict mode takes the query as already encoded and keeps
        // its percent codes.
        QUrl url(server->apiUrl().toString() + path, QUrl::TolerantMode);
        url.setQuery(query, QUrl::StrictMode);
        const Reply r = send("GET", url);
        QCOMPARE(r.status, status);
        QVERIFY(r.isJson());
        qint64 after = 0;
        allPages(QStringLiteral("/catalog/categories/kuhnya"), {}, &after);
        // The request must leave the data alone: the category has as many products as before, and
        // a known product still opens.
        QCOMPARE(after, before);
        QCOMPARE(get("/catalog/products/chajnik-1").status, 200);
    }

    void cartMergeAndChanges()
    {
        const qint64 kettle = variantInStock("chajnik-1");
        const qint64 mug = variantInStock("kruzhka-1");
        QVERIFY(kettle && mug);
        // A variant that does not exist is passed over and the rest is merged, so a stale entry in
        // a client's cart does not cost the shopper the other lines.
        Reply r = post("/cart/merge", {{"items", {{{"variant_id", kettle}, {"quantity", 1}}, {{"variant_id", 99999999}, {"quantity", 1}}}}}, alice);
        QCOMPARE(r.status, 200);
        QCOMPARE(r.body["data"]["items"].size(), size_t(1));
        // Merging the same line again adds up.
        r = post("/cart/merge", {{"items", {{{"variant_id", kettle}, {"quantity", 1}}, {{"variant_id", mug}, {"quantity", 2}}}}}, alice);
        // A reference into the current answer: it must not be used once the next request is
        // assigned to r. The kettle comes first with 1 + 1 = 2 pieces, so a merge adds to a line
        // and leaves it in its place.
        const Json &items = r.body["data"]["items"];
        QCOMPARE(items.size(), size_t(2));
        QCOMPARE_JSON(items[0]["variant_id"], Json(kettle));
        QCOMPARE_JSON(items[0]["quantity"], Json(2));
        for (const char *key : {"product_id", "max_quantity", "available"})
            QVERIFY2(items[0][key].is_number_integer(), key);
        // Both lines hold 2 pieces at this point, the kettle from two merges and the mug from one.
        const double total = items[0]["price"].get<double>() * 2 + items[1]["price"].get<double>() * 2;
        QCOMPARE(r.body["data"]["total"].get<double>(), total);

        // Unlike a merge, PUT sets the quantity: the mug goes from 2 to 1.
        r = put(QStringLiteral("/cart/items/%1").arg(mug), {{"quantity", 1}}, alice);
        QCOMPARE_JSON(r.body["data"]["items"][1]["quantity"], Json(1));
        r = put(QStringLiteral("/cart/items/%1").arg(mug), {{"quantity", 100000}}, alice);
        QCOMPARE(r.status, 422);
        QVERIFY(r.body["errors"].contains("quantity"));
        r = del(QStringLiteral("/cart/items/%1").arg(mug), alice);
        QCOMPARE(r.body["data"]["items"].size(), size_t(1));
        QCOMPARE(get("/cart", bob).body["data"]["items"].size(), size_t(0)); // one shopper's cart only
        // PUT on a variant that is no longer in the cart puts it back. The cart is left with two
        // kettles and two mugs, the two lines the checkout tests count on.
        r = put(QStringLiteral("/cart/items/%1").arg(mug), {{"quantity", 2}}, alice);
        QCOMPARE(r.body["data"]["items"].size(), size_t(2));
    }

    void favouritesMergeAndToggle()
    {
        const qint64 kettle = get("/catalog/products/chajnik-1").body["data"]["id"].get<qint64>();
        const qint64 candle = get("/catalog/products/svecha-1").body["data"]["id"].get<qint64>();
        // Four ids go in and two stay: the repeated kettle counts once and the unknown product is
        // passed over.
        Reply r = post("/favorites/merge", {{"product_ids", {kettle, candle, kettle, 99999999}}}, alice);
        QCOMPARE(r.status, 200);
        QCOMPARE(r.body["ids"].size(), size_t(2));
        QCOMPARE(r.body["data"].size(), size_t(2));
        // The kettle is a favourite from the merge, so the first toggle takes it out and the
        // second brings it back. An unknown product, ignored by the merge, is a 404 here.
        r = post(QStringLiteral("/favorites/%1/toggle").arg(kettle), Json::object(), alice);
        QCOMPARE_JSON(r.body["favorite"], Json(false));
        r = post(QStringLiteral("/favorites/%1/toggle").arg(kettle), Json::object(), alice);
        QCOMPARE_JSON(r.body["favorite"], Json(true));
        QCOMPARE(get("/favorites", alice).body["ids"].size(), size_t(2));
        QCOMPARE(get("/favorites", bob).body["ids"].size(), size_t(0));
        QCOMPARE(post("/favorites/99999999/toggle", Json::object(), alice).status, 404);
    }

    // Works on the two lines cartMergeAndChanges() left in alice's cart, and orders nothing.
    void checkoutOptionsAndQuotes()
    {
        const Reply options = get("/checkout", alice);
        QCOMPARE(options.status, 200);
        QStringList delivery;
        for (const Json &m : options.body["delivery_methods"])
            delivery << QString::fromStdString(m["code"].get<std::string>());
        QVERIFY(delivery.contains(QStringLiteral("courier")) && delivery.contains(QStringLiteral("pickup")));
        // At least one delivery method must be priced by its carrier, so that this kind of pricing
        // is present in the demo data.
        bool carrier = false;
        for (const Json &m : options.body["delivery_methods"])
            carrier = carrier || m["pricing"] == Json("carrier");
        QVERIFY(carrier);
        QVERIFY(!options.body["payment_methods"].empty());
        QVERIFY(!options.body["pickup_points"].empty());
        QVERIFY(!options.body["pickup_cities"].empty());
        QVERIFY(options.body["pickup_default_city"].is_string());
        // A newly registered shopper already has bonuses; placePayAndFollowTheOrder() spends 100
        // of them.
        QVERIFY(options.body["bonus"]["balance"].get<qint64>() > 0);
        QVERIFY(options.body["bonus"]["max"].get<qint64>() <= options.body["bonus"]["balance"].get<qint64>());
        QCOMPARE(options.body["cart"]["items"].size(), size_t(2));

        const Reply quote = post("/checkout/delivery-cost", {{"delivery_method", "courier"}, {"pickup_point_id", nullptr}}, alice);
        QCOMPARE(quote.status, 200);
        QVERIFY(quote.body["cost"].is_number());
        QCOMPARE(post("/checkout/delivery-cost", {{"delivery_method", "teleport"}, {"pickup_point_id", nullptr}}, alice).status, 422);

        // The city is typed in small letters and the rows say "Казань": the match ignores case for
        // Cyrillic too.
        const Reply kazan = get("/pickup-points/search", alice, QUrlQuery(QStringLiteral("city=казань")));
        QVERIFY(!kazan.body["rows"].empty());
        for (const Json &p : kazan.body["rows"])
            QCOMPARE_JSON(p["city"], Json("Казань"));
        // Text and city narrow the result together, and the word for a parcel locker must bring up
        // lockers alone.
        const Reply lockers = get("/pickup-points/search", alice, QUrlQuery(QStringLiteral("q=постамат&city=Москва")));
        QVERIFY(!lockers.body["rows"].empty());
        for (const Json &p : lockers.body["rows"])
            QVERIFY(p["postamat"].get<bool>());
    }

    void promoCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("ok");
        // Typed in small letters on purpose: the code is accepted, and the answer gives it back in
        // capitals.
        QTest::newRow("percent") << "sale10" << true;
        QTest::newRow("fixed amount") << "WELCOME300" << true;
        QTest::newRow("expired") << "SUMMER2020" << false;
        QTest::newRow("unknown") << "NOPE" << false;
    }

    void promoCodes()
    {
        QFETCH(QString, code);
        QFETCH(bool, ok);
        // A code that does not work is still a 200, with "ok" false and an error text; the cart of
        // two lines gives the accepted ones something to discount.
        const Reply r = post("/checkout/promo", {{"code", code.toStdString()}}, alice);
        QCOMPARE(r.status, 200);
        QCOMPARE(r.body["ok"].get<bool>(), ok);
        if (ok) {
            QCOMPARE(QString::fromStdString(r.body["code"].get<std::string>()), code.toUpper());
            QVERIFY(r.body["discount"].get<double>() > 0);
        } else {
            QVERIFY(!r.body["error"].get<std::string>().empty());
        }
    }

    void placingRefusesIncompleteOrders()
    {
        // A street of one blank must count as empty and "123" as no phone number. The faults are
        // reported together, the expired promo code among them, so the shopper can mend them in
        // one go.
        const Json payload = {{"delivery_method", "courier"}, {"payment_method", "card"}, {"notes", ""}, {"promo_code", "SUMMER2020"},
                              {"address_mode", "new"}, {"city", ""}, {"street", " "}, {"house", ""}, {"apartment", ""},
                              {"entrance", ""}, {"floor", ""}, {"intercom_code", ""}, {"comment", ""},
                              {"recipient_name", ""}, {"recipient_phone", "123"}};
        const Reply r = post("/checkout", payload, alice);
        QCOMPARE(r.status, 422);
        for (const char *field : {"city", "street", "house", "recipient_name", "recipient_phone", "promo_code"})
            QVERIFY2(r.body["errors"].contains(field), field);
        QCOMPARE(get("/cart", alice).body["data"]["items"].size(), size_t(2)); // nothing was ordered

        // With pickup a point has to be chosen, and a recipient id that does not exist is refused
        // as a field error of the order rather than with a 404.
        const Reply pickup = post("/checkout", {{"delivery_method", "pickup"}, {"payment_method", "card"}, {"notes", ""},
                                                {"pickup_point_id", nullptr}, {"recipient_id", 99999999}},
                                  alice);
        QCOMPARE(pickup.status, 422);
        QVERIFY(pickup.body["errors"].contains("pickup_point_id"));
        QVERIFY(pickup.body["errors"].contains("recipient_id"));
    }

    void placePayAndFollowTheOrder()
    {
        // Taken before the order, to compare with the balance after it.
        const qint64 balance = get("/auth/me", alice).body["data"]["bonus_balance"].get<qint64>();
        const Json payload = {{"delivery_method", "courier"}, {"payment_method", "card"}, {"notes", "Позвоните за час"},
                              {"promo_code", "SALE10"}, {"bonus_spend", 100}, {"address_mode", "new"},
                              {"city", "Москва"}, {"street", "ул. Новая"}, {"house", "7"}, {"apartment", "12"},
                              {"entrance", "1"}, {"floor", "3"}, {"intercom_code", "12К"}, {"comment", ""},
                              {"recipient_name", "Алиса"}, {"recipient_phone", "+7 (900) 555-66-77"}};
        // The stock a search shows for each line's product, before and after:
        // the shop's listings must follow what an order took.
        const Json lines = get("/cart", alice).body["data"]["items"];
        // The cart is empty once the order is placed, so the lines are copied beforehand; they
        // serve for the stock check on both sides of the order.
        QVERIFY(!lines.empty());
        // Looks a line's product up by search and returns the stock on its card, or -1 when no
        // card on the first page has its slug. Since a line holds at least one piece, -1 fails the
        // check after placing.
        const auto searchedStock = [this](const Json &line) {
            QUrlQuery query;
            // The name's words before its quoted model name.
            const QString name = QString::fromStdString(line["name"].get<std::string>());
            // The part before the first " «" is kept, so a name like "Чайник «Модель»" is searched
            // as "Чайник". With "exact" the shop does not replace that word by another.
            query.addQueryItem(QStringLiteral("q"), name.section(QStringLiteral(" «"), 0, 0));
            query.addQueryItem(QStringLiteral("exact"), QStringLiteral("1"));
            const Reply found = get("/catalog/search", {}, query);
            for (const Json &card : found.body["data"])
                if (card["slug"] == line["slug"])
                    return card["available"].get<qint64>();
            return qint64(-1);
        };
        QList<qint64> stockBefore;
        for (const Json &line : lines)
            stockBefore << searchedStock(line);

        const Reply placed = post("/checkout", payload, alice);
        QCOMPARE(placed.status, 201);
        const Json &order = placed.body["data"];
        // Kept for the later slots, which open, list and try to touch this same order.
        paidOrderId = order["id"].get<qint64>();
        for (qsizetype i = 0; i < stockBefore.size(); ++i) {
            const Json &line = lines[size_t(i)];
            QVERIFY2(stockBefore[i] >= line["quantity"].get<qint64>(), line.dump().c_str());
            // The search must show the new stock at once: 12 pieces before and 2 ordered leave 10.
            // An answer remembered from before the order would still say 12.
            QCOMPARE(searchedStock(line), stockBefore[i] - line["quantity"].get<qint64>());
        }
        QVERIFY(placed.body["payment_url"].is_string());
        QCOMPARE_JSON(order["applied_promo_code"], Json("SALE10"));
        QCOMPARE_JSON(order["bonus_spent"], Json(100));
        const double goods = order["goods_total"].get<double>();
        // Ten percent, rounded to hundredths. For goods of 1234.56, times 10 is 12345.6, rounded
        // 12346, and divided by 100 gives 123.46.
        QCOMPARE(order["discount_amount"].get<double>(), std::round(goods * 10) / 100.0);
        // Promo code and bonuses reduce the goods, never below zero, and delivery is added after
        // that. Goods of 5000 make 5000 - 500 - 100 = 4400 plus delivery.
        QCOMPARE(order["total"].get<double>(),
                 std::max(0.0, goods - order["discount_amount"].get<double>() - 100) + order["delivery_cost"].get<double>());
        QCOMPARE(order["items"].size(), size_t(2));
        QVERIFY(order["can_pay"].get<bool>());
        QCOMPARE_JSON(order["payment_status"]["value"], Json("pending"));
        QVERIFY(order["status"]["steps"].size() >= 3);
        QCOMPARE_JSON(order["status"]["step"], Json(0));
        QVERIFY(!order["events"].empty());

        // What placing changed in the account.
        QCOMPARE(get("/cart", alice).body["data"]["items"].size(), size_t(0));
        // The bonuses are taken when the order is placed, not when it is paid.
        QCOMPARE(get("/auth/me", alice).body["data"]["bonus_balance"].get<qint64>(), balance - 100);
        // The address typed into the order is saved to the account, and so is the recipient;
        // switchPaymentThenPay() reuses both by their ids.
        const Reply addresses = get("/addresses", alice);
        QCOMPARE(addresses.body["data"].size(), size_t(1));
        QVERIFY(QString::fromStdString(addresses.body["data"][0]["formatted"].get<std::string>()).contains(QStringLiteral("ул. Новая")));
        const Reply recipients = get("/recipients", alice);
        QCOMPARE(recipients.body["data"].size(), size_t(1));
        // The number was sent with brackets around its code and is stored in one uniform spelling.
        QCOMPARE_JSON(recipients.body["data"][0]["phone"], Json("+7 900 555-66-77"));

        // The payment page's button marks the order paid.
        const QUrl payUrl(QString::fromStdString(placed.body["payment_url"].get<std::string>()));
        // The payment page belongs to the demo shop itself, so paying stays on loopback.
        QCOMPARE(payUrl.host(), QStringLiteral("127.0.0.1"));
        const Reply page = send("GET", payUrl);
        QCOMPARE(page.status, 200);
        QVERIFY(page.contentType.startsWith("text/html"));
        QVERIFY(QString::fromUtf8(page.raw).contains(QStringLiteral("Оплатить")));
        // Sent without a token, as a browser that opened the link would do it. The empty body is
        // there so that the request goes out as a POST with a length of zero.
        QCOMPARE(send("POST", payUrl, {}, QByteArray()).status, 200);
        const Reply after = get(QStringLiteral("/orders/%1").arg(paidOrderId), alice);
        QCOMPARE_JSON(after.body["data"]["payment_status"]["value"], Json("paid"));
        QCOMPARE_JSON(after.body["data"]["can_pay"], Json(false));
        QCOMPARE_JSON(after.body["data"]["status"]["step"], Json(1));
        // A paid order cannot be paid again; a new payment link is refused with 422.
        QCOMPARE(post(QStringLiteral("/orders/%1/pay").arg(paidOrderId), Json::object(), alice).status, 422);

        const Reply list = get("/orders", alice, QUrlQuery(QStringLiteral("page=1")));
        QCOMPARE_JSON(list.body["meta"]["total"], Json(1));
        QCOMPARE_JSON(list.body["data"][0]["id"], Json(paidOrderId));
    }

    void switchPaymentThenPay()
    {
        const qint64 mug = variantInStock("kruzhka-1");
        // The cart was emptied by the order before, so this line is the whole of the new one.
        QCOMPARE(put(QStringLiteral("/cart/items/%1").arg(mug), {{"quantity", 1}}, alice).status, 200);
        const qint64 address = get("/addresses", alice).body["data"][0]["id"].get<qint64>();
        const qint64 recipient = get("/recipients", alice).body["data"][0]["id"].get<qint64>();
        const Reply placed = post("/checkout", {{"delivery_method", "courier"}, {"payment_method", "cash"}, {"notes", ""},
                                                {"address_mode", "saved"}, {"address_id", address}, {"recipient_id", recipient}},
                                  alice);
        QCOMPARE(placed.status, 201);
        // Cash leaves nothing to pay online, hence no link and can_pay false, while can_change
        // still lets the shopper move to another method.
        QVERIFY(placed.body["payment_url"].is_null());
        const qint64 id = placed.body["data"]["id"].get<qint64>();
        QCOMPARE_JSON(placed.body["data"]["can_pay"], Json(false));
        QCOMPARE_JSON(placed.body["data"]["can_change"], Json(true));
        QCOMPARE(get("/addresses", alice).body["data"].size(), size_t(1)); // a saved address is not saved twice

        // An unknown method is refused first; the order is still open to the real switch that
        // follows.
        QCOMPARE(post(QStringLiteral("/orders/%1/payment").arg(id), {{"payment_method", "bitcoin"}}, alice).status, 422);
        const Reply switched = post(QStringLiteral("/orders/%1/payment").arg(id), {{"payment_method", "card"}}, alice);
        QCOMPARE(switched.status, 200);
        QCOMPARE_JSON(switched.body["data"]["payment_method"]["value"], Json("card"));
        QCOMPARE_JSON(switched.body["data"]["can_pay"], Json(true));
        // The switch does not itself bring a link in this test: it is asked for separately, and
        // leads to a page under the shop's /pay/.
        const Reply pay = post(QStringLiteral("/orders/%1/pay").arg(id), Json::object(), alice);
        QCOMPARE(pay.status, 200);
        QVERIFY(QString::fromStdString(pay.body["payment_url"].get<std::string>()).startsWith(server->baseUrl().toString() + "/pay/"));
    }

    // The paths hold {order} and {address} in place of ids, which the test fills in from alice's
    // real data. The rows therefore point at things that do exist.
    void anotherShoppersDataIsNotFound_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::newRow("order") << QByteArray("GET") << "/orders/{order}";
        QTest::newRow("pay") << QByteArray("POST") << "/orders/{order}/pay";
        QTest::newRow("switch payment") << QByteArray("POST") << "/orders/{order}/payment";
        QTest::newRow("address") << QByteArray("DELETE") << "/addresses/{address}";
    }

    void anotherShoppersDataIsNotFound()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        const qint64 address = get("/addresses", alice).body["data"][0]["id"].get<qint64>();
        path.replace(QStringLiteral("{order}"), QString::number(paidOrderId)).replace(QStringLiteral("{address}"), QString::number(address));
        // Bob's token on alice's data gives 404, the same answer as for an id that does not exist,
        // so it does not tell him that the order is there. One body serves the four rows; just the
        // payment switch has a use for it.
        const Reply r = send(method, api(path), bob, QByteArray(R"({"payment_method":"cash"})"));
        QCOMPARE(r.status, 404);
        // The switch to cash must not have gone through on its way to the 404, nor the deletion of
        // the address below.
        QCOMPARE_JSON(get(QStringLiteral("/orders/%1").arg(paidOrderId), alice).body["data"]["payment_method"]["value"], Json("card"));
        QCOMPARE(get("/addresses", alice).body["data"].size(), size_t(1));
    }

    // The order of the rows matters: "second review of the product" is refused because the row
    // before it was accepted, and the refused ones ahead of it must not have left a review behind.
    void reviewsAndQuestions_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("field");
        QTest::newRow("review too short") << "reviews" << QByteArray(R"({"rating":5,"body":"ok","advantages":null,"disadvantages":null,"consent":true})")
                                          << 422 << "body";
        QTest::newRow("review without stars") << "reviews" << QByteArray(R"({"rating":9,"body":"Хорошая вещь, рекомендую","consent":true})") << 422
                                              << "rating";
        QTest::newRow("review without consent") << "reviews" << QByteArray(R"({"rating":4,"body":"Хорошая вещь, рекомендую","consent":false})")
                                                << 422 << "consent";
        QTest::newRow("review") << "reviews"
                                << QByteArray(R"({"rating":4,"body":"Хорошая вещь, рекомендую","advantages":"Быстро греет","disadvantages":null,"consent":true})")
                                << 201 << "";
        QTest::newRow("second review of the product") << "reviews" << QByteArray(R"({"rating":5,"body":"Ещё раз: отличная вещь","consent":true})")
                                                      << 422 << "body";
        QTest::newRow("question too short") << "questions" << QByteArray(R"({"body":"Как?","consent":true})") << 422 << "body";
        QTest::newRow("question") << "questions" << QByteArray(R"({"body":"Какой объём у этого чайника?","consent":true})") << 201 << "";
    }

    void reviewsAndQuestions()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, field);
        const Reply r = send("POST", api(QStringLiteral("/catalog/products/chajnik-1/") + kind), alice, body);
        QCOMPARE(r.status, status);
        QVERIFY(r.body["message"].is_string());
        if (!field.isEmpty())
            QVERIFY2(r.body["errors"].contains(field.toStdString()), r.raw.constData());
        // The same request without a token is a 401 for valid and faulty bodies alike, so signing
        // in is checked before the fields.
        QCOMPARE(send("POST", api(QStringLiteral("/catalog/products/chajnik-1/") + kind), {}, body).status, 401);
    }

    void reviewedProductIsMarkedOnTheOrder()
    {
        const qint64 kettle = get("/catalog/products/chajnik-1").body["data"]["id"].get<qint64>();
        const Json order = get(QStringLiteral("/orders/%1").arg(paidOrderId), alice).body["data"];
        // The order also holds a mug, but the accepted review was for the kettle, so the kettle's
        // id is the single entry.
        QCOMPARE_JSON(order["reviewed_product_ids"], Json::array({kettle}));
    }

    void notificationsAndSeen()
    {
        const Reply list = get("/notifications", alice);
        QCOMPARE(list.status, 200);
        QVERIFY(list.body["unread"].get<int>() >= 2);
        bool aboutOrder = false;
        for (const Json &n : list.body["data"]) {
            QVERIFY(n["title"].is_string());
            QVERIFY(n["is_read"].is_boolean());
            aboutOrder = aboutOrder || n["order_id"] == Json(paidOrderId);
        }
        QVERIFY(aboutOrder);
        // The number on the profile and the one in the list must agree, before the notifications
        // are marked as seen and after.
        QCOMPARE_JSON(get("/auth/me", alice).body["data"]["unread_notifications"], list.body["unread"]);
        QCOMPARE(post("/notifications/seen", Json::object(), alice).status, 200);
        QCOMPARE_JSON(get("/notifications", alice).body["unread"], Json(0));
        QCOMPARE_JSON(get("/auth/me", alice).body["data"]["unread_notifications"], Json(0));
    }

    void chatAnswersAfterAShortDelay()
    {
        const Reply empty = get("/chat", alice);
        QCOMPARE(empty.status, 200);
        QVERIFY(empty.body["title"].is_string());
        QCOMPARE(empty.body["data"].size(), size_t(0));
        // Blanks alone are no message. The refusal must not start an answer either, as the chat
        // has to be silent until the real question.
        QCOMPARE(post("/chat", {{"body", "   "}}, alice).status, 422);

        const Reply sent = post("/chat", {{"body", "Когда привезут заказ?"}}, alice);
        QCOMPARE(sent.status, 201);
        // Serves as the cursor below: "after" asks for messages newer than this one, so the
        // shopper's own text does not come back as the answer.
        const qint64 id = sent.body["data"]["id"].get<qint64>();
        QCOMPARE_JSON(sent.body["data"]["mine"], Json(true));

        Json answer;
        // At most 30 rounds of 50 ms, about 1.5 s plus the requests, against a reply delay of 100
        // ms. The loop ends as soon as something arrives.
        for (int attempt = 0; attempt < 30 && answer.is_null(); ++attempt) {
            QTest::qWait(50);
            const Reply poll = get("/chat", alice, QUrlQuery(QStringLiteral("after=%1").arg(id)));
            if (!poll.body["data"].empty()) {
                answer = poll.body["data"][0];
                // last_id is the cursor for the next poll; with one reply waiting it must be that
                // reply's id.
                QCOMPARE_JSON(poll.body["last_id"], answer["id"]);
            }
        }
        QVERIFY2(!answer.is_null(), "the shop did not answer");
        QCOMPARE_JSON(answer["mine"], Json(false));
        QVERIFY(answer["author_name"].is_string());
        QVERIFY(answer["id"].get<qint64>() > id);
        QCOMPARE(get("/chat", bob).body["data"].size(), size_t(0));
    }

    // The pages a browser opens, under the base URL and not the API. They are asked for without a
    // token, and the two unknown ones must answer with a readable HTML page as well.
    void sitePages_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::newRow("root") << "/" << 200 << "Каталог";
        QTest::newRow("forgot password") << "/forgot-password" << 200 << "Восстановление пароля";
        QTest::newRow("terms") << "/terms" << 200 << "Пользовательское соглашение";
        QTest::newRow("privacy") << "/privacy" << 200 << "Политика конфиденциальности";
        QTest::newRow("sale terms") << "/oferta" << 200 << "Условия продажи";
        QTest::newRow("product") << "/p/chajnik-1" << 200 << "Чайник";
        QTest::newRow("order") << "/orders/1" << 200 << "Заказ №1";
        QTest::newRow("document") << "/docs/chajnik-1/manual" << 200 << "Инструкция";
        QTest::newRow("unknown payment") << "/pay/0000" << 404 << "не найдена";
        QTest::newRow("unknown page") << "/nowhere" << 404 << "не найдена";
    }

    void sitePages()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QString, text);
        const Reply r = send("GET", QUrl(server->baseUrl().toString() + path));
        QCOMPARE(r.status, status);
        QVERIFY(r.contentType.startsWith("text/html"));
        QVERIFY2(QString::fromUtf8(r.raw).contains(text), qPrintable(text));
    }

    void injectedFaults_data()
    {
        QTest::addColumn<QStringList>("options");
        // -5 is this table's own mark for "500, 502 or 503", as the shop may pick among them; the
        // other numbers are compared as they are.
        QTest::addColumn<QList<int>>("statuses"); // of three requests in a row; 0: the connection was dropped
        QTest::addColumn<bool>("json");
        // The number is how many requests are refused: two get 401 and the third is served, which
        // is what a client retrying after a sign-in would meet.
        QTest::newRow("forced 401") << QStringList{QStringLiteral("--force-401"), QStringLiteral("2")} << QList<int>{401, 401, 200} << true;
        QTest::newRow("server errors") << QStringList{QStringLiteral("--fail-rate"), QStringLiteral("1")} << QList<int>{-5, -5, -5} << true;
        // The status says 200 and the body does not parse, so a client that looks at the status
        // alone would be misled.
        QTest::newRow("broken JSON") << QStringList{QStringLiteral("--malformed-rate"), QStringLiteral("1")} << QList<int>{200, 200, 200} << false;
        QTest::newRow("dropped connections") << QStringList{QStringLiteral("--drop-rate"), QStringLiteral("1")} << QList<int>{0, 0, 0} << false;
    }

    void injectedFaults()
    {
        QFETCH(QStringList, options);
        QFETCH(QList<int>, statuses);
        QFETCH(bool, json);
        // A server of its own, so that the faults do not reach the shop shared by the other tests.
        DemoServer faulty(options);
        QVERIFY2(faulty.isRunning(), qPrintable(faulty.errorText()));
        for (int expected : statuses) {
            const Reply r = send("GET", QUrl(faulty.apiUrl().toString() + "/catalog/categories"));
            if (expected == -5)
                QVERIFY2(r.status == 500 || r.status == 502 || r.status == 503, QByteArray::number(r.status).constData());
            else
                QCOMPARE(r.status, expected);
            // A dropped connection has no body to judge, so the "json" value of that row is not
            // used.
            if (r.status != 0)
                QCOMPARE_JSON(r.isJson(), json);
        }
        // The web pages are never disturbed.
        QCOMPARE(send("GET", faulty.baseUrl()).status, 200);
    }

    // A request whose head asks for more than the shop takes is answered
    // from its head alone: no byte of its body is sent here, so an answer
    // proves the body was never waited for (nor read).
    void oversizedRequestsAreRefusedFromTheirHead_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<int>("status");
        QTest::newRow("300 MB declared") << QByteArray("POST /api/v1/cart/merge HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                                                       "Content-Length: 300000000\r\n\r\n") << 413;
        // 1,048,577 is 1024 × 1024 + 1, one byte more than the limit.
        QTest::newRow("just over the limit") << QByteArray("POST /api/v1/auth/login HTTP/1.1\r\nHost: x\r\nContent-Length: 1048577\r\n\r\n")
                                             << 413;
        // With chunked encoding the size is not known in advance, so the shop asks for a length
        // (411) instead of starting to read.
        QTest::newRow("no length, chunked") << QByteArray("POST /api/v1/cart/merge HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n")
                                            << 411;
        // 70 KiB of one header with no blank line after it: the shop has to give up while the head
        // is still growing, as its end does not come.
        QTest::newRow("endless head") << "GET /api/v1/catalog/home HTTP/1.1\r\nX-Filler: " + QByteArray(70 * 1024, 'a') << 431;
    }
    void oversizedRequestsAreRefusedFromTheirHead()
    {
        QFETCH(QByteArray, head);
        QFETCH(int, status);
        // A raw socket, because an HTTP client would send a body that matches the head, or refuse
        // to send such a head.
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, server->port());
        QVERIFY(socket.waitForConnected(5000));
        socket.write(head);
        QByteArray answer;
        QElapsedTimer clock;
        clock.start();
        // Runs until the shop closes the connection, or for 5 s at most. What arrived together
        // with the close is picked up after the loop.
        while (socket.state() == QAbstractSocket::ConnectedState && clock.elapsed() < 5000) {
            socket.waitForReadyRead(100);
            answer += socket.readAll();
        }
        answer += socket.readAll();
        // Answered and closed by the shop, well before any timeout.
        QVERIFY2(answer.startsWith("HTTP/1.1 " + QByteArray::number(status)), answer.left(120).constData());
        // Stricter than the loop's own limit: a shop that answered but left the connection open
        // would use up the 5 s and fail here.
        QVERIFY(clock.elapsed() < 3000);
        const Json body = Json::parse(answer.mid(answer.indexOf("\r\n\r\n") + 4).toStdString(), nullptr, false);
        QVERIFY(body.is_object() && body["message"].is_string() && !body["message"].get<std::string>().empty());
        // The shop goes on serving.
        QCOMPARE(get("/catalog/categories").status, 200);
    }

    // Password checks (sign-in, registration) cost the shop's only thread a
    // hash each: one address gets a few a minute, then a Russian 429; other
    // requests are not limited.
    void signInAttemptsArePerAddressLimited()
    {
        // The low limit needs its own server; on the shared one it would block the sign-ins of the
        // other tests.
        DemoServer limited({QStringLiteral("--sign-ins-per-minute"), QStringLiteral("3")});
        QVERIFY2(limited.isRunning(), qPrintable(limited.errorText()));
        const QUrl login(limited.apiUrl().toString() + "/auth/login");
        const QByteArray wrong = R"({"email":"demo@example.com","password":"nope-nope"})";
        QList<int> statuses;
        for (int attempt = 0; attempt < 3; ++attempt)
            statuses << send("POST", login, {}, wrong).status;
        QCOMPARE(statuses, (QList<int>{422, 422, 422}));
        // The password is right this time and still gets 429: the limit is applied before the
        // password is looked at.
        const Reply refused = send("POST", login, {}, QByteArray(R"({"email":"demo@example.com","password":"demo12345"})"));
        QCOMPARE(refused.status, 429);
        QVERIFY2(QString::fromStdString(refused.body["message"].get<std::string>()).contains(QStringLiteral("попыток")), refused.raw.constData());
        // The first registration from this address, refused all the same, as sign-in and
        // registration draw on one allowance.
        const Reply registration = send("POST", QUrl(limited.apiUrl().toString() + "/auth/register"), {},
                                        QByteArray(R"({"name":"Ира","email":"ira@example.com","password":"secret-pass-1",)"
                                                   R"("password_confirmation":"secret-pass-1","consent":true})"));
        QCOMPARE(registration.status, 429);
        QCOMPARE(send("GET", QUrl(limited.apiUrl().toString() + "/catalog/categories")).status, 200);
    }

    // A client that asks and asks but never reads: the answers waiting for it
    // stay bounded (the shop cuts it off), and the shop keeps serving others.
    void aClientThatNeverReadsIsCutOff()
    {
        DemoServer shop;
        QVERIFY2(shop.isRunning(), qPrintable(shop.errorText()));
        // One answer is fetched first so that what the shop loads for it is already part of the
        // starting figure and does not count as growth.
        QCOMPARE(send("GET", QUrl(shop.apiUrl().toString() + "/catalog/home")).status, 200);
        const qint64 before = residentKb(shop.processId());
        QVERIFY(before > 0);

        // A plain socket with a tiny receive window, so that nothing is read
        // off the connection behind the test's back.
        const int greedy = ::socket(AF_INET, SOCK_STREAM, 0);
        QVERIFY(greedy >= 0);
        // The QTest macros return in the middle of the function when they fail; the guard closes
        // the descriptor on those ways out too.
        const auto closeGreedy = qScopeGuard([greedy] { ::close(greedy); });
        // The receive buffer has to be set before connecting, because the window scale is agreed
        // on in the TCP handshake.
        const int window = 4096;
        ::setsockopt(greedy, SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(shop.port());
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        QCOMPARE(::connect(greedy, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
        // About 90 MB of answers asked for in one go.
        const QByteArray ask = "GET /api/v1/catalog/home HTTP/1.1\r\nHost: x\r\n\r\n";
        // The requests are sent back to back without waiting for answers: 46 bytes × 4000 is
        // 184,000 bytes of questions for tens of megabytes of answers.
        const int asked = 4000;
        const QByteArray all = ask.repeated(asked);
        QCOMPARE(::send(greedy, all.constData(), size_t(all.size()), 0), ssize_t(all.size()));
        // Unbounded, the shop would hold about 60 MB after two seconds.
        qint64 grown = 0;
        // Memory is sampled every 100 ms and the peak is kept. A single reading at the end could
        // miss it, as the shop may free the answers after cutting the client off.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 3000) {
            QTest::qWait(100);
            grown = std::max(grown, residentKb(shop.processId()) - before);
        }
#ifndef __SANITIZE_ADDRESS__ // AddressSanitizer keeps freed memory in quarantine
        // The readings are in KB, so the allowance is 30 MB, half of what the unbounded case would
        // reach.
        QVERIFY2(grown < 30 * 1024, qPrintable(QStringLiteral("the shop grew by %1 KB").arg(grown)));
#endif
        clock.restart();
        // Another client has to be served promptly while the greedy connection is still open on
        // the test's side with its answers unread.
        QCOMPARE(send("GET", QUrl(shop.apiUrl().toString() + "/catalog/categories")).status, 200);
        QVERIFY2(clock.elapsed() < 2000, QByteArray::number(clock.elapsed()));

        // Reading now, the client finds the connection closed before the last answer.
        QByteArray got;
        bool closed = false;
        clock.restart();
        while (!closed && clock.elapsed() < 10000) {
            // Waits at most 200 ms for data, so that the loop can look at its clock; a blocking
            // recv() on a silent connection would hang the test.
            pollfd p{greedy, POLLIN, 0};
            if (::poll(&p, 1, 200) <= 0)
                continue;
            char chunk[65536];
            const ssize_t n = ::recv(greedy, chunk, sizeof chunk, 0);
            // 0 is an orderly close and a negative value a reset. Either way the shop has ended
            // the connection.
            if (n <= 0)
                closed = true;
            else
                got.append(chunk, n);
        }
        QVERIFY(closed);
        // Answers are counted by their status lines. Those sent before the cut may still arrive,
        // but there must be fewer than the 4000 asked for.
        QVERIFY2(got.count("HTTP/1.1 200") < asked, QByteArray::number(got.count("HTTP/1.1 200")));
    }

    // Checks a lower bound alone: the clock starts before the request is sent, so the measured
    // time includes the 250 ms the shop adds and whatever the machine needs on top.
    void addedLatencyDelaysAnswers()
    {
        DemoServer slow({QStringLiteral("--latency-ms"), QStringLiteral("250")});
        QVERIFY2(slow.isRunning(), qPrintable(slow.errorText()));
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(send("GET", QUrl(slow.apiUrl().toString() + "/catalog/categories")).status, 200);
        QVERIFY(timer.elapsed() >= 250);
    }
};

// The guiless main creates a QCoreApplication: the network code gets the event loop it needs, and
// the test runs without a display.
QTEST_GUILESS_MAIN(ServerContractTest)
#include "server_contract_test.moc"

// ApiClient against a recording HTTP server on loopback: what goes out on the
// wire, and how every kind of failure comes back.
#include "core/api_client.h"
#include "await.h"
#include "log_capture.h"
#include "recording_server.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QTcpServer>
#include <QTest>

using namespace shop;
using shop::test::CannedResponse;
using shop::test::RecordingServer;

// Checks both directions of the HTTP exchange: the method, path, query, headers and body the
// server recorded, and the JSON, exception, log line or expiry call the caller got back. Tests
// script the server with a queued answer or a handler, build a client with client(), await one or
// more requests and then compare. Tests that must hold for reads and writes alike take their rows
// from methods() and turn a row into a request with call(), while failing() turns the expected
// exception into a value to inspect. The server, the stored token and the expiry counter are
// shared fields that init() renews, so no test depends on another.
class ApiClientTest : public QObject {
    Q_OBJECT

    RecordingServer *server = nullptr;
    // The token the provider in client() hands out; empty means signed out, and then no
    // authorization header may go out.
    std::optional<QString> token;
    int expiredCalls = 0;

    // The provider reads the token field when it runs, not when the client is built, so a test can
    // sign in or out between two requests of the same client. The base address ends in /api/v1,
    // which is why recorded paths carry that prefix while the calls pass only the rest.
    std::unique_ptr<ApiClient> client()
    {
        auto c = std::make_unique<ApiClient>(QUrl(server->baseUrl().toString() + "/api/v1"),
                                             [this]() -> QCoro::Task<std::optional<QString>> { co_return token; });
        c->setOnExpired([this] { ++expiredCalls; });
        return c;
    }

    // Turns a row name of methods() into a request. "POST, no body" is a label of these tests and
    // not an HTTP method; it picks the overload without a body. DELETE has no branch of its own
    // and is what remains at the end, so a new row name needs a branch here or it would silently
    // be sent as a DELETE.
    static QCoro::Task<Json> call(ApiClient &c, const QByteArray &method, const QString &path)
    {
        const Json body{{"quantity", 2}};
        if (method == "GET")
            return c.get(path);
        if (method == "POST")
            return c.post(path, body);
        if (method == "POST, no body")
            return c.post(path);
        if (method == "PUT")
            return c.put(path, body);
        if (method == "PATCH")
            return c.patch(path, body);
        return c.del(path);
    }

    // Awaits a request that must fail and returns a copy of its exception. Only ApiException and
    // what derives from it is caught; another type goes on to the test.
    ApiException failing(QCoro::Task<Json> task)
    {
        try {
            test::await(std::move(task));
        } catch (const ApiException &e) {
            return e;
        }
        // The plain function is used because the QFAIL macro expands to a return without a value,
        // which does not compile here. It records the failure, and the caller goes on with the
        // placeholder below, so comparisons after it may fail as well.
        QTest::qFail("request did not fail", __FILE__, __LINE__);
        return ApiException("-");
    }

    // Shared by the _data functions of the tests that run once per method. The write without a
    // body is a row of its own because the client can't always judge its outcome as it does for a
    // write with one.
    static void methods()
    {
        QTest::addColumn<QByteArray>("method");
        for (const char *m : {"GET", "POST", "POST, no body", "PUT", "PATCH", "DELETE"})
            QTest::newRow(m) << QByteArray(m);
    }

private slots:
    // Qt Test calls this before every test function and again before each data row, so recorded
    // requests and expiredCalls always count one row only.
    void init()
    {
        server = new RecordingServer(this);
        QVERIFY(server->start());
        token.reset();
        expiredCalls = 0;
    }
    // Runs after a failed test too. The server is a child of the test object, and deleting it here
    // takes it off the parent's list, so it is not deleted a second time at the end.
    void cleanup() { delete server; }

    // One client makes all three requests, with no token, with one and again with none. This shows
    // that the header follows the stored token at each request and that a token once used is not
    // remembered after sign-out.
    void headersCarryAcceptAndTokenOnlyWhenStored()
    {
        auto c = client();
        test::await(c->get("/auth/me"));
        token = QStringLiteral("tok-1");
        test::await(c->get("/auth/me"));
        token.reset();
        test::await(c->get("/auth/me"));

        const auto &r = server->requests();
        QCOMPARE(r.size(), 3);
        QCOMPARE(r[0].header("accept"), QByteArray("application/json"));
        QVERIFY(!r[0].hasHeader("authorization"));
        QCOMPARE(r[1].header("authorization"), QByteArray("Bearer tok-1"));
        QVERIFY(!r[2].hasHeader("authorization"));
        QCOMPARE(r[0].path, QByteArray("/api/v1/auth/me"));
        // The shop answers in Russian whatever the system's language.
        for (const auto &request : r)
            QCOMPARE(request.header("accept-language"), QByteArray("ru"));
    }

    void bodiesKeepTheCallersKeyOrder()
    {
        auto c = client();
        Json body = Json::object();
        body["zeta"] = 1;
        body["alpha"] = "два слова";
        body["mid"] = Json::array({1, 2});
        test::await(c->post("/checkout", body));
        test::await(c->post("/auth/logout"));
        test::await(c->put("/cart/items/5", Json{{"quantity", 3}}));
        test::await(c->patch("/auth/me", Json{{"name", "Аня"}}));
        test::await(c->del("/cart/items/5"));

        const auto &r = server->requests();
        QCOMPARE(r[0].method, QByteArray("POST"));
        QCOMPARE(r[0].body, QByteArray(R"({"zeta":1,"alpha":"два слова","mid":[1,2]})"));
        QCOMPARE(r[0].header("content-type"), QByteArray("application/json"));
        QCOMPARE(r[1].method, QByteArray("POST"));
        // A POST without a body sends nothing at all, neither "null" nor "{}".
        QVERIFY(r[1].body.isEmpty());
        QCOMPARE(r[2].method, QByteArray("PUT"));
        QCOMPARE(r[2].body, QByteArray(R"({"quantity":3})"));
        QCOMPARE(r[3].method, QByteArray("PATCH"));
        QCOMPARE(r[4].method, QByteArray("DELETE"));
        QCOMPARE(r[4].path, QByteArray("/api/v1/cart/items/5"));
        QVERIFY(r[4].body.isEmpty());
    }

    // Each row gives the query as JSON text and the exact encoded string expected on the wire.
    void queryEncoding_data()
    {
        QTest::addColumn<QByteArray>("queryJson");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("space becomes plus") << QByteArray(R"({"q":"красное платье"})")
                                            << QByteArray("q=%D0%BA%D1%80%D0%B0%D1%81%D0%BD%D0%BE%D0%B5+%D0%BF%D0%BB%D0%B0%D1%82%D1%8C%D0%B5");
        QTest::newRow("list repeats key") << QByteArray(R"({"brands":[3,7],"page":1})") << QByteArray("brands=3&brands=7&page=1");
        // A nested key is written in brackets, and the brackets are encoded too: f[a]=1 and
        // f[b]="x y" become f%5Ba%5D=1 and f%5Bb%5D=x+y.
        QTest::newRow("nested map") << QByteArray(R"({"f":{"a":1,"b":"x y"}})") << QByteArray("f%5Ba%5D=1&f%5Bb%5D=x+y");
        // Since a space is sent as "+", a real plus has to become %2B, or "c+d" would be read back
        // as "c d".
        QTest::newRow("reserved characters") << QByteArray(R"({"q":"a&b=c+d/e?"})") << QByteArray("q=a%26b%3Dc%2Bd%2Fe%3F");
        QTest::newRow("numbers in decimal") << QByteArray(R"({"min":100,"after":17})") << QByteArray("min=100&after=17");
        QTest::newRow("empty") << QByteArray("{}") << QByteArray();
    }
    void queryEncoding()
    {
        QFETCH(QByteArray, queryJson);
        QFETCH(QByteArray, expected);
        auto c = client();
        test::await(c->get("/catalog/search", Json::parse(queryJson.toStdString())));
        QCOMPARE(server->requests().last().query, expected);
    }

    // segment() has to encode the slashes, the question mark and the hash, so that the whole text
    // stays one path segment. The dots may stay as they are, because ".." followed by %2F is no
    // longer a step up. The empty query shows that "?x=1" was not split off.
    void pathSegmentsCannotEscapeTheirPlace()
    {
        auto c = client();
        test::await(c->get("/catalog/products/" + ApiClient::segment("../../auth/me?x=1#y")));
        QCOMPARE(server->requests().last().path, QByteArray("/api/v1/catalog/products/..%2F..%2Fauth%2Fme%3Fx%3D1%23y"));
        QVERIFY(server->requests().last().query.isEmpty());
    }

    void successDecodesEvery2xx_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("expectedDump");
        QTest::newRow("200 object") << 200 << QByteArray(R"({"data":{"id":1}})") << QByteArray(R"({"data":{"id":1}})");
        QTest::newRow("201 list") << 201 << QByteArray("[1,2]") << QByteArray("[1,2]");
        // An answer without a body is a success whose value is JSON null, not a parse error.
        QTest::newRow("204 empty") << 204 << QByteArray() << QByteArray("null");
        QTest::newRow("200 text") << 200 << QByteArray(R"("ok")") << QByteArray(R"("ok")");
    }
    void successDecodesEvery2xx()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, expectedDump);
        server->enqueue(CannedResponse::json(status, body));
        auto c = client();
        const Json result = test::await(c->get("/x"));
        QCOMPARE(QByteArray::fromStdString(result.dump()), expectedDump);
    }

    // Catches DataFormatError itself instead of using failing(), because the type is part of what
    // is checked: the status was 200 and only the body was unusable.
    void brokenSuccessBodyIsAReadableFailure()
    {
        server->enqueue(CannedResponse::json(200, "{not json"));
        auto c = client();
        try {
            test::await(c->get("/x"));
            QFAIL("a broken body must fail");
        } catch (const DataFormatError &e) {
            QVERIFY(!e.message().isEmpty());
        }
    }

    // The rows fix the order in which a message is chosen: the first text of the first field, then
    // a non-empty "message", then a fixed text for the status. In the first row "Почта занята"
    // therefore wins over "Общая ошибка". A body that is empty, HTML or a JSON list counts as
    // having no message.
    void failureMessages_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("422 fields first") << 422
            << QByteArray(R"({"message":"Общая ошибка","errors":{"email":["Почта занята","ещё"],"password":["Короткий"]}})")
            << "Почта занята" << QStringList{"email", "password"};
        QTest::newRow("422 server order kept") << 422
            << QByteArray(R"({"errors":{"zname":["Z"],"aemail":["A"]}})") << "Z" << QStringList{"zname", "aemail"};
        QTest::newRow("422 message only") << 422 << QByteArray(R"({"message":"Неверный пароль"})") << "Неверный пароль" << QStringList{};
        // A field whose value is not a list is left out of the field errors altogether, whereas an
        // empty list, as in the next row, keeps the field's name but supplies no message.
        QTest::newRow("errors as texts") << 422 << QByteArray(R"({"message":"М","errors":{"email":"not a list"}})") << "М" << QStringList{};
        QTest::newRow("empty first list") << 422 << QByteArray(R"({"message":"Общая","errors":{"email":[]}})") << "Общая" << QStringList{"email"};
        QTest::newRow("401") << 401 << QByteArray() << "Нужно войти заново." << QStringList{};
        QTest::newRow("403") << 403 << QByteArray("{}") << "Доступ закрыт." << QStringList{};
        QTest::newRow("404 empty") << 404 << QByteArray() << "Не найдено." << QStringList{};
        QTest::newRow("404 html") << 404 << QByteArray("<html>nope</html>") << "Не найдено." << QStringList{};
        QTest::newRow("418") << 418 << QByteArray("{}") << "Что-то пошло не так." << QStringList{};
        QTest::newRow("429 empty message") << 429 << QByteArray(R"({"message":""})") << "Слишком часто. Немного подождите." << QStringList{};
        QTest::newRow("500") << 500 << QByteArray() << "Ошибка на сервере. Попробуйте позже." << QStringList{};
        QTest::newRow("502") << 502 << QByteArray("[]") << "Ошибка на сервере. Попробуйте позже." << QStringList{};
        QTest::newRow("503") << 503 << QByteArray() << "Ошибка на сервере. Попробуйте позже." << QStringList{};
        // Only 500, 502 and 503 share the server text; 504 falls through to the general one, as
        // 418 does.
        QTest::newRow("504") << 504 << QByteArray() << "Что-то пошло не так." << QStringList{};
    }
    void failureMessages()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        QFETCH(QStringList, fields);
        server->enqueue(CannedResponse::json(status, body));
        auto c = client();
        const ApiException e = failing(c->get("/x"));
        QCOMPARE(e.message(), message);
        QCOMPARE(e.toString(), message);
        QCOMPARE(e.statusCode(), std::optional<int>(status));
        QStringList got;
        for (const auto &[name, _] : e.fieldErrors())
            got << name;
        // Compares names in order as well as content, so the fields must come in the order the
        // shop sent them.
        QCOMPARE(got, fields);
    }

    void refusedConnectionSaysThereIsNoShop_data() { methods(); }
    void refusedConnectionSaysThereIsNoShop()
    {
        // Nothing went out: a refused write is an ordinary failure, not an
        // unknown outcome.
        QFETCH(QByteArray, method);
        // Listening on port 0 makes the system pick a free port. Once the probe is closed nothing
        // listens there, and a connection is refused at once instead of timing out.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 port = probe.serverPort();
        probe.close();
        const QString api = QStringLiteral("http://127.0.0.1:%1/api/v1").arg(port);
        // An empty token provider is passed, so this client also has to manage without one.
        ApiClient c(QUrl(api), {});
        const ApiException e = failing(call(c, method, "/catalog/home"));
        QCOMPARE(e.message(), QStringLiteral("Нет связи с магазином — попробуйте позже"));
        QCOMPARE(e.statusCode(), std::nullopt);
        QVERIFY(!e.outcomeUnknown());
    }

    void droppedConnectionHasNoStatus()
    {
        // The network stack retries an idempotent request once, so every answer drops.
        server->setHandler([](const auto &) { return CannedResponse::drop(); });
        auto c = client();
        const ApiException e = failing(c->get("/x"));
        QCOMPARE(e.statusCode(), std::nullopt);
        QVERIFY(!e.message().isEmpty());
    }

    void connectTimeoutIsReported_data() { methods(); }
    void connectTimeoutIsReported()
    {
        QFETCH(QByteArray, method);
        // A loopback listener with a full accept queue: the kernel drops further
        // handshakes, so the client's connect hangs until its own timeout.
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
        QCOMPARE(::listen(fd, 0), 0);
        // The port was left at zero for bind(), so the kernel chose it; getsockname() reads it
        // back, in network byte order.
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len);
        const quint16 port = ntohs(addr.sin_port);
        QList<QTcpSocket *> fillers;
        // Linux still completes a handshake with a backlog of 0, so one socket alone would not be
        // sure to block the next. Several are opened to have the queue full before the client
        // tries.
        for (int i = 0; i < 3; ++i) {
            fillers << new QTcpSocket(this);
            fillers.last()->connectToHost(QHostAddress::LocalHost, port);
        }
        // connectToHost() only starts the connection. Running the event loop here lets the fillers
        // take their places before the client's attempt.
        QTest::qWait(100);

        ApiClient c(QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(port)), {});
        c.setTimeLimit(300);
        const ApiException e = failing(call(c, method, "/x"));
        QCOMPARE(e.statusCode(), std::nullopt);
        // Never connected, so a body never went out: an ordinary failure,
        // for a write too. A write without a body gives no sign of having
        // gone out, so for it the limit may as well have come after the shop
        // took it in: unknown.
        const bool bodiless = method == "POST, no body" || method == "DELETE";
        QCOMPARE(e.outcomeUnknown(), bodiless);
        if (!bodiless)
            QCOMPARE(e.message(), QStringLiteral("Сервер не отвечает. Проверьте соединение."));
        qDeleteAll(fillers);
        ::close(fd);
    }

    // The shop takes a request in and closes the connection without an
    // answer. Qt's HTTP layer would send it again on its own a few
    // milliseconds later; a write must reach the shop exactly once and come
    // back as an unknown outcome. The GET row shows that this fixture does
    // provoke the resend (reading twice is harmless, so it stays allowed).
    void lostAnswerOfAWriteIsNeverResent_data() { methods(); }
    void lostAnswerOfAWriteIsNeverResent()
    {
        QFETCH(QByteArray, method);
        server->setHandler([](const auto &) { return CannedResponse::drop(); });
        auto c = client();
        const ApiException e = failing(call(*c, method, "/cart/merge"));
        QTest::qWait(200); // a resend would come well within this
        const auto &r = server->requests();
        QCOMPARE(e.statusCode(), std::nullopt);
        QVERIFY(!e.message().isEmpty());
        // A read may be resent, so its row expects more than one request and a known outcome, and
        // returns before the checks that apply to writes.
        if (method == "GET") {
            QVERIFY2(r.size() > 1, "the fixture no longer provokes the network stack's resend");
            QVERIFY(!e.outcomeUnknown());
            return;
        }
        QCOMPARE(r.size(), 1);
        QVERIFY(e.outcomeUnknown());
        QCOMPARE(e.message(), QStringLiteral("Связь прервалась — не знаем, дошёл ли запрос."));
        // Cuts the label down to the real method: "POST, no body" gives "POST", and names without
        // a comma stay whole.
        QCOMPARE(r[0].method, method.split(',').first());
        QCOMPARE(r[0].body, method.contains("no body") || method == "DELETE" ? QByteArray() : QByteArray(R"({"quantity":2})"));
        // The length is sent even when there is no body: "0" for DELETE and the bare POST, "14"
        // for {"quantity":2}.
        QCOMPARE(r[0].header("content-length"), QByteArray::number(r[0].body.size()));
    }

    // The client goes away (the application closes) with a request under
    // way: whoever awaits it is resumed with a failure instead of waiting for
    // ever, so no caller's frame stays suspended.
    void requestEndsWhenTheClientGoes()
    {
        server->setHandler([](const auto &) { return CannedResponse::silence(); });
        auto c = client();
        auto pending = c->get("/catalog/home");
        // Waits until the server has the request. Destroying the client earlier would test a
        // request that never started.
        QTRY_COMPARE(server->requests().size(), 1);
        // failing() blocks this function until the request ends, so the client has to be destroyed
        // from the event loop that runs meanwhile. Capturing c by reference is fine because this
        // frame is still there when the timer fires.
        QTimer::singleShot(0, [&c] { c.reset(); });
        const ApiException e = failing(std::move(pending));
        QVERIFY(!e.message().isEmpty());
        QVERIFY(!e.outcomeUnknown());
    }

    // One time limit for every method: a request the shop takes in and never
    // answers ends at the limit. A write that went out is then an unknown
    // outcome; a read is an ordinary timeout.
    void stalledAnswerEndsAtTheSameLimitForEveryMethod_data() { methods(); }
    void stalledAnswerEndsAtTheSameLimitForEveryMethod()
    {
        QFETCH(QByteArray, method);
        server->setHandler([](const auto &) { return CannedResponse::silence(); });
        auto c = client();
        c->setTimeLimit(300);
        QElapsedTimer clock;
        clock.start();
        const ApiException e = failing(call(*c, method, "/checkout"));
        // The lower bound shows that the limit itself ended the request and leaves 20 ms for a
        // timer that fires a little early. The upper one is wide, to allow for a slow machine.
        QVERIFY2(clock.elapsed() >= 280 && clock.elapsed() < 3000, QByteArray::number(clock.elapsed()));
        // Holds for GET as well: reaching the time limit must not lead to a second attempt.
        QCOMPARE(server->requests().size(), 1);
        QCOMPARE(e.statusCode(), std::nullopt);
        if (method == "GET") {
            QCOMPARE(e.message(), QStringLiteral("Сервер не отвечает. Проверьте соединение."));
            QVERIFY(!e.outcomeUnknown());
        } else {
            QVERIFY(e.outcomeUnknown());
        }
    }

    // The request trace is off by default and on with the logging rules: one
    // line per request with the method, the path and the query's keys, the
    // status, the time and the network stack's resends. Never a query value,
    // a header, a body or the token.
    void traceShowsEveryRequestAndNothingPersonal()
    {
        token = QStringLiteral("tok-secret");
        auto c = client();
        {
            test::LogCapture offByDefault("shop.api", false);
            test::await(c->get("/catalog/home"));
            QCOMPARE(offByDefault.lines, QStringList());
        }
        test::LogCapture log("shop.api");
        QStringList &lines = log.lines;
        test::await(c->get("/catalog/search", Json{{"q", "secret"}, {"page", 2}}));
        server->enqueue(CannedResponse::json(422, R"({"message":"Неверный пароль"})"));
        failing(c->post("/auth/login", Json{{"email", "anna@example.ru"}, {"password", "hunter2"}}));
        server->setHandler([](const auto &) { return CannedResponse::drop(); });
        // Forgets the two earlier requests, so that the number recorded from here on belongs to
        // GET /x alone.
        server->clear();
        failing(c->get("/x"));

        QCOMPARE(lines.size(), 3);
        // The pattern is anchored at both ends, so anything extra in a line, such as a header or a
        // value, fails the match. It is read as UTF-8 because of the "…" that stands in for query
        // values.
        const auto shaped = [](const QString &line, const char *pattern) {
            return QRegularExpression(QRegularExpression::anchoredPattern(QString::fromUtf8(pattern))).match(line).hasMatch();
        };
        QVERIFY2(shaped(lines[0], R"(GET /catalog/search\?q=…&page=… -> 200, \d+ ms, resent 0)"), qPrintable(lines[0]));
        QVERIFY2(shaped(lines[1], R"(POST /auth/login -> 422, \d+ ms, resent 0)"), qPrintable(lines[1]));
        // The first attempt is not a resend: with two recorded requests the line must say "resent
        // 1".
        const QString resent = QString::number(server->requests().size() - 1);
        QVERIFY2(shaped(lines[2], qPrintable(QStringLiteral(R"(GET /x -> no answer, \d+ ms, resent )") + resent)), qPrintable(lines[2]));
        QVERIFY(server->requests().size() > 1);
        for (const QString &line : std::as_const(lines)) {
            // "secret" covers both the search text and the token; the others stand for the
            // password, the e-mail address and the headers.
            for (const char *secret : {"secret", "hunter2", "anna", "tok-", "Bearer", "application/json"})
                QVERIFY2(!line.contains(QLatin1String(secret)), qPrintable(line));
        }
    }

    // A 403 counts as an expired session only with the code account_blocked; without that code it
    // is an ordinary refusal and the shopper stays signed in.
    void expiryFiresFor401AndBlockedOnly_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("calls");
        QTest::newRow("401") << 401 << QByteArray("{}") << 1;
        QTest::newRow("403 blocked") << 403 << QByteArray(R"({"code":"account_blocked","message":"Заблокирован"})") << 1;
        QTest::newRow("403 plain") << 403 << QByteArray(R"({"message":"Нельзя"})") << 0;
        QTest::newRow("403 other code") << 403 << QByteArray(R"({"code":"forbidden"})") << 0;
        QTest::newRow("404") << 404 << QByteArray() << 0;
    }
    void expiryFiresFor401AndBlockedOnly()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, calls);
        server->enqueue(CannedResponse::json(status, body));
        auto c = client();
        failing(c->get("/x"));
        // The exact count matters: one failed answer must report the expiry once, not twice.
        QCOMPARE(expiredCalls, calls);
    }
};

// Sockets, timers and coroutines need an event loop but no window, so the application is created
// without a GUI and runs without a display.
QTEST_GUILESS_MAIN(ApiClientTest)
#include "api_client_test.moc"

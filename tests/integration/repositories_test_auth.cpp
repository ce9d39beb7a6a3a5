// AuthRepository on the wire: every account call, and the answers it accepts.
#include "data/auth_repository.h"
#include "repositories_test.h"

using namespace shop;
using shop::test::failsWithFormatError;

using AuthCall = std::function<void(AuthRepository &)>;
// Makes the callable a Qt meta-type, so that a whole repository call can be a cell of the table in
// requests_data() and be taken out again with QFETCH.
Q_DECLARE_METATYPE(AuthCall)

class AuthRepositoryTest : public QObject {
    Q_OBJECT
    test::RepositoryFixture f;
    // Built from the client that f owns, so it has to be rebuilt whenever f.start() replaces that
    // client.
    std::unique_ptr<AuthRepository> repo;

private slots:
    // Qt Test runs this before every test function and again for every data row. Each row
    // therefore meets a new server with no recorded requests and no leftover answers, which the
    // exactly-one-request check in f.only() depends on.
    void init()
    {
        QVERIFY(f.start());
        repo = std::make_unique<AuthRepository>(*f.api);
    }
    // Runs after each row, while f.api is still the client the repository was built from; the next
    // f.start() destroys that client.
    void cleanup() { repo.reset(); }

    // One row per call: the call itself, the answer the server gives, then the four parts of the
    // request that must result. Paths are written below "/api/v1". An empty body cell also demands
    // that no content-type header is sent. The lambdas await their result, so the request is
    // complete when the call returns.
    void requests_data()
    {
        QTest::addColumn<AuthCall>("call");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QByteArray>("body");
        // The two parts a sign-in answer must have, a string token and a user object. The login
        // and register rows need it because "{}" would make those calls throw, as the rows of
        // sessionAnswers_data() show.
        const QByteArray session = R"({"token":"t","user":{"name":"A"}})";

        QTest::newRow("me") << AuthCall([](AuthRepository &r) { test::await(r.me()); }) << QByteArray("{}")
                            << QByteArray("GET") << QByteArray("/auth/me") << QByteArray() << QByteArray();
        // Bodies are compared byte for byte, so key order, spacing and raw UTF-8 text all count.
        // Here device_name comes last, an order that a QJsonObject, which sorts its keys, would
        // not produce. The caller passes just the two texts; the repository adds device_name.
        QTest::newRow("login") << AuthCall([](AuthRepository &r) { test::await(r.login("a@b.ru", "секрет 1")); })
                               << session << QByteArray("POST") << QByteArray("/auth/login") << QByteArray()
                               << QByteArray(R"({"email":"a@b.ru","password":"секрет 1","device_name":"mobile"})");
        // An unset phone goes out as an explicit null and the key is not dropped. The password is
        // repeated as password_confirmation, and consent is true although the call does not set
        // it.
        QTest::newRow("register without phone")
            << AuthCall([](AuthRepository &r) {
                   // Designated initializers must follow the declaration order of the fields,
                   // which differs from the order of the keys in the body.
                   test::await(r.registerAccount({.email = "a@b.ru", .marketing = true, .name = "Аня", .password = "pw12345678"}));
               })
            << session << QByteArray("POST") << QByteArray("/auth/register") << QByteArray()
            << QByteArray(R"({"name":"Аня","email":"a@b.ru","phone":null,"password":"pw12345678",)"
                          R"("password_confirmation":"pw12345678","consent":true,"marketing":true,"device_name":"mobile"})");
        // The counterpart with a phone; it also shows that a false marketing flag is written out
        // and not omitted.
        QTest::newRow("register with phone")
            << AuthCall([](AuthRepository &r) {
                   test::await(r.registerAccount({.email = "e", .marketing = false, .name = "n", .password = "p", .phone = "+7 900"}));
               })
            << session << QByteArray("POST") << QByteArray("/auth/register") << QByteArray()
            << QByteArray(R"({"name":"n","email":"e","phone":"+7 900","password":"p","password_confirmation":"p",)"
                          R"("consent":true,"marketing":false,"device_name":"mobile"})");
        // A profile change carries neither consent nor device_name, unlike registration.
        QTest::newRow("update")
            << AuthCall([](AuthRepository &r) {
                   test::await(r.update({.email = "e@x.ru", .marketing = true, .name = "Борис", .phone = "123"}));
               })
            << QByteArray("{}") << QByteArray("PATCH") << QByteArray("/auth/me") << QByteArray()
            << QByteArray(R"({"name":"Борис","phone":"123","email":"e@x.ru","marketing":true})");
        // The new password goes twice and the old one once, under current_password. An empty
        // answer body is accepted here, while login() rejects one.
        QTest::newRow("change password")
            << AuthCall([](AuthRepository &r) { test::await(r.changePassword("old", "new-one")); }) << QByteArray()
            << QByteArray("PUT") << QByteArray("/auth/password") << QByteArray()
            << QByteArray(R"({"current_password":"old","password":"new-one","password_confirmation":"new-one"})");
        QTest::newRow("logout") << AuthCall([](AuthRepository &r) { test::await(r.logout()); }) << QByteArray()
                                << QByteArray("POST") << QByteArray("/auth/logout") << QByteArray() << QByteArray();
        QTest::newRow("addresses") << AuthCall([](AuthRepository &r) { test::await(r.addresses()); })
                                   << QByteArray("{}") << QByteArray("GET") << QByteArray("/addresses")
                                   << QByteArray() << QByteArray();
        // The id becomes the last segment of the path, and the request has neither query nor body.
        QTest::newRow("delete address") << AuthCall([](AuthRepository &r) { test::await(r.deleteAddress(42)); })
                                        << QByteArray() << QByteArray("DELETE") << QByteArray("/addresses/42")
                                        << QByteArray() << QByteArray();
        QTest::newRow("recipients") << AuthCall([](AuthRepository &r) { test::await(r.recipients()); })
                                    << QByteArray("{}") << QByteArray("GET") << QByteArray("/recipients")
                                    << QByteArray() << QByteArray();
        QTest::newRow("delete recipient") << AuthCall([](AuthRepository &r) { test::await(r.deleteRecipient(7)); })
                                          << QByteArray() << QByteArray("DELETE") << QByteArray("/recipients/7")
                                          << QByteArray() << QByteArray();
        QTest::newRow("notifications") << AuthCall([](AuthRepository &r) { test::await(r.notifications()); })
                                       << QByteArray("{}") << QByteArray("GET") << QByteArray("/notifications")
                                       << QByteArray() << QByteArray();
        QTest::newRow("notifications seen")
            << AuthCall([](AuthRepository &r) { test::await(r.markNotificationsSeen()); }) << QByteArray()
            << QByteArray("POST") << QByteArray("/notifications/seen") << QByteArray() << QByteArray();
        // Without an argument the query stays empty; no "after" key with a zero is sent.
        QTest::newRow("chat from the start") << AuthCall([](AuthRepository &r) { test::await(r.chat()); })
                                             << QByteArray("{}") << QByteArray("GET") << QByteArray("/chat")
                                             << QByteArray() << QByteArray();
        QTest::newRow("chat after 17") << AuthCall([](AuthRepository &r) { test::await(r.chat(17)); })
                                       << QByteArray("{}") << QByteArray("GET") << QByteArray("/chat")
                                       << QByteArray("after=17") << QByteArray();
        QTest::newRow("send chat") << AuthCall([](AuthRepository &r) { test::await(r.sendChat("Где заказ?")); })
                                   << QByteArray("{}") << QByteArray("POST") << QByteArray("/chat") << QByteArray()
                                   << QByteArray(R"({"body":"Где заказ?"})");
    }
    // The answer is queued before the call, because the call waits for the server's reply before
    // it returns.
    void requests()
    {
        QFETCH(AuthCall, call);
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, query);
        QFETCH(QByteArray, body);
        f.answer(answer);
        call(*repo);
        // A macro and not a function, so that a failed QCOMPARE inside it returns from this test.
        // A call that sent a second request would fail in f.only().
        SHOP_CHECK_REQUEST(f.only(), method, path, query, body);
    }

    // Profile answers may come wrapped in "data" or bare.
    void profileAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("name");
        // A QVariant, so that an invalid value can mean "no phone", which is different from an
        // empty text.
        QTest::addColumn<QVariant>("phone");
        QTest::addColumn<qint64>("bonus");
        // The balance arrives as the text "120" and is read as the number 120, the same as in the
        // bare row.
        QTest::newRow("wrapped") << QByteArray(R"({"data":{"name":"Аня","phone":"+7","bonus_balance":"120"}})")
                                 << "Аня" << QVariant("+7") << qint64(120);
        QTest::newRow("bare") << QByteArray(R"({"name":"Аня","phone":"+7","bonus_balance":120})") << "Аня"
                              << QVariant("+7") << qint64(120);
        // A "data" that is a list does not count as a wrapper, so the name comes from the outer
        // object. The balance 5.9 is cut to 5, not rounded to 6.
        QTest::newRow("data not an object reads the body")
            << QByteArray(R"({"data":[1],"name":"Б","bonus_balance":5.9})") << "Б" << QVariant() << qint64(5);
        QTest::newRow("missing keys") << QByteArray("{}") << "" << QVariant() << qint64(0);
        // Wrong types are tolerated: the number 12 becomes the name "12", a null phone equals a
        // missing one, and a list as balance gives 0.
        QTest::newRow("wrong types") << QByteArray(R"({"name":12,"phone":null,"bonus_balance":[1]})") << "12"
                                     << QVariant() << qint64(0);
    }
    void profileAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, name);
        QFETCH(QVariant, phone);
        QFETCH(qint64, bonus);
        // me() and update() must read the same answer alike. Each pass queues its own copy, since
        // each pass sends a request.
        for (bool viaUpdate : {false, true}) {
            f.answer(answer);
            const Me me = viaUpdate ? test::await(repo->update({.email = "e", .name = "n"})) : test::await(repo->me());
            QCOMPARE(me.name, name);
            // Presence is compared first; a mismatch ends the test here, so the dereference below
            // never meets an empty phone.
            QCOMPARE(me.phone.has_value(), phone.isValid());
            if (phone.isValid())
                QCOMPARE(*me.phone, phone.toString());
            QCOMPARE(me.bonusBalance, bonus);
        }
    }

    // Sign-in answers are read strictly, in contrast to profiles: a missing or mistyped part is a
    // format error, not a default.
    void sessionAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("token and user") << QByteArray(R"({"token":"abc","user":{"name":"Аня","email":"a@b"}})") << true;
        QTest::newRow("no token") << QByteArray(R"({"user":{"name":"Аня"}})") << false;
        // The number 5 is not turned into a text here, although a numeric profile name is.
        QTest::newRow("token is a number") << QByteArray(R"({"token":5,"user":{}})") << false;
        QTest::newRow("no user") << QByteArray(R"({"token":"abc"})") << false;
        QTest::newRow("user is a list") << QByteArray(R"({"token":"abc","user":[]})") << false;
        // A "data" wrapper is not opened for a session, so the token counts as missing.
        QTest::newRow("wrapped in data") << QByteArray(R"({"data":{"token":"abc","user":{}}})") << false;
        QTest::newRow("a list") << QByteArray(R"([{"token":"abc","user":{}}])") << false;
        QTest::newRow("empty body") << QByteArray("") << false;
    }
    void sessionAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, accepted);
        for (bool viaRegister : {false, true}) {
            f.answer(answer);
            // Stays empty when the call throws, because the assignment happens after the awaited
            // value arrives.
            std::optional<SignInResult> result;
            const bool failed = failsWithFormatError([&] {
                result = viaRegister ? test::await(repo->registerAccount({.email = "e", .name = "n", .password = "p"}))
                                     : test::await(repo->login("e", "p"));
            });
            // Has to come before the reads of result: once it passes, an accepted row is known to
            // have set it.
            QCOMPARE(failed, !accepted);
            // The expected values are fixed, so a new accepted row must carry this same token,
            // name and email.
            if (accepted) {
                QCOMPARE(result->token, QStringLiteral("abc"));
                QCOMPARE(result->user.name, QStringLiteral("Аня"));
                QCOMPARE(result->user.email, QStringLiteral("a@b"));
            }
        }
    }

    void listAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QList<qint64>>("ids"); // empty and `failed` false: no records
        QTest::addColumn<bool>("failed");
        // Entries that are not objects are skipped without failing the list, and the id "2" given
        // as text reads as 2, hence 1 and 2.
        QTest::newRow("objects among other values")
            << QByteArray(R"({"data":[{"id":1},5,null,"x",{"id":"2"}]})") << QList<qint64>{1, 2} << false;
        QTest::newRow("no data") << QByteArray(R"({"items":[{"id":1}]})") << QList<qint64>{} << false;
        QTest::newRow("data is an object") << QByteArray(R"({"data":{"id":1}})") << QList<qint64>{} << false;
        // The outer value must be an object. A bare list is a format error, while an object
        // without a usable "data" list merely has no records.
        QTest::newRow("a bare list") << QByteArray(R"([{"id":1}])") << QList<qint64>{} << true;
        QTest::newRow("a text") << QByteArray(R"("ok")") << QList<qint64>{} << true;
    }
    void listAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QList<qint64>, ids);
        QFETCH(bool, failed);
        // Queued twice, once for addresses() and once for recipients(), which must treat the same
        // answer alike.
        f.answer(answer);
        f.answer(answer);
        // Both lists stay empty when their call throws, which is why the failing rows expect no
        // ids.
        QList<Address> addresses;
        QList<Recipient> recipients;
        QCOMPARE(failsWithFormatError([&] { addresses = test::await(repo->addresses()); }), failed);
        QCOMPARE(failsWithFormatError([&] { recipients = test::await(repo->recipients()); }), failed);
        QList<qint64> addressIds, recipientIds;
        for (const Address &a : addresses)
            addressIds << a.id;
        for (const Recipient &r : recipients)
            recipientIds << r.id;
        QCOMPARE(addressIds, ids);
        QCOMPARE(recipientIds, ids);
    }

    void notificationAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("items");
        QTest::addColumn<qint64>("unread");
        // The unread count is taken from the answer and not derived from the items: no items, yet
        // 3 unread.
        QTest::newRow("empty list, unread 3") << QByteArray(R"({"data":[],"unread":3})") << 0 << qint64(3);
        QTest::newRow("no unread") << QByteArray(R"({"data":[{"title":"a"},{"title":"b"}]})") << 2 << qint64(0);
        QTest::newRow("unread null") << QByteArray(R"({"data":[{"title":"a"}],"unread":null})") << 1 << qint64(0);
        // A missing "data" gives no items and does not stop the count from being read; 4.7 is cut
        // to 4.
        QTest::newRow("unread real") << QByteArray(R"({"unread":4.7})") << 0 << qint64(4);
    }
    void notificationAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, items);
        QFETCH(qint64, unread);
        f.answer(answer);
        const NotificationsResult result = test::await(repo->notifications());
        QCOMPARE(result.items.size(), items);
        QCOMPARE(result.unread, unread);
    }

    void chatAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<qint64>("lastId");
        QTest::addColumn<QStringList>("bodies");
        QTest::newRow("full") << QByteArray(R"({"data":[{"id":1,"body":"Привет"},{"id":2,"body":"Да"}],)"
                                            R"("title":"Поддержка","hint":"Ответим за час","last_id":2})")
                              << "Поддержка" << "Ответим за час" << qint64(2) << QStringList{"Привет", "Да"};
        // The defaults for an empty object: a title of "Магазин", an empty hint, last id 0 and no
        // messages.
        QTest::newRow("nothing") << QByteArray("{}") << "Магазин" << "" << qint64(0) << QStringList{};
        // A title of the wrong type falls back to the default and is not converted to "5", unlike
        // the profile name; 17.9 is cut to 17.
        QTest::newRow("title and hint of other types")
            << QByteArray(R"({"title":5,"hint":null,"last_id":17.9})") << "Магазин" << "" << qint64(17) << QStringList{};
    }
    void chatAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, title);
        QFETCH(QString, hint);
        QFETCH(qint64, lastId);
        QFETCH(QStringList, bodies);
        f.answer(answer);
        const ChatResult chat = test::await(repo->chat());
        QCOMPARE(chat.title, title);
        QCOMPARE(chat.hint, hint);
        QCOMPARE(chat.lastId, lastId);
        QStringList got;
        for (const ChatMessage &m : chat.messages)
            got << m.body;
        QCOMPARE(got, bodies);
    }

    void sentChatMessageIsRead()
    {
        // The message is wrapped in "data", and its "mine" flag is the number 1, which must read
        // as true.
        f.answer(R"({"data":{"id":9,"mine":1,"body":"Где заказ?","created_at":"2024-05-01T10:00:00Z"}})");
        const ChatMessage m = test::await(repo->sendChat("Где заказ?"));
        QCOMPARE(m.id, 9);
        QVERIFY(m.mine);
        // QDateTime compares moments, so what is checked is that the "Z" is honoured: 10:00 UTC,
        // whatever the machine's time zone.
        QCOMPARE(m.createdAt, QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC));
    }

    // The repository catches nothing: a refusal arrives as the API's exception
    // with the server's field messages.
    void refusalsPassThrough()
    {
        f.answer(R"({"message":"Неверные данные","errors":{"email":["Неверный пароль"]}})", 422);
        try {
            test::await(repo->login("a@b.ru", "x"));
            // Reached when no exception came; without it a login that succeeded would let the test
            // pass.
            QFAIL("login did not fail");
        } catch (const ApiException &e) {
            QCOMPARE(e.statusCode(), std::optional<int>(422));
            // The field's own message is expected, not the general "message" text beside it.
            QCOMPARE(e.firstError("email"), QStringLiteral("Неверный пароль"));
        }
    }
};

// The guiless main creates a QCoreApplication, which gives the network calls an event loop without
// needing a display.
QTEST_GUILESS_MAIN(AuthRepositoryTest)
#include "repositories_test_auth.moc"

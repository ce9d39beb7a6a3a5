// The checkout's view-model against a scripted shop: what it preselects from
// the options, the amounts as promo verdicts, points and quotes arrive, a
// quote for an earlier choice dropped, the order each kind of delivery
// sends, what a successful placement leaves behind, and a refused one that
// keeps everything typed. The pickup sheet's search runs against the same
// shop.
#include "features/checkout/checkout_model.h"
#include "features/checkout/pickup_sheet_model.h"
#include "providers/app_scope.h"
#include "state_fixture.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QTest>
#include <functional>
#include <memory>
#include <utility>

using namespace shop;
using shop::test::await;
using shop::test::jsonText;
using shop::test::CannedResponse;
using shop::test::RecordedRequest;
using shop::test::ScriptedShop;

namespace {

// Address 12 has no label and is the marked default although it stands second, so a model that
// just takes the first entry would preselect 11 and fail the first data row.
const QByteArray twoAddressesSecondDefault =
    R"([{"id":11,"label":"Дом","formatted":"Москва, ул. Садовая, 12","is_default":false},)"
    R"({"id":12,"formatted":"Москва, Лесная ул., 5","is_default":true}])";
// The same two ids with no is_default key at all. The expected choice is then the first entry, 11.
const QByteArray twoAddressesNoDefault =
    R"([{"id":11,"label":"Дом","formatted":"Москва, ул. Садовая, 12"},{"id":12,"formatted":"Москва, Лесная ул., 5"}])";
// The mark is on the first entry here, so code that reads the mark and code that falls back to the
// first entry both give 21. The list below is the one that tells the two apart.
const QByteArray twoRecipientsFirstDefault =
    R"([{"id":21,"name":"Алексей","phone":"+7 900 123-45-67","is_default":true},{"id":22,"name":"Мария","phone":"+7 911 222-33-44"}])";
const QByteArray twoRecipientsSecondDefault =
    R"([{"id":21,"name":"Алексей","phone":"+7 900 123-45-67"},{"id":22,"name":"Мария","phone":"+7 911 222-33-44","is_default":true}])";

// The arguments are pasted into the answer unescaped: `addresses` and `recipients` must be
// complete JSON arrays, `items` a complete cart object with its own total. A null `items` selects
// the standard cart, 2 × 400 + 1 × 200 = 1000, the goods amount that the totals in the tests start
// from.
QByteArray optionsBody(const QByteArray &addresses = twoAddressesSecondDefault,
                       const QByteArray &recipients = twoRecipientsFirstDefault, const QByteArray &items = QByteArray())
{
    const QByteArray cart = items.isNull()
        ? QByteArray(R"({"items":[{"variant_id":5,"product_id":1,"name":"Плед","variant_label":"серый","quantity":2,"price":400},)"
                     R"({"variant_id":6,"product_id":2,"name":"Кружка","quantity":1,"price":200}],"total":1000})")
        : items;
    // Three gaps in this answer are used by the tests: transport has "pricing" in place of a fee,
    // cash has no icon, and the bonus limit of 250 lies well below the balance of 1250. Changing
    // any of these numbers shifts the expected amounts further down.
    return R"({"delivery_methods":[{"code":"courier","title":"Курьером","fee":350},{"code":"pickup","title":"В пункт выдачи","fee":99},)"
           R"({"code":"transport","title":"Транспортной компанией","pricing":"carrier"}],)"
           R"("payment_methods":[{"code":"card","title":"Картой онлайн","icon":"💳"},{"code":"cash","title":"При получении"}],)"
           R"("addresses":)" + addresses + R"(,"recipients":)" + recipients + R"(,)"
           R"("pickup_points":[{"id":31,"name":"ПВЗ на Тверской","city":"Москва","address":"Тверская, 1","hours":"10–22"}],)"
           R"("pickup_cities":[{"name":"Москва"},{"name":"Мурманск"},{"name":"Казань"}],"pickup_default_city":"Москва",)"
           R"("bonus":{"balance":1250,"max":250},"cart":)" + cart + "}";
}

// Quotes by method: courier 350, pickup 99 (a chosen point 149), transport 510.
CannedResponse quoteFor(const RecordedRequest &request)
{
    // Parsing with exceptions switched off turns a malformed body into a discarded value instead
    // of throwing at this line.
    const Json body = Json::parse(request.body.toStdString(), nullptr, false);
    const std::string method = body.value("delivery_method", std::string());
    if (method == "courier")
        return CannedResponse::json(200, R"({"cost":350})");
    // `body` is const, and the const operator[] of the JSON library requires the key to exist. A
    // pickup request therefore has to carry pickup_point_id even when no point is chosen; the null
    // is what selects 99 over 149.
    if (method == "pickup")
        return CannedResponse::json(200, body["pickup_point_id"].is_null() ? R"({"cost":99})" : R"({"cost":149})");
    return CannedResponse::json(200, R"({"cost":510})");
}

// A loopback relay in front of the shop that holds back the answers to the
// requests `hold` picks for `holdMs`: an answer to an earlier request then
// arrives after a later one.
class HoldingRelay : public QObject {
public:
    // `hold` is given the raw bytes of one read from the client's socket, not a parsed request, so
    // it should look for a short fragment. It sees requests only: the options answer also contains
    // "courier" but travels the other way and is not tested.
    HoldingRelay(quint16 target, std::function<bool(const QByteArray &)> hold, int holdMs)
        : m_target(target), m_hold(std::move(hold)), m_holdMs(holdMs)
    {
        // One signal may stand for several waiting connections, so the loop takes them until
        // nextPendingConnection returns null.
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *client = m_server.nextPendingConnection())
                relay(client);
        });
    }
    // Port 0 lets the system pick a free port. The address built below is therefore usable only
    // after start() has succeeded.
    bool start() { return m_server.listen(QHostAddress::LocalHost, 0); }
    QUrl apiUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(m_server.serverPort())); }

private:
    // The state of one client connection and its partner towards the shop. The socket handlers and
    // the timer share it through a shared_ptr, so it lives as long as the last of them.
    struct Link {
        QByteArray toShop;      // sent before the shop's side connected
        QByteArray heldAnswers; // answers kept back
        // Set when a request matched `hold`, and taken back by the first answer bytes that follow.
        bool holdNext = false;
        // True from those first bytes until the timer fires. Bytes arriving in the meantime join
        // heldAnswers, which keeps the byte order within the connection; only answers on other
        // connections can overtake.
        bool holding = false;
    };

    void relay(QTcpSocket *client)
    {
        // The shop's socket is a child of the client's, so the deleteLater on the client's
        // disconnect below removes the pair together.
        auto *shop = new QTcpSocket(client);
        auto link = std::make_shared<Link>();
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        // Sends what piled up while the connection was being made. The exchange empties the buffer
        // in the same step, so nothing is sent twice.
        connect(shop, &QTcpSocket::connected, shop, [shop, link] { shop->write(std::exchange(link->toShop, {})); });
        connect(client, &QTcpSocket::readyRead, client, [this, client, shop, link] {
            const QByteArray data = client->readAll();
            // A request may come in several reads, with the matching text in just one of them. The
            // OR keeps an earlier match from being wiped by a later chunk that does not match.
            link->holdNext = link->holdNext || m_hold(data);
            if (shop->state() == QAbstractSocket::ConnectedState)
                shop->write(data);
            else
                link->toShop += data;
        });
        // The delay counts from the first answer bytes, not from the request. With a hold of 400
        // ms, bytes that come at 0 ms and 30 ms are both written out together at 400 ms.
        connect(shop, &QTcpSocket::readyRead, shop, [this, client, shop, link] {
            const QByteArray data = shop->readAll();
            // The exchange stands first so that the mark is used up even when a hold is already
            // running; with the operands swapped it would stay set and delay a later answer too.
            if (std::exchange(link->holdNext, false) && !link->holding) {
                link->holding = true;
                // `client` is the timer's context object: if that socket is destroyed first, the
                // callback is dropped and does not touch a dead pointer.
                QTimer::singleShot(m_holdMs, client, [client, link] {
                    link->holding = false;
                    client->write(std::exchange(link->heldAnswers, {}));
                });
            }
            if (link->holding)
                link->heldAnswers += data;
            else
                client->write(data);
        });
        // Connecting is asynchronous, and the client may send before it completes. That is why the
        // read handler above checks the state and buffers into toShop.
        shop->connectToHost(QHostAddress::LocalHost, m_target);
    }

    QTcpServer m_server;
    quint16 m_target;
    std::function<bool(const QByteArray &)> m_hold;
    int m_holdMs;
};

// A shop with a signed-in shopper and the given checkout options.
struct Checkout {
    // The member order matters. Destruction runs backwards, so the scope goes first, while the
    // fixture that configured it and the shop it talks to still exist.
    ScriptedShop shop;
    test::StateFixture fixture;
    std::unique_ptr<AppScope> scope;

    // The routes are set before any scope exists, so the first requests already find their
    // answers. A test may call shop.on again for the same path: the later answer replaces this
    // one, which is how failures and recoveries are staged.
    explicit Checkout(const QByteArray &options = optionsBody())
    {
        shop.on("POST", "/auth/login", 200,
                R"({"token":"tok-checkout","user":{"name":"Ольга","email":"olga@example.com","phone":"+7 900 111-22-33"}})");
        shop.on("GET", "/auth/me", 200, R"({"data":{"name":"Ольга","email":"olga@example.com","phone":"+7 900 111-22-33"}})");
        shop.on("GET", "/cart", 200, R"({"items":[],"total":0})");
        shop.on("GET", "/favorites", 200, R"({"ids":[],"data":[]})");
        shop.on("GET", "/orders", 200, R"({"data":[],"meta":{"current_page":1,"last_page":1,"total":0}})");
        shop.on("GET", "/checkout", 200, options);
        // A function instead of a fixed body, because the cost depends on the method and the point
        // in the request.
        shop.on("POST", "/checkout/delivery-cost", &quoteFor);
    }
    // Starts the program's state as a guest, through `apiUrl` (the shop
    // itself when empty).
    bool startAsGuest(const QUrl &apiUrl = QUrl())
    {
        scope = std::make_unique<AppScope>(fixture.config(apiUrl.isEmpty() ? shop.apiUrl() : apiUrl));
        // If the shop did not start, the short circuit skips the wait. Otherwise the caller gets
        // control once the session has settled as a guest, the state that signIn builds on.
        return shop.started() && QTest::qWaitFor([this] { return scope->session()->phase() == SessionNotifier::Guest; });
    }
    // An existing scope is reused, so a test can open a model as a guest and sign in beneath it.
    // `apiUrl` has an effect only when this call creates the scope.
    bool signIn(const QUrl &apiUrl = QUrl())
    {
        if (!scope && !startAsGuest(apiUrl))
            return false;
        // The outcome of the login is not looked at here; the session's own state, returned next,
        // decides.
        await(scope->session()->login(QStringLiteral("olga@example.com"), QStringLiteral("секрет123")));
        return scope->session()->signedIn();
    }
    // The bodies as text, so that tests can compare a whole request, and through the length of the
    // list also how many quotes were asked for.
    QList<QString> quoteBodies() const
    {
        QList<QString> out;
        for (const RecordedRequest &r : shop.requestsFor("POST /checkout/delivery-cost"))
            out << jsonText(r.body);
        return out;
    }
};

// A parcel locker that the options do not list, apart from the id, which a test may pick freely.
// It stands in for a point found by the sheet's search.
PickupPoint point(std::int64_t id)
{
    PickupPoint p;
    p.id = id;
    p.name = QStringLiteral("Постамат");
    p.city = QStringLiteral("Москва");
    p.address = QStringLiteral("Арбат, 2");
    p.postamat = true;
    return p;
}

} // namespace

// Each test builds its own Checkout, with its own shop and scope, so request counts start from
// zero and may be compared as absolute numbers.
class CheckoutModelTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before every test function and again before every data row.
    void init() { TokenStorage::forgetKnown(); }

    void preselectsFromTheOptions_data()
    {
        QTest::addColumn<QByteArray>("addresses");
        QTest::addColumn<QByteArray>("recipients");
        QTest::addColumn<QVariant>("addressId");
        QTest::addColumn<bool>("newAddress");
        QTest::addColumn<QVariant>("recipientId");
        QTest::addColumn<bool>("newRecipient");
        // A variant holding nullptr is not equal to an empty QVariant(). The model has to report
        // "nothing chosen" in this form for the comparison to hold.
        const QVariant none = QVariant::fromValue(nullptr);
        // Both defaults stand second, so the expected 12 and 22 can only come from reading the
        // marks.
        QTest::newRow("default address and recipient") << twoAddressesSecondDefault << twoRecipientsSecondDefault
                                                        << QVariant(qint64(12)) << false << QVariant(qint64(22)) << false;
        // Only the addresses are unmarked in this row; recipient 21 carries a mark. It is the
        // address, 11, that exercises the fall back to the first entry.
        QTest::newRow("none marked: the first ones") << twoAddressesNoDefault << twoRecipientsFirstDefault
                                                     << QVariant(qint64(11)) << false << QVariant(qint64(21)) << false;
        QTest::newRow("nothing saved: the forms") << QByteArray("[]") << QByteArray("[]") << none << true << none << true;
    }
    void preselectsFromTheOptions()
    {
        QFETCH(QByteArray, addresses);
        QFETCH(QByteArray, recipients);
        QFETCH(QVariant, addressId);
        QFETCH(bool, newAddress);
        QFETCH(QVariant, recipientId);
        QFETCH(bool, newRecipient);
        Checkout c(optionsBody(addresses, recipients));
        QVERIFY(c.signIn());

        CheckoutModel model(c.scope.get());
        // Checked right after construction, before the event loop has run: the model begins
        // loading by itself, and an unquoted delivery has its own wording instead of a zero price.
        QVERIFY(model.showsLoading());
        QCOMPARE(model.deliveryText(), QStringLiteral("уточняется"));
        QTRY_VERIFY(model.hasContent());
        QVERIFY(!model.cartEmpty());
        QCOMPARE(model.deliveryMethod(), QStringLiteral("courier"));
        QCOMPARE(model.paymentMethod(), QStringLiteral("card"));
        QCOMPARE(model.addressId(), addressId);
        QCOMPARE(model.newAddress(), newAddress);
        QCOMPARE(model.recipientId(), recipientId);
        QCOMPARE(model.newRecipient(), newRecipient);
        // The form for a new address is preselected only in the row with empty lists, so the flag
        // also tells how many saved addresses to expect.
        QCOMPARE(model.addresses().size(), newAddress ? 0 : 2);
        // The recipient fields from the profile, the city from the options.
        QCOMPARE(model.recipientName(), QStringLiteral("Ольга"));
        QCOMPARE(model.recipientPhone(), QStringLiteral("+7 900 111-22-33"));
        QCOMPARE(model.city(), QStringLiteral("Москва"));
        // One quote for the preselected method.
        QTRY_COMPARE(model.deliveryText(), QStringLiteral("350\u00A0₽"));
        // Comparing the whole list proves that exactly one quote was sent. The point is an
        // explicit null for the courier, not a missing key.
        QCOMPARE(c.quoteBodies(), QList<QString>{QStringLiteral(R"({"delivery_method":"courier","pickup_point_id":null})")});
        // 1000 for the goods plus the quoted 350.
        QCOMPARE(model.payableText(), QStringLiteral("1\u00A0350\u00A0₽"));

        // What the shopper chooses later is never overwritten by a reload.
        model.chooseDelivery(QStringLiteral("transport"));
        model.setRecipientName(QStringLiteral("Пётр"));
        model.retry();
        QTRY_COMPARE(c.shop.count("GET /checkout"), 2);
        // The count above shows only that the second request reached the shop. Waiting for the
        // loader to finish makes sure that its answer has been processed before the choices are
        // checked.
        QTRY_VERIFY(!c.scope->orderLoaders().checkoutOptions->isLoading());
        QCOMPARE(model.deliveryMethod(), QStringLiteral("transport"));
        QCOMPARE(model.recipientName(), QStringLiteral("Пётр"));
    }

    // A guest gets the prompt and causes no request; signing in under the open
    // page loads the form, signing out forgets the shopper's texts.
    void aGuestIsAskedToSignIn()
    {
        // The shared setup has no logout route, so this test adds one.
        Checkout c;
        c.shop.on("POST", "/auth/logout", 200, R"({})");
        QVERIFY(c.startAsGuest());
        CheckoutModel model(c.scope.get());
        QVERIFY(model.showsSignIn());
        QVERIFY(!model.showsLoading());
        QVERIFY(!model.showsError());
        QVERIFY(!model.hasContent());
        // Gives a stray request time to arrive; without the wait the zero below would hold
        // trivially.
        QTest::qWait(100);
        QCOMPARE(c.shop.count("GET /checkout"), 0);

        // The scope exists already, so this signs in within the same session that the open model
        // watches.
        QVERIFY(c.signIn());
        QTRY_VERIFY(model.hasContent());
        QVERIFY(!model.showsSignIn());
        QCOMPARE(model.recipientName(), QStringLiteral("Ольга"));
        QTRY_COMPARE(model.deliveryText(), QStringLiteral("350\u00A0₽"));
        QCOMPARE(c.shop.count("GET /checkout"), 1);
        // A text that comes from the shopper and not from the profile, so that the check after the
        // logout covers both kinds.
        model.setStreet(QStringLiteral("Баумана"));

        await(c.scope->session()->logout());
        QVERIFY(model.showsSignIn());
        QVERIFY(!model.hasContent());
        QCOMPARE(model.street(), QString());
        QCOMPARE(model.recipientName(), QString());
        // The same pause as for the first guest state: going back to guest must not load the
        // options again, so the count stays at 1.
        QTest::qWait(100);
        QCOMPARE(c.shop.count("GET /checkout"), 1);
    }

    void cardTextsAndAnEmptyCart()
    {
        Checkout c(optionsBody(twoAddressesSecondDefault, twoRecipientsFirstDefault, R"({"items":[],"total":0})"));
        QVERIFY(c.signIn());
        CheckoutModel model(c.scope.get());
        QTRY_VERIFY(model.hasContent());
        // An empty cart is still content: the options have loaded, and the two flags are true
        // together.
        QVERIFY(model.cartEmpty());
        const QVariantList delivery = model.deliveryMethods();
        QCOMPARE(delivery.size(), 3);
        QCOMPARE(delivery.at(0).toMap().value("icon").toString(), QStringLiteral("truck"));
        QCOMPARE(delivery.at(1).toMap().value("icon").toString(), QStringLiteral("pin"));
        // Transport came without a fee, so the card shows words where the others have an amount.
        QCOMPARE(delivery.at(2).toMap().value("price").toString(), QStringLiteral("по тарифу"));
        QCOMPARE(model.paymentMethods().at(1).toMap().value("emoji").toString(), QStringLiteral("💳")); // none given
        const QVariantMap labelled = model.addresses().at(0).toMap();
        QCOMPARE(labelled.value("title").toString(), QStringLiteral("Дом"));
        QCOMPARE(labelled.value("subtitle").toString(), QStringLiteral("Москва, ул. Садовая, 12"));
        // Address 12 has no label, so there is no separate subtitle; address 11 above has one
        // because its label takes the title.
        QCOMPARE(model.addresses().at(1).toMap().value("subtitle").toString(), QString());
    }

    void amountsFollowPromoPointsAndQuote()
    {
        Checkout c;
        // Three kinds of answer: accepted, a server failure, and a refusal. The refusal is a 200
        // with ok false, which is what lets the model treat it as a verdict and not as an error.
        c.shop.on("POST", "/checkout/promo", [](const RecordedRequest &r) {
            const QString body = jsonText(r.body);
            if (body.contains(QStringLiteral("SALE10")))
                return CannedResponse::json(200, R"({"ok":true,"code":"SALE10","discount":300})");
            if (body.contains(QStringLiteral("DOWN")))
                return CannedResponse::json(503, R"({"message":"Сервис промокодов недоступен."})");
            return CannedResponse::json(200, R"({"ok":false,"code":"NOPE","error":"Такого промокода нет."})");
        });
        QVERIFY(c.signIn());
        CheckoutModel model(c.scope.get());
        QTRY_COMPARE(model.deliveryText(), QStringLiteral("350\u00A0₽"));
        QCOMPARE(model.goodsText(), QStringLiteral("1\u00A0000\u00A0₽"));
        QVERIFY(model.showsBonus());
        // One hundredth of the spendable 250, not of the balance of 1250.
        QCOMPARE(model.bonusStep(), 2.5);

        // The blanks around the code must be gone from the request body checked below.
        model.setPromoCode(QStringLiteral("  SALE10 "));
        ActionResult result = await(model.applyPromoTask());
        QVERIFY(result.ok);
        QVERIFY(model.promoAccepted());
        QCOMPARE(model.promoText(), QStringLiteral("Скидка 300\u00A0₽ по коду SALE10"));
        QCOMPARE(model.discountText(), QStringLiteral("−300\u00A0₽"));
        QCOMPARE(jsonText(c.shop.requestsFor("POST /checkout/promo").constLast().body), QStringLiteral(R"({"code":"SALE10"})"));

        // The 3rd of 100 divisions of 250 points: 7.5, spent as 8.
        model.setBonusFromSlider(7.5);
        QCOMPARE(model.bonusSpend(), 8);
        QCOMPARE(model.bonusText(), QStringLiteral("−8\u00A0₽"));
        // These 250 points stay spent for the rest of the test and are part of each total that
        // follows.
        model.setBonusFromSlider(250);
        QCOMPARE(model.payableText(), QStringLiteral("800\u00A0₽")); // 1000 − 300 − 250 + 350

        // A failed request keeps the verdict and answers with the message.
        model.setPromoCode(QStringLiteral("DOWN"));
        result = await(model.applyPromoTask());
        QVERIFY(!result.ok);
        QCOMPARE(result.message, QStringLiteral("Сервис промокодов недоступен."));
        QVERIFY(model.promoAccepted());

        // A refused code is a verdict, not a failure; it gives no discount.
        model.setPromoCode(QStringLiteral("NOPE"));
        QVERIFY(await(model.applyPromoTask()).ok);
        QVERIFY(!model.promoAccepted());
        QCOMPARE(model.promoText(), QStringLiteral("Такого промокода нет."));
        // 1000 − 250 + 350: the discount of 300 went with the refused code, while the bonus
        // stayed.
        QCOMPARE(model.payableText(), QStringLiteral("1\u00A0100\u00A0₽"));

        // A blank field forgets the verdict without asking.
        const qsizetype asked = c.shop.count("POST /checkout/promo");
        model.setPromoCode(QStringLiteral("   "));
        QVERIFY(await(model.applyPromoTask()).ok);
        QCOMPARE(model.promoText(), QString());
        QCOMPARE(c.shop.count("POST /checkout/promo"), asked);

        // A failed quote leaves delivery unknown and out of the total.
        c.shop.on("POST", "/checkout/delivery-cost", 500, R"({"message":"Нет тарифов."})");
        model.chooseDelivery(QStringLiteral("transport"));
        // The wording is the same while asking and after a failure. The request count and the
        // pause that follow are needed to know that the second reading is taken after the answer.
        QCOMPARE(model.deliveryText(), QStringLiteral("уточняется"));
        QTRY_COMPARE(c.shop.count("POST /checkout/delivery-cost"), 2);
        QTest::qWait(100);
        QCOMPARE(model.deliveryText(), QStringLiteral("уточняется"));
        // 1000 − 250, with nothing added for delivery.
        QCOMPARE(model.payableText(), QStringLiteral("750\u00A0₽"));
        // The total leaves delivery out, so the order cannot be confirmed
        // until the quote is asked for again and answered.
        QVERIFY(model.quoteFailed());
        QVERIFY(!model.canConfirm());
        QCOMPARE(model.confirmHint(), QStringLiteral("Не удалось рассчитать доставку"));
        // The model itself refuses here: the task fails, and the count of order requests remains
        // zero.
        QVERIFY(!await(model.submitTask()).ok);
        QCOMPARE(c.shop.count("POST /checkout"), 0);
        c.shop.on("POST", "/checkout/delivery-cost", 200, R"({"cost":400})");
        model.retryQuote();
        // retryQuote changes the state before it returns, so the button is already blocked while
        // the new quote is on its way.
        QVERIFY(!model.canConfirm()); // asking
        QTRY_VERIFY(model.canConfirm());
        // 750 plus the new quote of 400.
        QCOMPARE(model.payableText(), QStringLiteral("1\u00A0150\u00A0₽"));
        QCOMPARE(c.shop.count("POST /checkout/delivery-cost"), 3);
    }

    // The options fail to load; "Повторить" brings them: the delivery is
    // quoted for them, so the order can be confirmed at the price shown.
    void aRetriedLoadQuotesTheDelivery()
    {
        Checkout c;
        // Replaced before signing in, so the model's very first load meets the failure.
        c.shop.on("GET", "/checkout", 500, R"({"message":"Сервер устал."})");
        QVERIFY(c.signIn());
        CheckoutModel model(c.scope.get());
        QTRY_VERIFY(model.showsError());
        QVERIFY(!model.canConfirm());
        // Taken as a starting value, so the check below measures what the retry alone causes:
        // exactly one more quote.
        const qsizetype quotes = c.shop.count("POST /checkout/delivery-cost");
        c.shop.on("GET", "/checkout", 200, optionsBody());
        model.retry();
        QTRY_VERIFY(model.hasContent());
        QTRY_VERIFY(model.canConfirm());
        QCOMPARE(c.shop.count("POST /checkout/delivery-cost"), quotes + 1);
        QVERIFY(model.deliveryText() != QStringLiteral("уточняется"));
    }

    void aQuoteForAnEarlierChoiceIsDropped()
    {
        Checkout c;
        // The courier's quotes come 400 ms late.
        HoldingRelay relay(c.shop.server.port(), [](const QByteArray &sent) { return sent.contains("\"courier\""); }, 400);
        QVERIFY(relay.start());
        // The scope talks to the relay instead of the shop, so its other requests pass through as
        // well. The relay must be listening by now, since its address contains the port.
        QVERIFY(c.signIn(relay.apiUrl()));
        CheckoutModel model(c.scope.get());
        // The preselected courier's quote is itself held back. Waiting for it here keeps its 350
        // out of the recording that starts next.
        QTRY_COMPARE(model.deliveryText(), QStringLiteral("350\u00A0₽"));

        QStringList shown;
        // Records the text at each change of the form. A stale price that showed briefly and was
        // then replaced would escape the final comparisons but not this list.
        connect(&model, &CheckoutModel::formChanged, this, [&] { shown << model.deliveryText(); });
        // The event loop does not run between these three calls, so their quotes are under way
        // together: 510, the delayed 350, then 99 for the choice that counts.
        model.chooseDelivery(QStringLiteral("transport"));
        model.chooseDelivery(QStringLiteral("courier"));
        model.chooseDelivery(QStringLiteral("pickup"));
        // The preselected courier's quote plus one for each of the three choices: replaced
        // requests still reach the shop, and it is their answers that must be ignored.
        QTRY_COMPARE(c.shop.count("POST /checkout/delivery-cost"), 4);
        QTRY_COMPARE(model.deliveryText(), QStringLiteral("99\u00A0₽"));
        // Longer than the 400 ms hold, counted after the fourth request has arrived.
        QTest::qWait(600); // the late courier answer has arrived by now
        QCOMPARE(model.deliveryText(), QStringLiteral("99\u00A0₽"));
        QCOMPARE(model.deliveryCost(), std::optional<double>(99));
        // Neither replaced choice may have appeared, even for a moment: 350 is the late courier,
        // 510 the transport.
        QVERIFY2(!shown.contains(QStringLiteral("350\u00A0₽")) && !shown.contains(QStringLiteral("510\u00A0₽")),
                 qPrintable(shown.join(QLatin1Char('|'))));

        // Tapping the method already chosen asks nothing more.
        model.chooseDelivery(QStringLiteral("pickup"));
        QTest::qWait(50);
        QCOMPARE(c.shop.count("POST /checkout/delivery-cost"), 4);
        // A chosen point is quoted with its id.
        model.choosePickupPoint(point(31));
        QTRY_COMPARE(model.deliveryText(), QStringLiteral("149\u00A0₽"));
        QCOMPARE(c.quoteBodies().constLast(), QStringLiteral(R"({"delivery_method":"pickup","pickup_point_id":31})"));
    }

    void sendsWhatWasChosen_data()
    {
        // The scenario number selects the steps in the test body. The expected text is the
        // complete request, so a surplus key fails the row just as a missing one does.
        QTest::addColumn<int>("scenario");
        QTest::addColumn<QString>("expected");
        QTest::newRow("courier, saved address")
            << 0 << R"({"delivery_method":"courier","payment_method":"card","notes":"","address_mode":"saved","address_id":11,"recipient_id":21})";
        // New entries replace the ids: address_mode is "new" and the recipient travels as name and
        // phone. Address parts left blank are sent as empty strings, while promo_code and
        // bonus_spend appear in this row alone.
        QTest::newRow("courier, new address, new recipient")
            << 1
            << R"({"delivery_method":"courier","payment_method":"cash","notes":"после 18:00","promo_code":"SALE10","bonus_spend":40,)"
               R"("address_mode":"new","city":"Казань","street":"Баумана","house":"7","apartment":"","entrance":"","floor":"","intercom_code":"",)"
               R"("comment":"","recipient_name":"Пётр","recipient_phone":"+7 900 555-66-77"})";
        QTest::newRow("pickup with a point, address kept out")
            << 2 << R"({"delivery_method":"pickup","payment_method":"card","notes":"","pickup_point_id":77,"recipient_id":21})";
    }
    void sendsWhatWasChosen()
    {
        QFETCH(int, scenario);
        QFETCH(QString, expected);
        Checkout c(optionsBody(twoAddressesNoDefault, twoRecipientsFirstDefault));
        c.shop.on("POST", "/checkout/promo", 200, R"({"ok":true,"code":"SALE10","discount":100})");
        // The refusal is deliberate: the test is about the request body, and a 422 spares it the
        // steps that follow a successful order.
        c.shop.on("POST", "/checkout", 422, R"({"message":"Проверьте заказ.","errors":{"cart":["Пусто."]}})");
        QVERIFY(c.signIn());
        CheckoutModel model(c.scope.get());
        QTRY_VERIFY(model.hasContent());
        if (scenario == 1) {
            model.chooseNewAddress();
            // The stray blanks here, in the street and in the notes must be trimmed in the
            // expected body.
            model.setCity(QStringLiteral(" Казань"));
            model.setStreet(QStringLiteral("Баумана "));
            model.setHouse(QStringLiteral("7"));
            model.chooseNewRecipient();
            model.setRecipientName(QStringLiteral("Пётр"));
            model.setRecipientPhone(QStringLiteral("+7 900 555-66-77"));
            model.choosePayment(QStringLiteral("cash"));
            model.setNotes(QStringLiteral("  после 18:00 "));
            // Typed in lower case; the order is expected to carry SALE10, the spelling in the
            // shop's verdict.
            model.setPromoCode(QStringLiteral("sale10"));
            QVERIFY(await(model.applyPromoTask()).ok);
            model.setBonusFromSlider(40);
        } else if (scenario == 2) {
            model.setCity(QStringLiteral("Тверь")); // typed for the pickup search, not sent
            model.chooseDelivery(QStringLiteral("pickup"));
            // Point 77 is not among the options' pickup points, so the model must accept a point
            // it was handed and send that id.
            model.choosePickupPoint(QVariant::fromValue(point(77)));
        }
        // As on screen: the order is sent once its delivery price is in.
        QTRY_VERIFY(model.canConfirm());
        const ActionResult result = await(model.submitTask());
        QVERIFY(!result.ok);
        const QList<RecordedRequest> sent = c.shop.requestsFor("POST /checkout");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(jsonText(sent.first().body), expected);
    }

    void placingEmptiesTheCartAndHandsOverTheOrder()
    {
        Checkout c;
        c.shop.on("POST", "/checkout", 201,
                  "{\"data\":{\"id\":77,\"status\":{\"label\":\"Принят\"}},\"payment_url\":\"https://pay.example.com/77\"}");
        // The account's two lists, needed because this test loads them itself before ordering.
        c.shop.on("GET", "/addresses", 200, R"({"data":[]})");
        c.shop.on("GET", "/recipients", 200, R"({"data":[]})");
        QVERIFY(c.signIn());
        CheckoutModel model(c.scope.get());
        QTRY_VERIFY(model.hasContent());
        // The order list and the saved lists have been read (by the account
        // screens) before the order is placed.
        LoaderBase *orders = c.scope->orderLoaders().orders;
        // The common base type lets one loop start and check loaders of different contents.
        LoaderBase *addresses = c.scope->accountLoaders().addresses;
        LoaderBase *recipients = c.scope->accountLoaders().recipients;
        for (LoaderBase *loader : {orders, addresses, recipients})
            loader->ensureStarted();
        QTRY_VERIFY(orders->hasValue() && addresses->hasValue() && recipients->hasValue());
        QTRY_VERIFY(model.canConfirm());
        // The counts just before the order; the checks below compare against them, whatever the
        // sign-in and the page have already loaded.
        const qsizetype cartLoads = c.shop.count("GET /cart");
        const qsizetype optionLoads = c.shop.count("GET /checkout");
        const qsizetype profileLoads = c.shop.count("GET /auth/me");
        QSignalSpy placed(&model, &CheckoutModel::placed);

        // A second press while the first runs sends nothing.
        auto first = model.submitTask();
        // True before anything has been awaited, so submitTask already runs its first part during
        // the call. That is what blocks the second press.
        QVERIFY(model.submitting());
        const ActionResult second = await(model.submitTask());
        // The ignored press reports success, so it raises no error message of its own.
        QVERIFY(second.ok);
        QVERIFY(await(std::move(first)).ok);
        QCOMPARE(c.shop.count("POST /checkout"), 1);

        QCOMPARE(placed.size(), 1);
        // The page to open is built from the order id in the answer, 77; the payment address is
        // passed on separately, as the second argument.
        QCOMPARE(placed.first().at(0).toString(), QStringLiteral("/orders/77?placed=1"));
        QCOMPARE(placed.first().at(1).toString(), QStringLiteral("https://pay.example.com/77"));
        // The cart was emptied and loaded again before the order was handed over.
        QCOMPARE(c.shop.count("GET /cart"), cartLoads + 1);
        QCOMPARE(c.scope->cart()->count(), 0);
        // The profile is refreshed; the options are not fetched again under
        // the page that gives way to the order, only marked out of date for
        // the next checkout; the account's lists wait for their next reader.
        QTRY_COMPARE(c.shop.count("GET /auth/me"), profileLoads + 1);
        // Read after the wait for the profile, so a reload of the options started alongside it has
        // had time to show up.
        QCOMPARE(c.shop.count("GET /checkout"), optionLoads);
        QVERIFY(c.scope->orderLoaders().checkoutOptions->isStale());
        // The new order, and an address or recipient typed at the checkout,
        // are loaded afresh when next shown.
        for (LoaderBase *loader : {orders, addresses, recipients})
            QVERIFY2(loader->isStale() || loader->isRunning(), loader->metaObject()->className());
        // The form stays busy: it was sent.
        QVERIFY(model.submitting());
    }

    void aRefusalShowsUnderTheFieldsAndKeepsEverything()
    {
        Checkout c;
        // The errors cover three cases: a field with one message, a field with two, and "cart",
        // which is no input of the form.
        c.shop.on("POST", "/checkout", 422,
                  R"({"message":"Проверьте данные заказа.","errors":{"recipient_phone":["Телефон в формате +7 900 123-45-67."],)"
                  R"("street":["Укажите улицу.","Ещё одно."],"cart":["Корзина пуста."]}})");
        QVERIFY(c.signIn());
        CheckoutModel model(c.scope.get());
        QTRY_VERIFY(model.hasContent());
        model.chooseNewAddress();
        model.setCity(QStringLiteral("Казань"));
        // The street is left empty on purpose, to match the error in the shop's answer.
        model.setHouse(QStringLiteral("7"));
        model.chooseNewRecipient();
        model.setRecipientPhone(QStringLiteral("12"));
        model.setNotes(QStringLiteral("домофон не работает"));
        QSignalSpy placed(&model, &CheckoutModel::placed);

        // Confirming becomes possible with an empty street and the phone "12": the fields are
        // judged by the shop, and the model waits for the quote.
        QTRY_VERIFY(model.canConfirm());
        const ActionResult result = await(model.submitTask());
        QVERIFY(!result.ok);
        // The API client words a refusal with its first field message.
        QCOMPARE(result.message, QStringLiteral("Телефон в формате +7 900 123-45-67."));
        // Unlike after a success, the form is released so that the shopper can correct it and try
        // again.
        QVERIFY(!model.submitting());
        // Of the two messages for the street, the first is shown.
        QCOMPARE(model.errors().value("street").toString(), QStringLiteral("Укажите улицу."));
        QCOMPARE(model.errors().value("recipient_phone").toString(), QStringLiteral("Телефон в формате +7 900 123-45-67."));
        // The answer names recipient_phone before street, yet the key is "street", so it does not
        // follow the order of the answer.
        QCOMPARE(model.firstErrorKey(), QStringLiteral("street"));
        QCOMPARE(placed.size(), 0);
        // Everything typed and chosen is still there; the cart was not touched.
        QCOMPARE(model.city(), QStringLiteral("Казань"));
        QCOMPARE(model.house(), QStringLiteral("7"));
        QCOMPARE(model.recipientPhone(), QStringLiteral("12"));
        QCOMPARE(model.notes(), QStringLiteral("домофон не работает"));
        QVERIFY(model.newAddress());
        QVERIFY(model.newRecipient());
        // The single load belongs to the sign-in; a refused order causes no other.
        QCOMPARE(c.shop.count("GET /cart"), 1);

        // Changing a field keeps its error; the next attempt clears them all.
        model.setStreet(QStringLiteral("Баумана"));
        QVERIFY(!model.errors().isEmpty());
        // This second refusal names no fields, so an entry found in errors() afterwards could only
        // be left over from the first.
        c.shop.on("POST", "/checkout", 422, R"({"message":"Нет связи с банком."})");
        const ActionResult again = await(model.submitTask());
        QVERIFY(!again.ok);
        QVERIFY(model.errors().isEmpty());
        QCOMPARE(model.firstErrorKey(), QString());
    }

    void pickupSheetSearchesOnlyWhenAsked()
    {
        Checkout c;
        // The answer is chosen by the raw query text; anything without the two special words gets
        // point 41, a search with no query included.
        c.shop.on("GET", "/pickup-points/search", [](const RecordedRequest &r) {
            if (r.query.contains("q=fail"))
                return CannedResponse::json(500, R"({"message":"Поиск недоступен."})");
            if (r.query.contains("q=none"))
                return CannedResponse::json(200, R"({"rows":[]})");
            return CannedResponse::json(200, R"({"rows":[{"id":41,"name":"Постамат у метро","city":"Казань","address":"Баумана, 1",)"
                                             R"("postamat":true,"favorite":true}]})");
        });
        QVERIFY(c.signIn());
        CheckoutModel model(c.scope.get());
        QTRY_VERIFY(model.hasContent());

        // Opened with the typed city, else the shop's default one.
        PickupSheetModel sheet(c.scope.get());
        // Preparing fills in the city and also the points that came with the options, so the one
        // shown point is there without a search.
        model.preparePickupSheet(&sheet);
        QCOMPARE(sheet.city(), QStringLiteral("Москва"));
        QCOMPARE(sheet.shown().size(), 1);
        model.setCity(QStringLiteral("  Казань "));
        model.preparePickupSheet(&sheet);
        QCOMPARE(sheet.city(), QStringLiteral("Казань"));

        // Typing suggests but never searches.
        sheet.setCity(QStringLiteral("м"));
        // The match ignores case: a small "м" finds Москва and Мурманск, and Казань is left out.
        QCOMPARE(sheet.citySuggestions(), (QStringList{QStringLiteral("Москва"), QStringLiteral("Мурманск")}));
        sheet.setQuery(QStringLiteral("метро"));
        // Time for an unwanted search to arrive before the count is read.
        QTest::qWait(50);
        QCOMPARE(c.shop.count("GET /pickup-points/search"), 0);

        sheet.setCity(QStringLiteral(" Каз "));
        await(sheet.searchTask());
        // Both values are percent-encoded UTF-8, "м" being D0 BC. The city ends after three
        // letters: the blanks around "Каз" were trimmed before encoding.
        QCOMPARE(c.shop.requestsFor("GET /pickup-points/search").constLast().query,
                 QByteArray("q=%D0%BC%D0%B5%D1%82%D1%80%D0%BE&city=%D0%9A%D0%B0%D0%B7"));
        QCOMPARE(sheet.shown().size(), 1);
        const QVariantMap card = sheet.pointsValue().first().toMap();
        // The icon follows the postamat flag of the found point.
        QCOMPARE(card.value("icon").toString(), QStringLiteral("cube"));
        QVERIFY(card.value("favorite").toBool());
        QVERIFY(!sheet.searching());

        // A failed search keeps the list; blank fields send no query at all.
        sheet.setQuery(QStringLiteral("fail"));
        // A failed search throws out of the task, unlike the promo and order tasks, which return a
        // result with ok false. A caller has to catch it.
        QVERIFY_THROWS_EXCEPTION(ApiException, await(sheet.searchTask()));
        QCOMPARE(sheet.shown().size(), 1);
        // The busy flag must be cleared on the throwing path too, or the sheet would stay busy
        // after one failure.
        QVERIFY(!sheet.searching());
        sheet.setQuery(QStringLiteral("none"));
        await(sheet.searchTask());
        QVERIFY(sheet.isEmpty());
        sheet.setQuery(QString());
        sheet.setCity(QStringLiteral("  "));
        await(sheet.searchTask());
        // A city of blanks counts as no city. The answer to this bare request puts point 41 back
        // in the list, which the next step needs.
        QCOMPARE(c.shop.requestsFor("GET /pickup-points/search").constLast().query, QByteArray());

        // The chosen point goes back to the checkout.
        model.chooseDelivery(QStringLiteral("pickup"));
        // The card carries the complete point under "point", and that is handed over, so the
        // checkout needs no lookup by id.
        model.choosePickupPoint(sheet.pointsValue().first().toMap().value("point"));
        QVERIFY(model.hasPickupPoint());
        QCOMPARE(model.pickupCard().value("title").toString(), QStringLiteral("Постамат у метро"));
    }
};

// Runs the tests under a core application without a GUI; the event loop it provides drives the
// sockets and timers. The generated moc file has to be included below because a class with
// Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(CheckoutModelTest)
#include "checkout_model_test.moc"

// Order, checkout and account records read from JSON.
#include "models/account.h"
#include "models/checkout.h"
#include "models/order.h"

#include <QTest>

using namespace shop;

namespace {
// Takes bytes so that a test can join a column's value into a surrounding object with + before
// parsing.
Json parsed(const QByteArray &text) { return Json::parse(text.toStdString()); }
} // namespace

class OrderModelTest : public QObject {
    Q_OBJECT

private slots:
    // The id arrives as text and is still read as a number; every other field has to fall back to
    // its default.
    void orderWithOnlyAnId()
    {
        const Order o = Order::fromJson(parsed(R"({"id":"15"})"));
        QCOMPARE(o.id, 15);
        QCOMPARE(o.status.label, QString());
        QVERIFY(!o.status.color && !o.status.step && o.status.steps.isEmpty() && !o.status.isFinal);
        // A missing labelled value shows a dash, while the missing status above has an empty
        // label.
        for (const LabeledValue &v : {o.paymentStatus, o.paymentMethod, o.deliveryMethod}) {
            QCOMPARE(v.label, QStringLiteral("—"));
            QVERIFY(!v.value);
            QVERIFY(!v.color);
        }
        QCOMPARE(o.goodsTotal + o.discountAmount + o.deliveryCost + o.total, 0.0);
        QCOMPARE(o.bonusSpent, 0);
        QVERIFY(o.items.isEmpty() && o.events.isEmpty() && o.reviewedProductIds.isEmpty());
        QVERIFY(!o.canChange && !o.canPay && !o.canReview);
    }

    // Elements are converted one by one and keep their places. One that cannot be read as a number
    // becomes 0 instead of being left out, so three elements in give three ids out.
    void reviewedProducts_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::newRow("mixed") << QByteArray(R"(["7",9,null])") << QList<qint64>{7, 9, 0};
        // A lone text is not taken for a list of one.
        QTest::newRow("a text") << QByteArray(R"("7")") << QList<qint64>{};
        // The real number loses its fraction, 2.9 becoming 2; the object and the word become 0.
        QTest::newRow("objects and reals") << QByteArray(R"([{"id":1},2.9,"x"])") << QList<qint64>{0, 2, 0};
    }
    void reviewedProducts()
    {
        QFETCH(QByteArray, value);
        QFETCH(QList<qint64>, ids);
        const Order o = Order::fromJson(parsed("{\"reviewed_product_ids\":" + value + "}"));
        // Copied into a list of qint64 because std::int64_t can be a different type of the same
        // size, and QCOMPARE needs both sides alike.
        QCOMPARE(QList<qint64>(o.reviewedProductIds.begin(), o.reviewedProductIds.end()), ids);
    }

    void statuses_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QVariant>("step");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("isFinal");
        // Loose input is accepted: "2" becomes the number 2, the 5 among the steps becomes the
        // text "5", and "1" counts as true.
        QTest::newRow("step as text, steps mixed") << QByteArray(R"({"step":"2","steps":["Принят",5],"is_final":"1"})")
                                                   << QVariant(2) << QStringList{"Принят", "5"} << true;
        // An invalid QVariant in the step column stands for an absent step.
        QTest::newRow("steps not a list") << QByteArray(R"({"step":null,"steps":"Принят"})") << QVariant() << QStringList{} << false;
        // When the status is no object, its fields keep their defaults and the text itself is not
        // used.
        QTest::newRow("status is a text") << QByteArray(R"("done")") << QVariant() << QStringList{} << false;
    }
    void statuses()
    {
        QFETCH(QByteArray, status);
        QFETCH(QVariant, step);
        QFETCH(QStringList, steps);
        QFETCH(bool, isFinal);
        const OrderStatusInfo s = Order::fromJson(parsed("{\"status\":" + status + "}")).status;
        // Presence is checked before the value, so the optional is dereferenced only in rows that
        // expect a step.
        QCOMPARE(s.step.has_value(), step.isValid());
        if (step.isValid())
            QCOMPARE(*s.step, step.toLongLong());
        QCOMPARE(s.steps, steps);
        QCOMPARE(s.isFinal, isFinal);
    }

    void orderReadsItsParts()
    {
        const Order o = Order::fromJson(parsed(
            R"({"id":3,"payment_method":{"value":"card","label":"Картой","color":"green"},"bonus_spent":"50",)"
            R"("items":[{"product_id":null,"name":"Чай","quantity":"2","price":"150"},{"product_id":"4","slug":"tea"}],)"
            R"("events":[{"status":"Создан","at":"2024-03-01T09:30:00Z"},{"at":"01.03.2024"}],"can_pay":true})"));
        QCOMPARE(o.paymentMethod.value, std::optional<QString>("card"));
        QCOMPARE(o.paymentMethod.label, QStringLiteral("Картой"));
        QCOMPARE(o.bonusSpent, 50);
        // A null product id is absent, not 0; the second item's "4" is read as a number.
        QVERIFY(!o.items[0].productId);
        QCOMPARE(o.items[0].quantity, 2);
        QCOMPARE(o.items[0].price, 150.0);
        QVERIFY(!o.items[0].slug);
        QCOMPARE(o.items[1].productId, std::optional<std::int64_t>(4));
        QCOMPARE(o.events[0].at, std::optional<QDateTime>(QDateTime(QDate(2024, 3, 1), QTime(9, 30), Qt::UTC)));
        // The date is not in ISO form, so the event has no time rather than a guessed one.
        QVERIFY(!o.events[1].at);
        QVERIFY(o.canPay);
    }

    void checkoutOptions_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<qint64>("balance");
        QTest::addColumn<qint64>("max");
        QTest::addColumn<int>("cartItems");
        QTest::addColumn<double>("cartTotal");
        QTest::newRow("no bonus, no cart") << QByteArray("{}") << qint64(0) << qint64(0) << 0 << 0.0;
        // The balance comes as text and the maximum as a real number that is cut to whole points,
        // 120.7 to 120.
        QTest::newRow("bonus and cart") << QByteArray(R"({"bonus":{"balance":"500","max":120.7},"cart":{"items":[{"variant_id":1}],"total":"990"}})")
                                        << qint64(500) << qint64(120) << 1 << 990.0;
        // A number in place of the bonus object and an array in place of the cart read the same as
        // if both were missing.
        QTest::newRow("bonus not an object") << QByteArray(R"({"bonus":300,"cart":[1]})") << qint64(0) << qint64(0) << 0 << 0.0;
    }
    void checkoutOptions()
    {
        QFETCH(QByteArray, input);
        QFETCH(qint64, balance);
        QFETCH(qint64, max);
        QFETCH(int, cartItems);
        QFETCH(double, cartTotal);
        const CheckoutOptions o = CheckoutOptions::fromJson(parsed(input));
        QCOMPARE(o.bonusBalance, balance);
        QCOMPARE(o.bonusMax, max);
        QCOMPARE(o.cart.items.size(), cartItems);
        QCOMPARE(o.cart.total, cartTotal);
    }

    void checkoutOptionsReadTheirLists()
    {
        const CheckoutOptions o = CheckoutOptions::fromJson(parsed(
            R"({"delivery_methods":[{"code":"courier"},{"code":"pickup"}],"payment_methods":[{"code":"card","icon":"💳"}],)"
            R"("addresses":[{"id":1,"formatted":"Казань","is_default":1}],"recipients":[{"id":2,"name":"Аня"}],)"
            R"("pickup_points":[{"id":5,"city":"Казань","postamat":"true","hours":null}],"pickup_cities":[{"name":"Казань"},"Омск"],)"
            R"("pickup_default_city":"Казань"})"));
        QCOMPARE(o.deliveryMethods.size(), 2);
        QCOMPARE(o.paymentMethods[0].icon, std::optional<QString>("💳"));
        QVERIFY(o.addresses[0].isDefault);
        // A missing phone is an empty text, while the null hours below are an absent optional: the
        // two kinds of field report absence differently.
        QCOMPARE(o.recipients[0].phone, QString());
        QVERIFY(o.pickupPoints[0].postamat);
        QVERIFY(!o.pickupPoints[0].hours);
        // The bare text "Омск" is left out because cities are read from objects. This differs from
        // reviewed_product_ids, where an unreadable element keeps its place as 0.
        QCOMPARE(o.pickupCities.size(), 1);
        QCOMPARE(o.pickupDefaultCity, std::optional<QString>("Казань"));
    }

    void promoResults_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("discount");
        QTest::addColumn<QVariant>("error");
        QTest::newRow("accepted loosely") << QByteArray(R"({"ok":1,"discount":"300"})") << true << 300.0 << QVariant();
        QTest::newRow("refused") << QByteArray(R"({"ok":false,"error":"Код истёк"})") << false << 0.0 << QVariant("Код истёк");
        // An empty answer counts as a refusal, and one without an error text.
        QTest::newRow("empty") << QByteArray("{}") << false << 0.0 << QVariant();
    }
    void promoResults()
    {
        QFETCH(QByteArray, input);
        QFETCH(bool, ok);
        QFETCH(double, discount);
        QFETCH(QVariant, error);
        const PromoResult p = PromoResult::fromJson(parsed(input));
        QCOMPARE(p.ok, ok);
        QCOMPARE(p.discount, discount);
        // Checked apart from the text, because value_or() below would make an absent error look
        // the same as an empty one.
        QCOMPARE(p.error.has_value(), error.isValid());
        QCOMPARE(p.error.value_or(QString()), error.toString());
    }

    void accountRecords()
    {
        const Me me = Me::fromJson(parsed(R"({"email":"a@b","email_verified":"true","unread_chats":"2"})"));
        QCOMPARE(me.name, QString());
        QVERIFY(!me.phone);
        // The text "true" is accepted as a flag, as is "1" for mine below; the number 0 in is_read
        // gives false.
        QVERIFY(me.emailVerified);
        QCOMPARE(me.unreadChats, 2);

        const NotificationItem n = NotificationItem::fromJson(
            parsed(R"({"title":"Заказ собран","order_id":"12","is_read":0,"created_at":"2024-05-01T12:00:00+03:00"})"));
        QCOMPARE(n.orderId, std::optional<std::int64_t>(12));
        QVERIFY(!n.isRead);
        // 12:00 at +03:00 is 09:00 UTC. Both sides are brought to UTC so that the instant is
        // compared and not the offset it was written with.
        QCOMPARE(n.createdAt->toUTC(), QDateTime(QDate(2024, 5, 1), QTime(9, 0), Qt::UTC));
        QVERIFY(!NotificationItem::fromJson(parsed(R"({"order_id":null})")).orderId);

        const ChatMessage m = ChatMessage::fromJson(parsed(R"({"id":3,"mine":"1","body":null,"created_at":5})"));
        QVERIFY(m.mine);
        QCOMPARE(m.body, QString());
        // The number 5 is not taken for a timestamp, so the message has no time.
        QVERIFY(!m.createdAt);

        const Address a = Address::fromJson(parsed(R"({"id":1,"label":null,"formatted":12})"));
        // A null label is absent, while the null body of the message above became an empty text.
        QVERIFY(!a.label);
        // A number in a text field is written out as text instead of being dropped.
        QCOMPARE(a.formatted, QStringLiteral("12"));
    }
};

// Reading records needs no window, so a QCoreApplication will do.
QTEST_GUILESS_MAIN(OrderModelTest)
#include "order_model_test.moc"

// The checkout's rules without a server: the amount to pay in every
// combination of unknown delivery, refused promo and points above the goods
// (kopecks kept exact), the texts of the summary and the cards, the promo
// verdicts, the bonus slider's steps and rounding, preselection, city
// suggestions, the order of refused fields and the order that placing sends.
#include "core/money.h"
#include "features/checkout/checkout_rules.h"

#include <QTest>

// Makes these types known to Qt's metatype system, through which a table holds its cells. The
// macro has to stand outside any namespace, hence the full names ahead of the using lines.
Q_DECLARE_METATYPE(shop::checkout::CheckoutForm)
Q_DECLARE_METATYPE(std::optional<shop::PromoResult>)
Q_DECLARE_METATYPE(std::optional<qint64>)

using namespace shop;
using namespace shop::checkout;

namespace {

constexpr double unknown = -1; // stands for a delivery not quoted yet in the tables

// A negative number gives no quote at all, while 0 stays a real quote, that of free delivery. The
// tables need the two apart, since their columns hold plain doubles.
std::optional<double> quote(double value) { return value < 0 ? std::nullopt : std::optional(value); }

// Sets the fields just as given, without making them agree, so a refusal can carry a discount that
// the rules then have to ignore.
PromoResult verdict(bool ok, double discount, std::optional<QString> code, std::optional<QString> error)
{
    PromoResult r;
    r.ok = ok;
    r.discount = discount;
    r.code = std::move(code);
    r.error = std::move(error);
    return r;
}

QString dump(const Json &json) { return QString::fromStdString(json.dump()); }

// A short way to write a saved list when only the id and the default mark matter; the other fields
// keep their defaults. The list type cannot be deduced from the pairs, so the caller names it, as
// in saved<Address>. The order of the entries is kept, and preselection depends on it.
template <class Saved>
QList<Saved> saved(std::initializer_list<std::pair<std::int64_t, bool>> entries)
{
    QList<Saved> out;
    for (const auto &[id, isDefault] : entries) {
        Saved s;
        s.id = id;
        s.isDefault = isDefault;
        out << s;
    }
    return out;
}

} // namespace

class CheckoutRulesTest : public QObject {
    Q_OBJECT
private slots:
    void payableAmount_data()
    {
        QTest::addColumn<double>("goods");
        QTest::addColumn<PromoResult>("promo");
        QTest::addColumn<qint64>("points");
        QTest::addColumn<double>("delivery");
        QTest::addColumn<double>("expected");
        const PromoResult none;
        // The accepted and the refused verdict both carry 300, so their rows differ only through
        // ok: with a delivery of 250 the first gives 950 and the second 1250.
        const PromoResult accepted = verdict(true, 300, QStringLiteral("SALE10"), std::nullopt);
        const PromoResult refused = verdict(false, 300, QStringLiteral("OLD"), QStringLiteral("Срок истёк."));
        QTest::newRow("goods and a quote") << 1000.0 << none << qint64(0) << 350.0 << 1350.0;
        QTest::newRow("quote unknown: delivery left out") << 1000.0 << none << qint64(0) << unknown << 1000.0;
        QTest::newRow("free delivery") << 1000.0 << none << qint64(0) << 0.0 << 1000.0;
        QTest::newRow("accepted promo") << 1000.0 << accepted << qint64(0) << 250.0 << 950.0;
        QTest::newRow("refused promo gives nothing") << 1000.0 << refused << qint64(0) << 250.0 << 1250.0;
        // Promo and points come to 1100, more than the goods. The goods part stops at zero and the
        // delivery is still paid in full; taken off the whole sum, the result would be 150.
        QTest::newRow("points and promo above goods: delivery only") << 1000.0 << accepted << qint64(800) << 250.0 << 250.0;
        // With 900 points against 500 of goods and no quote to add, the amount is zero and does
        // not go negative.
        QTest::newRow("points above goods, quote unknown") << 500.0 << none << qint64(900) << unknown << 0.0;
        QTest::newRow("refused promo, points, unknown quote") << 1000.0 << refused << qint64(200) << unknown << 800.0;
        // In doubles this sum is 0.30000000000000004, so a plain addition fails the exact
        // comparison in the test.
        QTest::newRow("binary drift: 0.1 + 0.2 is 0.30") << 0.1 << none << qint64(0) << 0.2 << 0.3;
        // 1234.56 less 123.456 is 1111.104, and with the delivery 1210.104; to the kopeck that is
        // 1210.10.
        QTest::newRow("kopecks of a percent discount") << 1234.56 << verdict(true, 123.456, QStringLiteral("P"), {})
                                                        << qint64(0) << 99.0 << 1210.1;
    }
    void payableAmount()
    {
        QFETCH(double, goods);
        QFETCH(PromoResult, promo);
        QFETCH(qint64, points);
        QFETCH(double, delivery);
        QFETCH(double, expected);
        // The verdict passes through promoDiscount first, as payable takes a bare discount and
        // knows nothing of refusals. On failure the amount is printed with 17 significant digits,
        // enough to tell any two doubles apart.
        const double amount = payable(goods, promoDiscount(promo), points, quote(delivery));
        // Exact (QCOMPARE would forgive a binary remainder): an amount shown
        // or sent carries none.
        QVERIFY2(amount == expected, qPrintable(QString::number(amount, 'g', 17)));
        QCOMPARE(Money::format(amount), Money::format(expected));
    }

    void zeroPointThirtyIsWrittenAsThirtyKopecks()
    {
        // The arguments are goods, discount, points and delivery, in that order.
        const double amount = payable(0.1, 0, 0, 0.2);
        QCOMPARE(Money::format(amount), QStringLiteral("0,30\u00A0₽"));
        // Shows that the drift is real for these two numbers; without it the checks around this
        // line would prove nothing.
        QVERIFY(0.1 + 0.2 != 0.3);
        QVERIFY(kopecks(0.1 + 0.2) == 0.3);
        QVERIFY(amount == 0.3);
    }

    void summaryAndCardTexts()
    {
        // A missing quote and a quote of zero are different answers: still to be settled, and
        // free.
        QCOMPARE(deliveryCostText(std::nullopt), QStringLiteral("уточняется"));
        QCOMPARE(deliveryCostText(0.0), QStringLiteral("бесплатно"));
        // The space between the thousands and the one before the rouble sign are both U+00A0, so
        // an amount does not break across lines. An ordinary space in either place fails the
        // comparison.
        QCOMPARE(deliveryCostText(1250.0), QStringLiteral("1\u00A0250\u00A0₽"));

        // Carrier pricing wins over the fee: 500 is set, yet the card names the tariff and shows
        // no number.
        CheckoutMethod carrier;
        carrier.pricing = QStringLiteral("carrier");
        carrier.fee = 500;
        QCOMPARE(deliveryPriceText(carrier), QStringLiteral("по тарифу"));
        // With no pricing set the fee itself is shown, and a fee of zero reads as free.
        CheckoutMethod fixed;
        fixed.fee = 350;
        QCOMPARE(deliveryPriceText(fixed), QStringLiteral("350\u00A0₽"));
        fixed.fee = 0;
        QCOMPARE(deliveryPriceText(fixed), QStringLiteral("бесплатно"));

        CartItem item;
        item.name = QStringLiteral("Плед");
        item.quantity = 2;
        QCOMPARE(itemLineText(item), QStringLiteral("Плед × 2"));
        // The variant goes between the name and the quantity with a separator of its own; without
        // a variant the separator is absent too.
        item.variantLabel = QStringLiteral("серый");
        QCOMPARE(itemLineText(item), QStringLiteral("Плед · серый × 2"));

        PickupPoint point;
        point.city = QStringLiteral("Москва");
        point.address = QStringLiteral("ул. Ленина, 1");
        QCOMPARE(pickupPointSubtitle(point), QStringLiteral("Москва, ул. Ленина, 1"));
        // Opening hours take a second line. While they were unset, above, the text ended without a
        // line break.
        point.hours = QStringLiteral("10:00–22:00");
        QCOMPARE(pickupPointSubtitle(point), QStringLiteral("Москва, ул. Ленина, 1\n10:00–22:00"));
    }

    void promoVerdicts_data()
    {
        // Optional, because no verdict yet is a case of its own: it gives an empty text, where a
        // refusal without a reason gives a general one.
        QTest::addColumn<std::optional<PromoResult>>("promo");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("discount");
        QTest::newRow("no verdict") << std::optional<PromoResult>() << QString() << 0.0;
        QTest::newRow("accepted") << std::optional(verdict(true, 300, QStringLiteral("SALE10"), {}))
                                  << QStringLiteral("Скидка 300\u00A0₽ по коду SALE10") << 300.0;
        QTest::newRow("refused with a reason") << std::optional(verdict(false, 0, QStringLiteral("X"), QStringLiteral("Такого промокода нет.")))
                                               << QStringLiteral("Такого промокода нет.") << 0.0;
        QTest::newRow("refused without a reason") << std::optional(verdict(false, 0, {}, {}))
                                                  << QStringLiteral("Промокод не подошёл") << 0.0;
        // A refusal takes nothing off, even when it carries 150. Its reason is present but empty,
        // and is treated like a missing one.
        QTest::newRow("refused but carrying an amount") << std::optional(verdict(false, 150, {}, QString()))
                                                        << QStringLiteral("Промокод не подошёл") << 0.0;
    }
    void promoVerdicts()
    {
        QFETCH(std::optional<PromoResult>, promo);
        QFETCH(QString, text);
        QFETCH(double, discount);
        // Text and discount are read from the same verdict, so the summary cannot announce a
        // refusal and still take money off.
        QCOMPARE(promoVerdictText(promo), text);
        QCOMPARE(promoDiscount(promo), discount);
    }

    void bonusSlider_data()
    {
        // The slider has one division per point up to 100 points and 100 divisions beyond that;
        // the step is the maximum divided by the divisions. The position is a value in points, not
        // the number of a division.
        QTest::addColumn<qint64>("max");
        QTest::addColumn<int>("divisions");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("position");
        QTest::addColumn<qint64>("points");
        QTest::newRow("250: the 3rd of 100 divisions is 7.5, rounded up") << qint64(250) << 100 << 2.5 << 7.5 << qint64(8);
        // Halves go up, so 2.5 gives 3; rounding halves to the even number would give 2.
        QTest::newRow("250: the 1st division is 2.5, rounded away from zero") << qint64(250) << 100 << 2.5 << 2.5 << qint64(3);
        QTest::newRow("80: a division per point") << qint64(80) << 80 << 1.0 << 37.0 << qint64(37);
        QTest::newRow("100: still a division per point") << qint64(100) << 100 << 1.0 << 100.0 << qint64(100);
        // 375 points over 100 divisions make a step of 3.75. The last position has to give all
        // 375, or some points could never be spent.
        QTest::newRow("375: the end is the maximum") << qint64(375) << 100 << 3.75 << 375.0 << qint64(375);
        // With no points there are no divisions, and the step stays at 1 where a division would be
        // by zero. Whatever the position, nothing is spent.
        QTest::newRow("no points: no slider") << qint64(0) << 0 << 1.0 << 5.0 << qint64(0);
        // 41.2 lies past the end and is held at 40, so no more points are spent than there are.
        QTest::newRow("beyond the end is kept at the maximum") << qint64(40) << 40 << 1.0 << 41.2 << qint64(40);
        QTest::newRow("below the start is zero") << qint64(40) << 40 << 1.0 << -3.0 << qint64(0);
    }
    void bonusSlider()
    {
        QFETCH(qint64, max);
        QFETCH(int, divisions);
        QFETCH(double, step);
        QFETCH(double, position);
        QFETCH(qint64, points);
        QCOMPARE(bonusDivisions(max), divisions);
        QCOMPARE(bonusStep(max), step);
        QCOMPARE(bonusFromSlider(position, max), points);
    }

    void preselection_data()
    {
        QTest::addColumn<QList<Address>>("addresses");
        QTest::addColumn<std::optional<qint64>>("expected");
        QTest::newRow("the second marked default") << saved<Address>({{5, false}, {9, true}}) << std::optional<qint64>(9);
        QTest::newRow("none marked: the first") << saved<Address>({{5, false}, {9, false}}) << std::optional<qint64>(5);
        // The order of the list decides between two defaults, not the id: 9 stands before 3 and
        // wins.
        QTest::newRow("two marked: the first of them") << saved<Address>({{5, false}, {9, true}, {3, true}}) << std::optional<qint64>(9);
        // An empty list gives no id at all, not a zero.
        QTest::newRow("nothing saved") << QList<Address>() << std::optional<qint64>();
    }
    void preselection()
    {
        QFETCH(QList<Address>, addresses);
        QFETCH(std::optional<qint64>, expected);
        QCOMPARE(preselectedId(addresses), expected);
        // Recipients follow the same rule.
        QList<Recipient> recipients;
        // The same ids and marks are copied into recipients, so one table checks the rule for both
        // types.
        for (const Address &a : addresses) {
            Recipient r;
            r.id = a.id;
            r.isDefault = a.isDefault;
            recipients << r;
        }
        QCOMPARE(preselectedId(recipients), expected);
    }

    void citySuggestionsStartWithTheTypedText()
    {
        QList<PickupCity> cities;
        // The list mixes matches with near misses: names that start otherwise, one that has the
        // typed text inside, and one in capitals. Мошково comes last on purpose of the count: it
        // is the match that the limit of eight leaves out.
        for (const char *name : {"Москва", "Мурманск", "Ямосква", "Мончегорск", "Казань", "МОЖАЙСК", "Мозырь", "Мосальск",
                                 "Мостовской", "Мокшан", "Мотыгино", "Мошково"})
            cities << PickupCity{QString::fromUtf8(name)};
        const QStringList two = citySuggestions(cities, QStringLiteral("мо"));
        QCOMPARE(two.size(), 8); // ten match; the first eight, in the list's order
        QCOMPARE(two.first(), QStringLiteral("Москва"));
        // The third match, after Москва and Мончегорск: the list's order is kept and names are not
        // sorted.
        QCOMPARE(two.at(2), QStringLiteral("МОЖАЙСК")); // any case
        QVERIFY(!two.contains(QStringLiteral("Ямосква"))); // not in the middle of a name
        QVERIFY(!two.contains(QStringLiteral("Мурманск")));
        QCOMPARE(citySuggestions(cities, QStringLiteral("каз")), QStringList{QStringLiteral("Казань")});
        // Spaces alone count as nothing typed. An empty beginning would fit each name, so it has
        // to be handled before matching.
        QVERIFY(citySuggestions(cities, QStringLiteral("  ")).isEmpty());
        QVERIFY(citySuggestions(cities, QStringLiteral("Берлин")).isEmpty());
    }

    void refusedFieldsInPageOrder()
    {
        QCOMPARE(firstErrorKey({}), QString());
        // The phone comes first both in the braces and in the alphabet, yet the street is
        // returned, because the address stands above the recipient on the page. The next pair
        // works the same way for the pickup point and the payment.
        QCOMPARE(firstErrorKey({{QStringLiteral("recipient_phone"), QStringLiteral("x")}, {QStringLiteral("street"), QStringLiteral("y")}}),
                 QStringLiteral("street"));
        QCOMPARE(firstErrorKey({{QStringLiteral("payment_method"), QStringLiteral("x")}, {QStringLiteral("pickup_point_id"), QStringLiteral("y")}}),
                 QStringLiteral("pickup_point_id"));
        // Keys without a field of their own show only in the toast.
        QCOMPARE(firstErrorKey({{QStringLiteral("cart"), QStringLiteral("x")}, {QStringLiteral("promo_code"), QStringLiteral("y")}}), QString());
    }

    void orderPayload_data()
    {
        QTest::addColumn<CheckoutForm>("form");
        QTest::addColumn<QString>("expected");

        // Rows are built from whole forms that hold more than may be sent, so the expected text
        // checks what is left out as much as what is written. No promo or points are set here, and
        // their keys are absent.
        CheckoutForm saved;
        saved.deliveryMethod = QStringLiteral("courier");
        saved.paymentMethod = QStringLiteral("card");
        // Spaces at both ends are removed, the one between the words stays.
        saved.notes = QStringLiteral("  позвонить заранее ");
        saved.addressId = 12;
        saved.address.city = QStringLiteral("Москва"); // typed but not chosen: not sent
        saved.recipientId = 4;
        QTest::newRow("courier, saved address, saved recipient")
            << saved
            << R"({"delivery_method":"courier","payment_method":"card","notes":"позвонить заранее","address_mode":"saved","address_id":12,"recipient_id":4})";

        // A copy, so address 12 and recipient 4 are still in the form. The two flags set below
        // decide that the typed fields go out in their place and neither id is sent.
        CheckoutForm fresh = saved;
        fresh.newAddress = true;
        // Filled by position: city, street, house, apartment, entrance, floor, intercom code,
        // comment. The texts are trimmed, and the empty ones are still sent, as empty strings.
        fresh.address = {QStringLiteral(" Казань "), QStringLiteral("Баумана"), QStringLiteral("7"), QString(), QString(),
                         QStringLiteral("3"), QString(), QStringLiteral(" во двор ")};
        fresh.promo = verdict(true, 100, QStringLiteral("SALE10"), {});
        fresh.bonusSpend = 50;
        fresh.newRecipient = true;
        fresh.recipientName = QStringLiteral(" Ольга ");
        fresh.recipientPhone = QStringLiteral("+7 900 000-00-00");
        QTest::newRow("courier, new address, promo, points, new recipient")
            << fresh
            << R"({"delivery_method":"courier","payment_method":"card","notes":"позвонить заранее","promo_code":"SALE10","bonus_spend":50,)"
               R"("address_mode":"new","city":"Казань","street":"Баумана","house":"7","apartment":"","entrance":"","floor":"3",)"
               R"("intercom_code":"","comment":"во двор","recipient_name":"Ольга","recipient_phone":"+7 900 000-00-00"})";

        CheckoutForm pickup;
        pickup.deliveryMethod = QStringLiteral("pickup");
        pickup.paymentMethod = QStringLiteral("cash");
        // The optional needs a value before its id can be set through the arrow.
        pickup.pickupPoint = PickupPoint{};
        pickup.pickupPoint->id = 31;
        // A refused code is not sent, although the verdict still holds it; only an accepted one
        // becomes promo_code, as in the row above.
        pickup.promo = verdict(false, 0, QStringLiteral("OLD"), QStringLiteral("Срок истёк."));
        pickup.addressId = 12; // kept from the courier choice: not sent
        pickup.recipientId = 4;
        QTest::newRow("pickup with a point, refused promo not sent")
            << pickup
            << R"({"delivery_method":"pickup","payment_method":"cash","notes":"","pickup_point_id":31,"recipient_id":4})";

        // Choices that belong to the method but were not made are sent as null: payment, pickup
        // point and recipient. Promo and points are left out instead.
        CheckoutForm nothing;
        nothing.deliveryMethod = QStringLiteral("pickup");
        QTest::newRow("pickup without a point, nothing chosen")
            << nothing
            << R"({"delivery_method":"pickup","payment_method":null,"notes":"","pickup_point_id":null,"recipient_id":null})";

        CheckoutForm other;
        other.deliveryMethod = QStringLiteral("transport");
        other.paymentMethod = QStringLiteral("sbp");
        // A point is set here on purpose: the method is neither courier nor pickup, so neither the
        // point nor an address mode is written.
        other.pickupPoint = PickupPoint{};
        other.recipientId = 8;
        QTest::newRow("another method: no address, no point")
            << other << R"({"delivery_method":"transport","payment_method":"sbp","notes":"","recipient_id":8})";
    }
    void orderPayload()
    {
        QFETCH(CheckoutForm, form);
        QFETCH(QString, expected);
        // The namespace is needed: inside the class the plain name would find this slot and not
        // the function under test. The comparison is of text, so the order of the keys counts.
        QCOMPARE(dump(checkout::orderPayload(form)), expected);
    }

    // Whether the order shown may be placed: only when the options and the
    // delivery quote belong to the cart as it is, and every line can be
    // bought; otherwise the reason the button shows.
    void confirmGate_data()
    {
        QTest::addColumn<bool>("current");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<bool>("unavailable");
        QTest::addColumn<bool>("method");
        // The quote's state travels as an int and is cast back to the enum in the test, so the
        // table holds a plain type.
        QTest::addColumn<int>("quote");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QString>("reason");
        const int known = int(checkout::Quote::Known);
        // An empty reason is the one answer that lets the order be placed.
        QTest::newRow("all known") << true << false << false << true << known << false << QString();
        QTest::newRow("options reloading") << false << false << false << true << known << false << QStringLiteral("Обновляем состав заказа…");
        QTest::newRow("empty cart") << true << true << false << true << known << false << QStringLiteral("В корзине ничего нет");
        QTest::newRow("out of stock line") << true << false << true << true << known << false << QStringLiteral("Уберите из корзины товары, которых нет в наличии");
        QTest::newRow("no method") << true << false << false << false << known << false << QStringLiteral("Выберите способ доставки");
        // Not asked yet and being asked look the same to the buyer: in both cases the cost is
        // still being worked out. Only a failed quote has a text of its own.
        QTest::newRow("quote not asked") << true << false << false << true << int(checkout::Quote::Unknown) << false << QStringLiteral("Считаем стоимость доставки…");
        QTest::newRow("quote asked") << true << false << false << true << int(checkout::Quote::Asking) << false << QStringLiteral("Считаем стоимость доставки…");
        QTest::newRow("quote failed") << true << false << false << true << int(checkout::Quote::Failed) << false << QStringLiteral("Не удалось рассчитать доставку");
        // Three things are wrong at once: old options, an unavailable line and a failed quote. The
        // options are named first, since the other two may change once they are reloaded.
        QTest::newRow("stale options win over a failed quote") << false << false << true << true << int(checkout::Quote::Failed) << false << QStringLiteral("Обновляем состав заказа…");
        const QString noShop = QStringLiteral("Нет связи с магазином");
        QTest::newRow("offline, all else known") << true << false << false << true << known << true << noShop;
        // Having no connection comes before the reasons that need the shop to settle, such as
        // reloading the options or a new quote.
        QTest::newRow("offline wins over reloading options") << false << false << false << true << known << true << noShop;
        QTest::newRow("offline wins over an empty cart") << true << true << false << true << known << true << noShop;
        QTest::newRow("offline wins over a failed quote") << true << false << false << true << int(checkout::Quote::Failed)
                                                          << true << noShop;
    }
    // A placement whose outcome nobody knows blocks everything else.
    void confirmGateAfterAnUnknownPlacement()
    {
        // Only the fields that allow placing are set; the others stay at their defaults. The first
        // check shows that this state blocks nothing, so the reasons below come from the one flag
        // changed before each.
        checkout::ConfirmState state;
        state.optionsCurrent = true;
        state.hasDeliveryMethod = true;
        state.quote = checkout::Quote::Known;
        QCOMPARE(checkout::confirmBlockedReason(state), QString());
        state.placementUnknown = true;
        QCOMPARE(checkout::confirmBlockedReason(state),
                 QStringLiteral("Не знаем, оформлен ли заказ: загляните в «Мои заказы», прежде чем оформлять снова"));
        // Even with no shop to ask: that the orders need a look comes first.
        state.offline = true;
        QCOMPARE(checkout::confirmBlockedReason(state),
                 QStringLiteral("Не знаем, оформлен ли заказ: загляните в «Мои заказы», прежде чем оформлять снова"));
    }
    void confirmGate()
    {
        QFETCH(bool, current);
        QFETCH(bool, empty);
        QFETCH(bool, unavailable);
        QFETCH(bool, method);
        QFETCH(int, quote);
        QFETCH(bool, offline);
        QFETCH(QString, reason);
        // placementUnknown is not a column and stays at its default here; the test above covers
        // it, as it would hide the other reasons.
        checkout::ConfirmState state;
        state.optionsCurrent = current;
        state.cartEmpty = empty;
        state.hasUnavailable = unavailable;
        state.hasDeliveryMethod = method;
        state.quote = checkout::Quote(quote);
        state.offline = offline;
        QCOMPARE(checkout::confirmBlockedReason(state), reason);
    }

    void unavailableLines_data()
    {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<bool>("unavailable");
        QTest::newRow("in stock") << QByteArray(R"({"variant_id":1,"quantity":2,"purchasable":true,"max_quantity":5})") << false;
        // The limit itself may still be bought: 5 of 5 is available, 6 of 5 in the next row is
        // not, although purchasable is true there.
        QTest::newRow("at the limit") << QByteArray(R"({"variant_id":1,"quantity":5,"purchasable":true,"max_quantity":5})") << false;
        QTest::newRow("more than in stock") << QByteArray(R"({"variant_id":1,"quantity":6,"purchasable":true,"max_quantity":5})")
                                            << true;
        QTest::newRow("sold out") << QByteArray(R"({"variant_id":1,"quantity":1,"purchasable":false,"max_quantity":0})") << true;
    }
    void unavailableLines()
    {
        QFETCH(QByteArray, item);
        QFETCH(bool, unavailable);
        // The line is read through a whole cart and not built by hand, so the row also depends on
        // the JSON keys the cart reader knows.
        const ServerCart cart = ServerCart::fromJson(Json::parse("{\"items\":[" + item.toStdString() + "]}"));
        // value(0) gives a default item when the list is empty, where at(0) would stop the
        // program; a line lost in reading then shows up in the comparison or passes as a default
        // item would.
        QCOMPARE(checkout::itemUnavailable(cart.items.value(0)), unavailable);
    }
};

// The rules are plain functions on values and texts, so an application without a GUI is enough to
// run them.
QTEST_GUILESS_MAIN(CheckoutRulesTest)
#include "checkout_rules_test.moc"

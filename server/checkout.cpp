// Checkout: the options of the form, delivery quotes, pickup point search,
// promo codes, and placing the order from the shopper's server cart.
#include "account.h"
#include "cart.h"
#include "formats.h"
#include "methods.h"
#include "orders.h"

#include <cmath>

namespace demo {

namespace {

// Checkout routes price the shopper's server cart and turn it into an order. The form, the
// delivery quote, the promo check and the order itself compute from the same cart total and share
// the helpers for promo codes and points, so what the form shows follows the rules that placing
// applies. Placing validates the whole request first and then writes the order, its items, stock,
// cart and points balance in one transaction. Prices are taken from the cart lines, not from the
// request.
constexpr double bonusShare = 0.3; // points may pay at most this share of the goods

// When ok is true, discount is above zero and error is empty; when it is false, error holds the
// text for the shopper. The code is kept in its normalised form either way.
struct PromoVerdict {
    bool ok = false;
    QString code;
    double discount = 0;
    QString error;
};

// Checks run from existence through expiry to the minimum total, and the first failure decides the
// message. Nothing is written, so the form may ask as often as it likes before the order is
// placed.
PromoVerdict evaluatePromo(Shop &shop, const QString &typed, double goods)
{
    PromoVerdict v;
    // Typing " sale10 " looks up "SALE10", and that form is also what the order stores.
    v.code = typed.trimmed().toUpper();
    const auto promo = shop.db.one(QStringLiteral("SELECT * FROM promo_codes WHERE code = ?"), {v.code});
    if (!promo) {
        v.error = QStringLiteral("Такого промокода нет.");
        return v;
    }
    const QDateTime expires = parseIso(promo->value("expires_at").toString());
    // A code whose expiry does not give a valid date skips this check and has no time limit.
    if (expires.isValid() && expires < QDateTime::currentDateTimeUtc()) {
        v.error = QStringLiteral("Срок действия промокода истёк.");
        return v;
    }
    const double minTotal = promo->value("min_total").toDouble();
    // A cart exactly at the minimum passes.
    if (goods < minTotal) {
        v.error = QStringLiteral("Промокод действует на заказ от %1.").arg(rubles(minTotal));
        return v;
    }
    // A percent above zero takes precedence over the fixed amount: 10 percent of 2500 gives 250,
    // and amount is then ignored.
    const double discount = promo->value("percent").toDouble() > 0 ? goods * promo->value("percent").toDouble() / 100.0
                                                                     : promo->value("amount").toDouble();
    // The discount never exceeds the goods: a fixed 500 on a cart of 300 is cut to 300, and
    // delivery is left to be paid.
    v.discount = kopecks(qMin(discount, goods));
    v.ok = v.discount > 0;
    if (!v.ok)
        v.error = QStringLiteral("Промокод не подходит к этому заказу.");
    return v;
}

// Both outcomes carry the same four keys, so a client can read them without testing which are
// present.
Json promoJson(const PromoVerdict &v)
{
    if (v.ok)
        return {{"ok", true}, {"code", utf8(v.code)}, {"discount", v.discount}, {"error", nullptr}};
    return {{"ok", false}, {"code", utf8(v.code)}, {"discount", 0}, {"error", utf8(v.error)}};
}

// Rounds the share down to whole points and then limits it by the balance. With goods of 1999 the
// share is 599.7, so a balance of 1000 allows 599 and a balance of 500 allows 500. A negative
// balance gives 0.
qint64 bonusMax(qint64 balance, double goods) { return qMax<qint64>(0, qMin<qint64>(balance, qint64(std::floor(goods * bonusShare)))); }

// Points the shopper has collected orders from are marked as favourites.
QSet<qint64> usedPoints(Shop &shop, std::optional<qint64> userId)
{
    QSet<qint64> ids;
    // An anonymous search has no order history, so no point is marked.
    if (!userId)
        return ids;
    for (const Row &r : shop.db.all(QStringLiteral("SELECT DISTINCT pickup_point_id FROM orders WHERE user_id = ? AND pickup_point_id IS NOT NULL"),
                                    {*userId}))
        ids.insert(r.value("pickup_point_id").toLongLong());
    return ids;
}

// The favourites come in as a ready set, which lets callers load them once for a whole list
// instead of querying for each point.
Json pointJson(const Row &p, const QSet<qint64> &favorites)
{
    const qint64 id = p.value("id").toLongLong();
    return {{"id", id},
            {"name", utf8(p.value("name").toString())},
            {"city", utf8(p.value("city").toString())},
            {"address", utf8(p.value("address").toString())},
            {"hours", p.value("hours").isNull() ? Json(nullptr) : Json(utf8(p.value("hours").toString()))},
            {"postamat", p.value("postamat").toBool()},
            {"favorite", favorites.contains(id)},
            {"fee", p.value("fee").toDouble()}};
}

// Uses the city of the newest order that had a pickup point; the join passes over orders without
// one. With no such order scalar() returns a null value, which becomes an empty string and leads
// to the fallback.
QString defaultCity(Shop &shop, qint64 userId)
{
    const QString last = shop.db.scalar(QStringLiteral("SELECT p.city FROM orders o JOIN pickup_points p ON p.id = o.pickup_point_id "
                                                       "WHERE o.user_id = ? ORDER BY o.id DESC LIMIT 1"), {userId}).toString();
    return last.isEmpty() ? QStringLiteral("Москва") : last;
}

// Gathers what the form needs in one answer, so it can be drawn without further requests. The
// pickup points are those of the default city alone; points elsewhere are reached through the
// search route.
Response options(Shop &shop, Context &c)
{
    const qint64 userId = c.me().id;
    const QList<CartLine> lines = cartLines(shop, userId);
    const double goods = cartTotal(lines);
    Json delivery = Json::array(), payment = Json::array(), addresses = Json::array(), recipients = Json::array();
    for (const DeliveryMethod &m : deliveryMethods())
        delivery.push_back(methodJson(m));
    for (const PaymentMethod &m : paymentMethods())
        payment.push_back(methodJson(m));
    for (const Row &a : addressesOf(shop, userId))
        addresses.push_back(addressJson(a));
    for (const Row &r : recipientsOf(shop, userId))
        recipients.push_back(recipientJson(r));
    const QString city = defaultCity(shop, userId);
    const QSet<qint64> favorites = usedPoints(shop, userId);
    Json points = Json::array(), cities = Json::array();
    for (const Row &p : shop.db.all(QStringLiteral("SELECT * FROM pickup_points WHERE city = ? ORDER BY own_shop DESC, id"), {city}))
        points.push_back(pointJson(p, favorites));
    // Cities with the most points come first, and equal counts are ordered by name. The count
    // serves the sorting and is not sent.
    for (const Row &r : shop.db.all(QStringLiteral("SELECT city, COUNT(*) AS n FROM pickup_points GROUP BY city ORDER BY n DESC, city")))
        cities.push_back({{"name", utf8(r.value("city").toString())}});
    const qint64 balance = shop.db.scalar(QStringLiteral("SELECT bonus_balance FROM users WHERE id = ?"), {userId}).toLongLong();
    // The "max" here comes from the same bonusMax() that place() applies, on the total before any
    // promo discount.
    return Response::json({{"delivery_methods", delivery},
                           {"payment_methods", payment},
                           {"addresses", addresses},
                           {"recipients", recipients},
                           {"pickup_points", points},
                           {"pickup_cities", cities},
                           {"pickup_default_city", utf8(city)},
                           {"bonus", {{"balance", balance}, {"max", bonusMax(balance, goods)}}},
                           {"cart", cartJson(shop, lines)}});
}

// Zero and negative ids count as no choice, the same as a missing field.
std::optional<qint64> pointId(const Json &body)
{
    const auto id = intField(body, "pickup_point_id");
    return id && *id > 0 ? id : std::nullopt;
}

Response quote(Shop &shop, Context &c)
{
    const Json &body = c.body();
    const DeliveryMethod *method = deliveryMethod(textField(body, "delivery_method").value_or(QString()));
    // The code after this block dereferences method, so it relies on check() not returning once an
    // error has been added.
    if (!method) {
        Validation v;
        v.add(QStringLiteral("delivery_method"), QStringLiteral("Выберите способ доставки."));
        v.check();
    }
    // The goods total is passed along with the method and point, so the quote is worked out from
    // the same inputs as the delivery price in place().
    const double goods = cartTotal(cartLines(shop, c.me().id));
    return Response::json({{"cost", deliveryCost(shop, *method, pointId(body), goods)}});
}

// The matching is done here rather than in SQL so that both sides go through folded(). The city
// has to match from its beginning, while q may stand anywhere in the name or the address; when
// both are given, a point must satisfy both, and an empty filter lets everything through.
Response searchPoints(Shop &shop, Context &c)
{
    const QString city = folded(c.request.queryValue(QStringLiteral("city")).value_or(QString()).trimmed());
    const QString q = folded(c.request.queryValue(QStringLiteral("q")).value_or(QString()).trimmed());
    // The route is public, so the user may be absent, and c.user is tested instead of calling
    // c.me().
    const QSet<qint64> favorites = usedPoints(shop, c.user ? std::optional<qint64>(c.user->id) : std::nullopt);
    Json rows = Json::array();
    for (const Row &p : shop.db.all(QStringLiteral("SELECT * FROM pickup_points ORDER BY city, own_shop DESC, id"))) {
        if (!city.isEmpty() && !folded(p.value("city").toString()).startsWith(city))
            continue;
        if (!q.isEmpty() && !folded(p.value("name").toString()).contains(q) && !folded(p.value("address").toString()).contains(q))
            continue;
        // At most 50 points are returned, the first ones in the order of city, own shops and id.
        if (rows.size() < 50)
            rows.push_back(pointJson(p, favorites));
    }
    return Response::json({{"rows", rows}});
}

// A refused code is an ordinary answer with ok set to false and a reason; an empty field is the
// case reported as a validation error. In place() a refused code becomes a validation error too,
// because there it has to stop the order.
Response promo(Shop &shop, Context &c)
{
    const QString code = textField(c.body(), "code").value_or(QString()).trimmed();
    if (code.isEmpty()) {
        Validation v;
        v.add(QStringLiteral("code"), QStringLiteral("Введите промокод."));
        v.check();
    }
    return Response::json(promoJson(evaluatePromo(shop, code, cartTotal(cartLines(shop, c.me().id)))));
}

// The limit applies after trimming, so surrounding spaces do not count. A text that is too long is
// still returned whole, with the error recorded in v, so callers must let v.check() run before
// they store it. An empty text is not an error here; required fields are tested by the caller.
QString trimmedField(const Json &body, const char *key, int limit, Validation &v, const QString &field)
{
    const QString text = textField(body, key).value_or(QString()).trimmed();
    if (text.size() > limit)
        v.add(field, QStringLiteral("Не длиннее %1 символов.").arg(limit));
    return text;
}

// Works in two halves divided by v.check(). The first reads and validates without writing and
// collects errors from every section, so the shopper sees them together. The second writes, and
// relies on what the first has established.
Response place(Shop &shop, Context &c)
{
    const Json &body = c.body();
    const qint64 userId = c.me().id;
    const QList<CartLine> lines = cartLines(shop, userId);
    // An empty cart is reported alone and at once, since the remaining checks would have nothing
    // to price.
    if (lines.isEmpty()) {
        Validation v;
        v.add(QStringLiteral("cart"), QStringLiteral("Корзина пуста."));
        v.check();
    }
    const double goods = cartTotal(lines);
    Validation v;

    const DeliveryMethod *delivery = deliveryMethod(textField(body, "delivery_method").value_or(QString()));
    if (!delivery)
        v.add(QStringLiteral("delivery_method"), QStringLiteral("Выберите способ доставки."));
    const PaymentMethod *payment = paymentMethod(textField(body, "payment_method").value_or(QString()));
    if (!payment)
        v.add(QStringLiteral("payment_method"), QStringLiteral("Выберите способ оплаты."));

    // Where the order goes.
    std::optional<Row> savedAddress;
    struct NewAddress {
        QString city, street, house, apartment, entrance, floor, intercom, comment;
    } fresh;
    bool newAddress = false;
    std::optional<Row> point;
    // Courier needs an address and pickup needs a point. Any other method asks for neither and
    // gets a fixed text as its address further down.
    if (delivery && delivery->code == QLatin1String("courier")) {
        newAddress = textField(body, "address_mode").value_or(QString()) == QLatin1String("new");
        // An address_mode that is missing or has any value but "new" means a saved address, so
        // address_id is then required.
        if (!newAddress) {
            const auto id = intField(body, "address_id");
            // The user_id condition keeps an id belonging to another shopper from being used; it
            // is answered like an id that does not exist.
            if (id)
                savedAddress = shop.db.one(QStringLiteral("SELECT * FROM addresses WHERE id = ? AND user_id = ?"), {*id, userId});
            if (!savedAddress)
                v.add(QStringLiteral("address_id"), QStringLiteral("Выберите адрес доставки."));
        } else {
            fresh.city = trimmedField(body, "city", 100, v, QStringLiteral("city"));
            fresh.street = trimmedField(body, "street", 200, v, QStringLiteral("street"));
            fresh.house = trimmedField(body, "house", 30, v, QStringLiteral("house"));
            fresh.apartment = trimmedField(body, "apartment", 30, v, QStringLiteral("apartment"));
            fresh.entrance = trimmedField(body, "entrance", 30, v, QStringLiteral("entrance"));
            fresh.floor = trimmedField(body, "floor", 30, v, QStringLiteral("floor"));
            fresh.intercom = trimmedField(body, "intercom_code", 30, v, QStringLiteral("intercom_code"));
            fresh.comment = trimmedField(body, "comment", 500, v, QStringLiteral("comment"));
            // City, street and house are required; the other parts of an address may stay empty.
            if (fresh.city.isEmpty() && !v.has(QStringLiteral("city")))
                v.add(QStringLiteral("city"), QStringLiteral("Укажите город."));
            if (fresh.street.isEmpty() && !v.has(QStringLiteral("street")))
                v.add(QStringLiteral("street"), QStringLiteral("Укажите улицу."));
            if (fresh.house.isEmpty() && !v.has(QStringLiteral("house")))
                v.add(QStringLiteral("house"), QStringLiteral("Укажите дом."));
        }
    } else if (delivery && delivery->code == QLatin1String("pickup")) {
        if (const auto id = pointId(body))
            point = shop.db.one(QStringLiteral("SELECT * FROM pickup_points WHERE id = ?"), {*id});
        if (!point)
            v.add(QStringLiteral("pickup_point_id"), QStringLiteral("Выберите пункт выдачи."));
    }

    // Who receives it.
    std::optional<Row> savedRecipient;
    QString recipientName, recipientPhone;
    // A recipient_id that reads as a number selects a saved recipient, and the typed name and
    // phone are then ignored. Without one, both are required, and the phone is kept in the form
    // normalizePhone() returns.
    if (const auto id = intField(body, "recipient_id")) {
        savedRecipient = shop.db.one(QStringLiteral("SELECT * FROM recipients WHERE id = ? AND user_id = ?"), {*id, userId});
        if (!savedRecipient)
            v.add(QStringLiteral("recipient_id"), QStringLiteral("Выберите получателя."));
    } else {
        recipientName = trimmedField(body, "recipient_name", 100, v, QStringLiteral("recipient_name"));
        if (recipientName.isEmpty() && !v.has(QStringLiteral("recipient_name")))
            v.add(QStringLiteral("recipient_name"), QStringLiteral("Укажите имя получателя."));
        const QString phone = textField(body, "recipient_phone").value_or(QString()).trimmed();
        if (phone.isEmpty())
            v.add(QStringLiteral("recipient_phone"), QStringLiteral("Укажите телефон получателя."));
        else if (const auto normal = normalizePhone(phone))
            recipientPhone = *normal;
        else
            v.add(QStringLiteral("recipient_phone"), QStringLiteral("Телефон в формате +7 900 123-45-67."));
    }
    const QString notes = trimmedField(body, "notes", 1000, v, QStringLiteral("notes"));

    // What it costs.
    PromoVerdict promoVerdict;
    // A code that is missing or made of spaces means no promo. Any other code must be valid: the
    // order is refused rather than placed at a price the shopper did not expect.
    if (const auto code = textField(body, "promo_code"); code && !code->trimmed().isEmpty()) {
        promoVerdict = evaluatePromo(shop, *code, goods);
        if (!promoVerdict.ok)
            v.add(QStringLiteral("promo_code"), promoVerdict.error);
    }
    const qint64 balance = shop.db.scalar(QStringLiteral("SELECT bonus_balance FROM users WHERE id = ?"), {userId}).toLongLong();
    const qint64 maxBonus = bonusMax(balance, goods);
    qint64 bonus = 0;
    // A missing or null value spends nothing. Too many points is an error, not a silent cut: with
    // 1000 points and goods of 1999, 599 is accepted and 600 is refused.
    if (body.contains("bonus_spend") && !body["bonus_spend"].is_null()) {
        const auto spend = intField(body, "bonus_spend");
        if (!spend || *spend < 0)
            v.add(QStringLiteral("bonus_spend"), QStringLiteral("Укажите число баллов."));
        else if (*spend > maxBonus)
            v.add(QStringLiteral("bonus_spend"), QStringLiteral("Можно списать не больше %1 баллов.").arg(maxBonus));
        else
            bonus = *spend;
    }
    // Availability is judged line by line, so each unavailable or oversized line adds its own
    // message under the same "cart" key.
    for (const CartLine &l : lines) {
        if (!l.purchasable)
            v.add(QStringLiteral("cart"), QStringLiteral("«%1» закончился — уберите его из корзины.").arg(l.name));
        else if (l.quantity > l.maxQuantity)
            v.add(QStringLiteral("cart"), QStringLiteral("«%1»: можно заказать не больше %2 шт.").arg(l.name).arg(l.maxQuantity));
    }
    // The last stop before anything is written. Past it, delivery and payment are not null, a
    // pickup order has its point, and a courier order has either a saved address or a checked new
    // one.
    v.check();

    // The writes down to commit() belong together: an order must not exist without its items, nor
    // the cart be emptied or points spent without an order.
    Transaction t(shop.db);
    QString addressText;
    if (delivery->code == QLatin1String("courier")) {
        if (newAddress) {
            // Has to be asked before the insert, otherwise the list would already hold the new
            // address and none would become the default.
            const bool first = addressesOf(shop, userId).isEmpty();
            shop.db.insert(QStringLiteral("INSERT INTO addresses (user_id, city, street, house, apartment, entrance, floor, intercom_code, comment, "
                                          "is_default, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {userId, fresh.city, fresh.street, fresh.house, fresh.apartment, fresh.entrance, fresh.floor, fresh.intercom,
                            fresh.comment, first ? 1 : 0, nowIso()});
            addressText = formatAddress(fresh.city, fresh.street, fresh.house, fresh.apartment);
        } else {
            addressText = formatAddress(savedAddress->value("city").toString(), savedAddress->value("street").toString(),
                                        savedAddress->value("house").toString(), savedAddress->value("apartment").toString());
        }
    } else if (point) {
        // The three values go into a single arg() call, which fills the markers in one pass; a
        // percent sign within a point's name is not mistaken for a marker.
        addressText = QStringLiteral("%1, %2, %3").arg(point->value("name").toString(), point->value("city").toString(), point->value("address").toString());
    } else {
        addressText = QStringLiteral("Адрес уточнит перевозчик по телефону");
    }
    // The name and phone are copied into the order, which therefore does not depend on the
    // recipient row afterwards. A typed recipient is saved for next time unless the same name and
    // phone are already there.
    if (savedRecipient) {
        recipientName = savedRecipient->value("name").toString();
        recipientPhone = savedRecipient->value("phone").toString();
    } else if (!shop.db.one(QStringLiteral("SELECT id FROM recipients WHERE user_id = ? AND name = ? AND phone = ?"), {userId, recipientName, recipientPhone})) {
        const bool first = recipientsOf(shop, userId).isEmpty();
        shop.db.insert(QStringLiteral("INSERT INTO recipients (user_id, name, phone, is_default) VALUES (?, ?, ?, ?)"),
                       {userId, recipientName, recipientPhone, first ? 1 : 0});
    }

    const double discount = promoVerdict.ok ? promoVerdict.discount : 0;
    const double deliveryPrice = deliveryCost(shop, *delivery, point ? std::optional<qint64>(point->value("id").toLongLong()) : std::nullopt, goods);
    // Goods of 2000 with a discount of 200, 300 points and delivery at 150 come to 1500 + 150 =
    // 1650. The floor at zero is applied before delivery is added, so discount and points cannot
    // pay for delivery.
    const double total = kopecks(qMax(0.0, goods - discount - double(bonus)) + deliveryPrice);
    const qint64 orderId = shop.db.insert(
        QStringLiteral("INSERT INTO orders (user_id, status, payment_status, payment_method, delivery_method, delivery_address, pickup_point_id, "
                       "contact_name, contact_phone, notes, goods_total, discount_amount, promo_code, bonus_spent, delivery_cost, total, created_at) "
                       "VALUES (?, ?, 'pending', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {userId, status::placed, payment->code, delivery->code, addressText, point ? point->value("id") : QVariant(), recipientName,
         recipientPhone, notes, goods, discount, promoVerdict.ok ? QVariant(promoVerdict.code) : QVariant(), bonus, deliveryPrice, total,
         nowIso()});
    for (const CartLine &l : lines) {
        // Items copy the name, label, picture and price, so the order keeps what was bought and at
        // what price even if the product changes. Empty optional texts are stored as NULL.
        shop.db.insert(QStringLiteral("INSERT INTO order_items (order_id, product_id, variant_id, name, variant_label, emoji, photo_url, slug, "
                                      "quantity, price) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {orderId, l.productId, l.variantId, l.name, l.variantLabel.isEmpty() ? QVariant() : QVariant(l.variantLabel),
                        l.emoji.isEmpty() ? QVariant() : QVariant(l.emoji), l.photoUrl.isEmpty() ? QVariant() : QVariant(l.photoUrl), l.slug,
                        l.quantity, l.price});
        // Stock stops at zero instead of going negative: 3 in stock less 2 leaves 1, and 3 less 5
        // would leave 0.
        shop.db.exec(QStringLiteral("UPDATE variants SET stock = MAX(0, stock - ?) WHERE id = ?"), {l.quantity, l.variantId});
    }
    shop.db.exec(QStringLiteral("DELETE FROM cart_items WHERE user_id = ?"), {userId});
    if (bonus > 0)
        shop.db.exec(QStringLiteral("UPDATE users SET bonus_balance = bonus_balance - ? WHERE id = ?"), {bonus, userId});
    addOrderEvent(shop, orderId, statusLabel(status::placed), QStringLiteral("Заказ принят"));
    notifyAboutOrder(shop, userId, orderId, QStringLiteral("🛒"), QStringLiteral("Заказ №%1 оформлен").arg(orderId),
                     payment->online ? QStringLiteral("Оплатите его онлайн — и мы сразу начнём собирать.")
                                     : QStringLiteral("Оплата при получении. Сообщим, когда заказ соберём."));
    // Payment on receipt leaves this empty, and the answer then carries a null payment_url.
    const QString payUrl = payment->online ? paymentUrl(shop, orderId) : QString();
    t.commit();

    // Read back after the commit, so the answer is built from the stored row, including columns
    // the insert did not name.
    const auto order = shop.db.one(QStringLiteral("SELECT * FROM orders WHERE id = ?"), {orderId});
    return Response::json({{"data", orderJson(shop, *order)}, {"payment_url", payUrl.isEmpty() ? Json(nullptr) : Json(utf8(payUrl))}}, 201);
}

} // namespace

// The search is open to visitors without an account; the other routes call c.me() and need one.
// The handlers hold the shop by reference, so it must outlive the router.
void addCheckoutRoutes(Router &router, Shop &shop)
{
    router.add("GET", QStringLiteral("checkout"), Access::Account, [&shop](Context &c) { return options(shop, c); });
    router.add("POST", QStringLiteral("checkout"), Access::Account, [&shop](Context &c) { return place(shop, c); });
    router.add("POST", QStringLiteral("checkout/delivery-cost"), Access::Account, [&shop](Context &c) { return quote(shop, c); });
    router.add("POST", QStringLiteral("checkout/promo"), Access::Account, [&shop](Context &c) { return promo(shop, c); });
    router.add("GET", QStringLiteral("pickup-points/search"), Access::Public, [&shop](Context &c) { return searchPoints(shop, c); });
}

} // namespace demo

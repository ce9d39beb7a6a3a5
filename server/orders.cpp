/*
 * Serves a shopper's orders: lists them, shows one, switches the payment method, opens payment
 * sessions and records the payment. Each account handler loads orders by the signed-in user's id
 * and answers with JSON from one shared builder. The rules on who may pay or switch are tested on
 * the order row, both to fill the flags in that JSON and to guard the actions, so client and
 * server agree. Paying takes two stages: a handler stores a random token for the order and returns
 * the page address, and the payment page later comes back with that token.
 */
#include "orders.h"

#include "formats.h"
#include "photos.h"

#include <QRandomGenerator>

namespace demo {

namespace {

constexpr int ordersPerPage = 10;

struct StatusInfo {
    QString code;
    QString label;
    QString color;
    bool isFinal;
};

// One row for each status code. The first row also stands in for codes that are not listed, so its
// place matters.
const QList<StatusInfo> &statuses()
{
    static const QList<StatusInfo> all = {
        {status::placed, QStringLiteral("Оформлен"), QStringLiteral("indigo"), false},
        {status::assembling, QStringLiteral("Собирается"), QStringLiteral("amber"), false},
        {status::shipping, QStringLiteral("В пути"), QStringLiteral("sky"), false},
        {status::ready, QStringLiteral("Ждёт в пункте выдачи"), QStringLiteral("orange"), false},
        {status::delivered, QStringLiteral("Получен"), QStringLiteral("emerald"), true},
        {status::cancelled, QStringLiteral("Отменён"), QStringLiteral("rose"), true},
    };
    return all;
}

// Never fails: an unknown code gets the first row, with the label "Оформлен" and not final. The
// reference points into the static list and stays valid.
const StatusInfo &statusInfo(const QString &code)
{
    for (const StatusInfo &s : statuses()) {
        if (s.code == code)
            return s;
    }
    return statuses().front();
}

// The stages an order goes through; collecting it from a point has one more.
QStringList stepsFor(const QString &deliveryCode)
{
    // Only the courier code has four stages; every other code, "transport" included, gets the
    // five-stage list.
    if (deliveryCode == QLatin1String("courier"))
        return {QStringLiteral("Оформлен"), QStringLiteral("Собирается"), QStringLiteral("В пути"), QStringLiteral("Получен")};
    return {QStringLiteral("Оформлен"), QStringLiteral("Собирается"), QStringLiteral("В пути"), QStringLiteral("В пункте"),
            QStringLiteral("Получен")};
}

// Describes a status and its place on the progress line. The value is the code as stored, even
// when the label and colour come from the fallback row.
Json statusJson(const QString &code, const QString &deliveryCode)
{
    const StatusInfo &info = statusInfo(code);
    Json out = {{"value", utf8(code)}, {"label", utf8(info.label)}, {"color", utf8(info.color)}};
    // A cancelled order has no place on the line, so it gets a null step and an empty list of
    // stages.
    if (code == status::cancelled) {
        out["step"] = nullptr;
        out["steps"] = Json::array();
    } else {
        const QStringList steps = stepsFor(deliveryCode);
        // The step is an index into the stage names, and codes not tested below stay at 0.
        // "delivered" is counted from the end because the lists differ in length: 3 for a courier,
        // 4 otherwise.
        int step = 0;
        if (code == status::assembling)
            step = 1;
        else if (code == status::shipping)
            step = 2;
        else if (code == status::ready)
            step = 3;
        else if (code == status::delivered)
            step = int(steps.size()) - 1;
        out["step"] = step;
        Json names = Json::array();
        for (const QString &s : steps)
            names.push_back(utf8(s));
        out["steps"] = names;
    }
    out["is_final"] = info.isFinal;
    return out;
}

bool isFinal(const QString &code) { return statusInfo(code).isFinal; }

// Derives what the shopper sees from three columns, and the first match wins. Paid comes first, so
// an order paid and then cancelled still reads as paid; cancelled comes before cash, so a dropped
// cash order does not promise payment on delivery. An unknown payment method ends as pending.
Json paymentStatusJson(const Row &order)
{
    const QString paid = order.value("payment_status").toString();
    const PaymentMethod *method = paymentMethod(order.value("payment_method").toString());
    if (paid == QLatin1String("paid"))
        return {{"value", "paid"}, {"label", "Оплачен"}, {"color", "emerald"}};
    if (order.value("status").toString() == status::cancelled)
        return {{"value", "cancelled"}, {"label", "Не оплачен"}, {"color", "slate"}};
    if (method && !method->online)
        return {{"value", "on_delivery"}, {"label", "Оплата при получении"}, {"color", "slate"}};
    return {{"value", "pending"}, {"label", "Ждёт оплаты"}, {"color", "amber"}};
}

// Switching is open to unpaid orders until they leave for delivery, which is a shorter time than
// canPay allows: an unpaid card order in "shipping" can still be paid but no longer switched.
bool canChangePayment(const Row &order)
{
    const QString s = order.value("status").toString();
    return order.value("payment_status").toString() != QLatin1String("paid") && (s == status::placed || s == status::assembling);
}

// A cash order is refused until it is switched to an online method, and so is one whose method
// code is unknown. Delivered and cancelled orders are refused as final.
bool canPay(const Row &order)
{
    const PaymentMethod *method = paymentMethod(order.value("payment_method").toString());
    return order.value("payment_status").toString() != QLatin1String("paid") && method && method->online
        && !isFinal(order.value("status").toString());
}

// Maps both SQL NULL and an empty string to JSON null, so the client has one form of "no value" to
// test.
Json text(const QVariant &v) { return v.isNull() || v.toString().isEmpty() ? Json(nullptr) : Json(utf8(v.toString())); }

Response list(Shop &shop, Context &c)
{
    const qint64 total = shop.db.scalar(QStringLiteral("SELECT COUNT(*) FROM orders WHERE user_id = ?"), {c.me().id}).toLongLong();
    // Rounds up, with at least one page even for no orders: 21 orders give (21 + 9) / 10 = 3
    // pages, and 0 orders give 1.
    const qint64 lastPage = qMax<qint64>(1, (total + ordersPerPage - 1) / ordersPerPage);
    // A missing or unreadable page number counts as 1, and so does one below 1. There is no upper
    // limit: a page past the last returns an empty list and its own number as current_page.
    const qint64 page = qMax<qint64>(1, parseWhole(c.request.queryValue(QStringLiteral("page")).value_or(QStringLiteral("1"))).value_or(1));
    Json data = Json::array();
    // Newest first; page 3 skips 20 rows. Building each order runs further queries for its items,
    // events and reviews, so the page size also bounds the number of queries.
    for (const Row &order : shop.db.all(QStringLiteral("SELECT * FROM orders WHERE user_id = ? ORDER BY id DESC LIMIT ? OFFSET ?"),
                                        {c.me().id, ordersPerPage, (page - 1) * ordersPerPage}))
        data.push_back(orderJson(shop, order));
    return Response::json({{"data", data},
                           {"meta", {{"current_page", page}, {"last_page", lastPage}, {"per_page", ordersPerPage}, {"total", total}}}});
}

// Each call opens another payment session, and earlier tokens of the same order stay in the table.
// Paying twice is prevented later, when markOrderPaid checks the order again.
Response pay(Shop &shop, Context &c)
{
    const Row order = ownOrder(shop, c.me().id, c.id(QStringLiteral("id")));
    // The two refusals differ only in the message. Nothing returns after them, so this relies on
    // fail not coming back; otherwise a payment address would be handed out.
    if (!canPay(order)) {
        if (order.value("payment_status").toString() == QLatin1String("paid"))
            fail(422, QStringLiteral("Заказ уже оплачен."));
        fail(422, QStringLiteral("Этот заказ нельзя оплатить онлайн."));
    }
    return Response::json({{"payment_url", utf8(paymentUrl(shop, order.value("id").toLongLong()))}});
}

Response switchPayment(Shop &shop, Context &c)
{
    const Row order = ownOrder(shop, c.me().id, c.id(QStringLiteral("id")));
    const QString code = textField(c.body(), "payment_method").value_or(QString());
    const PaymentMethod *method = paymentMethod(code);
    // A missing field becomes an empty code, which matches no method and ends here as well. The
    // check must not return in this case, since method is dereferenced further down.
    if (!method) {
        Validation v;
        v.add(QStringLiteral("payment_method"), QStringLiteral("Выберите способ оплаты."));
        v.check();
    }
    if (!canChangePayment(order))
        fail(422, QStringLiteral("Способ оплаты этого заказа уже не изменить."));
    const qint64 id = order.value("id").toLongLong();
    // Choosing the current method again succeeds but writes nothing, which keeps the history free
    // of empty changes. The entry repeats the label of the current status, as only the payment
    // method has changed.
    if (code != order.value("payment_method").toString()) {
        shop.db.exec(QStringLiteral("UPDATE orders SET payment_method = ? WHERE id = ?"), {code, id});
        addOrderEvent(shop, id, statusLabel(order.value("status").toString()),
                      QStringLiteral("Способ оплаты изменён: %1").arg(method->title));
    }
    // The row loaded above is a copy and still holds the old method, so the answer is built from a
    // fresh read.
    const auto updated = shop.db.one(QStringLiteral("SELECT * FROM orders WHERE id = ?"), {id});
    return Response::json({{"data", orderJson(shop, *updated)}});
}

} // namespace

QString statusLabel(const QString &code) { return statusInfo(code).label; }

// The user id is part of the query, so a foreign order and a missing one give the same answer and
// cannot be told apart.
Row ownOrder(Shop &shop, qint64 userId, qint64 orderId)
{
    const auto order = shop.db.one(QStringLiteral("SELECT * FROM orders WHERE id = ? AND user_id = ?"), {orderId, userId});
    // notFound must not return, because the empty optional is dereferenced right after it.
    if (!order)
        notFound(QStringLiteral("Заказ не найден."));
    return *order;
}

// Needs a complete row of the orders table, as from SELECT *. Prices and totals are the stored
// ones and are not worked out again, so later changes to the method tables do not alter old
// orders; only the method titles follow the tables, with a dash for a code no longer listed.
Json orderJson(Shop &shop, const Row &o)
{
    const qint64 id = o.value("id").toLongLong();
    const QString delivery = o.value("delivery_method").toString();
    const DeliveryMethod *dm = deliveryMethod(delivery);
    const PaymentMethod *pm = paymentMethod(o.value("payment_method").toString());

    Json items = Json::array();
    // Names, prices and pictures come from the order's own lines, with no join to the products.
    // The product and variant ids may be NULL and then go out as null.
    for (const Row &i : shop.db.all(QStringLiteral("SELECT * FROM order_items WHERE order_id = ? ORDER BY id"), {id})) {
        items.push_back({{"product_id", i.value("product_id").isNull() ? Json(nullptr) : Json(i.value("product_id").toLongLong())},
                         {"variant_id", i.value("variant_id").isNull() ? Json(nullptr) : Json(i.value("variant_id").toLongLong())},
                         {"name", utf8(i.value("name").toString())},
                         {"variant_label", text(i.value("variant_label"))},
                         {"emoji", text(i.value("emoji"))},
                         {"photo_url", text(mediaUrl(shop, i.value("photo_url").toString()))},
                         {"slug", text(i.value("slug"))},
                         {"quantity", i.value("quantity").toLongLong()},
                         {"price", i.value("price").toDouble()}});
    }
    Json events = Json::array();
    // The id breaks ties between events with the same time, such as the two that markOrderPaid may
    // add in a row.
    for (const Row &e : shop.db.all(QStringLiteral("SELECT * FROM order_events WHERE order_id = ? ORDER BY at, id"), {id}))
        events.push_back({{"status", text(e.value("status"))}, {"comment", text(e.value("comment"))}, {"at", utf8(e.value("at").toString())}});
    Json reviewed = Json::array();
    // Lists the products of this order that its owner has reviewed, whichever order the review
    // came from. DISTINCT is needed because a product bought in two variants has two lines and
    // would appear twice. can_review below looks only at the status, so this list is what shows
    // which products are already done.
    for (const Row &r : shop.db.all(QStringLiteral("SELECT DISTINCT r.product_id FROM reviews r JOIN order_items i ON i.product_id = r.product_id "
                                                   "WHERE i.order_id = ? AND r.user_id = ? ORDER BY r.product_id"),
                                    {id, o.value("user_id")}))
        reviewed.push_back(r.value("product_id").toLongLong());

    const QString statusCode = o.value("status").toString();
    return {
        {"id", id},
        {"created_at", utf8(o.value("created_at").toString())},
        {"created_label", utf8(russianDate(parseIso(o.value("created_at").toString())))},
        {"status", statusJson(statusCode, delivery)},
        {"payment_status", paymentStatusJson(o)},
        {"payment_method", {{"value", utf8(o.value("payment_method").toString())}, {"label", pm ? utf8(pm->title) : "—"}, {"color", nullptr}}},
        {"delivery_method", {{"value", utf8(delivery)}, {"label", dm ? utf8(dm->title) : "—"}, {"color", nullptr}}},
        {"delivery_address", text(o.value("delivery_address"))},
        {"pickup_point_id", o.value("pickup_point_id").isNull() ? Json(nullptr) : Json(o.value("pickup_point_id").toLongLong())},
        {"contact_name", text(o.value("contact_name"))},
        {"contact_phone", text(o.value("contact_phone"))},
        {"notes", text(o.value("notes"))},
        {"tracking_number", text(o.value("tracking_number"))},
        {"tracking_carrier", text(o.value("tracking_carrier"))},
        {"goods_total", o.value("goods_total").toDouble()},
        {"discount_amount", o.value("discount_amount").toDouble()},
        {"applied_promo_code", text(o.value("promo_code"))},
        {"bonus_spent", o.value("bonus_spent").toLongLong()},
        {"delivery_cost", o.value("delivery_cost").toDouble()},
        {"total", o.value("total").toDouble()},
        {"items", items},
        {"events", events},
        {"can_change", canChangePayment(o)},
        {"can_pay", canPay(o)},
        {"can_review", statusCode == status::delivered},
        {"reviewed_product_ids", reviewed},
        {"web_url", utf8(shop.site(QStringLiteral("/orders/%1").arg(id)))},
    };
}

// The status column takes the label to display, not a status code, which allows entries such as
// "Оплачен" that are no fulfilment status. An empty comment is stored as NULL.
void addOrderEvent(Shop &shop, qint64 orderId, const QString &label, const QString &comment)
{
    shop.db.insert(QStringLiteral("INSERT INTO order_events (order_id, status, comment, at) VALUES (?, ?, ?, ?)"),
                   {orderId, label, comment.isEmpty() ? QVariant() : QVariant(comment), nowIso()});
}

void notifyAboutOrder(Shop &shop, qint64 userId, qint64 orderId, const QString &icon, const QString &title, const QString &body)
{
    shop.db.insert(QStringLiteral("INSERT INTO notifications (user_id, icon, title, body, order_id, is_read, created_at) VALUES (?, ?, ?, ?, ?, 0, ?)"),
                   {userId, icon, title, body, orderId, nowIso()});
}

// The token is all the payment page asks for, so it must be hard to guess. It is stored before the
// address is returned, and paymentInfo and markOrderPaid find the order through it.
QString paymentUrl(Shop &shop, qint64 orderId)
{
    // The buffer starts uninitialized and must be filled completely: 4 words of 4 bytes are its 16
    // bytes, which become 32 hex characters. Change the size and the word count together.
    QByteArray bytes(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), 4);
    const QString token = QString::fromLatin1(bytes.toHex());
    shop.db.insert(QStringLiteral("INSERT INTO payments (token, order_id, created_at) VALUES (?, ?, ?)"), {token, orderId, nowIso()});
    return shop.site(QStringLiteral("/pay/") + token);
}

// Reads without changing anything, so the page can be reloaded freely. An unknown token gives an
// empty result, and so does one whose order no longer exists.
std::optional<PaymentInfo> paymentInfo(Shop &shop, const QString &token)
{
    const auto order = shop.db.one(QStringLiteral("SELECT o.* FROM payments p JOIN orders o ON o.id = p.order_id WHERE p.token = ?"), {token});
    if (!order)
        return std::nullopt;
    PaymentInfo info;
    info.orderId = order->value("id").toLongLong();
    info.total = order->value("total").toDouble();
    info.paid = order->value("payment_status").toString() == QLatin1String("paid");
    info.payable = canPay(*order);
    const PaymentMethod *method = paymentMethod(order->value("payment_method").toString());
    info.methodTitle = method ? method->title : QStringLiteral("—");
    return info;
}

// Records a payment and what follows from it. Besides an order already paid, an unknown token, a
// final status and a method that is not online also give false, with nothing written.
bool markOrderPaid(Shop &shop, const QString &token)
{
    const auto order = shop.db.one(QStringLiteral("SELECT o.* FROM payments p JOIN orders o ON o.id = p.order_id WHERE p.token = ?"), {token});
    if (!order || !canPay(*order))
        return false;
    const qint64 id = order->value("id").toLongLong();
    // The order, the payment session, the history and the notification are written in one
    // transaction, so commit has to stay after the last of them.
    Transaction t(shop.db);
    shop.db.exec(QStringLiteral("UPDATE orders SET payment_status = 'paid' WHERE id = ?"), {id});
    shop.db.exec(QStringLiteral("UPDATE payments SET paid_at = ? WHERE token = ?"), {nowIso(), token});
    addOrderEvent(shop, id, QStringLiteral("Оплачен"), QStringLiteral("Оплата %1 прошла").arg(rubles(order->value("total").toDouble())));
    // Tests the status as read before the updates. Only a new order moves on to assembling; one
    // paid later, for example while shipping, keeps its status and gets just the payment entry.
    if (order->value("status").toString() == status::placed) {
        shop.db.exec(QStringLiteral("UPDATE orders SET status = ? WHERE id = ?"), {status::assembling, id});
        addOrderEvent(shop, id, statusLabel(status::assembling), QStringLiteral("Склад собирает заказ"));
    }
    notifyAboutOrder(shop, order->value("user_id").toLongLong(), id, QStringLiteral("💳"), QStringLiteral("Заказ №%1 оплачен").arg(id),
                     QStringLiteral("Спасибо! Собираем заказ и скоро передадим в доставку."));
    t.commit();
    return true;
}

// The handlers keep a reference to the shop, so it must outlive the router. They call c.me(), so
// the routes must stay behind account access.
void addOrderRoutes(Router &router, Shop &shop)
{
    router.add("GET", QStringLiteral("orders"), Access::Account, [&shop](Context &c) { return list(shop, c); });
    router.add("GET", QStringLiteral("orders/#id"), Access::Account, [&shop](Context &c) {
        return Response::json({{"data", orderJson(shop, ownOrder(shop, c.me().id, c.id(QStringLiteral("id"))))}});
    });
    router.add("POST", QStringLiteral("orders/#id/pay"), Access::Account, [&shop](Context &c) { return pay(shop, c); });
    router.add("POST", QStringLiteral("orders/#id/payment"), Access::Account, [&shop](Context &c) { return switchPayment(shop, c); });
}

} // namespace demo

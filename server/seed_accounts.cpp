// The seeded accounts: "demo@example.com", ready to shop with a history, and
// "blocked@example.com", which the shop has blocked.
#include "auth.h"
#include "formats.h"
#include "orders.h"
#include "seed_catalog.h"

namespace demo {

namespace {

// Returns the new user's id, which the rows written later refer to. Both seeded accounts share one
// password and differ in salt, so their stored hashes differ. Every account made here counts as
// verified and is dated 400 days back, earlier than any order, review or message below.
qint64 addUser(Shop &shop, const QString &name, const QString &email, const QString &phone, bool blocked, qint64 bonus,
               const QByteArray &salt)
{
    // Fixed salts keep the seed deterministic; accounts made later get random ones.
    return shop.db.insert(QStringLiteral("INSERT INTO users (name, email, phone, password_hash, email_verified, marketing_consent, "
                                         "bonus_balance, blocked, created_at) VALUES (?, ?, ?, ?, 1, 1, ?, ?, ?)"),
                          {name, email, phone, hashPassword(QStringLiteral("demo12345"), salt), bonus, blocked ? 1 : 0, isoAgo(400 * 86400)});
}

struct SeedLine {
    const char *productSlug;
    int quantity;
};

// One row of the order table in seedAccounts, filled by position, so reordering these fields
// silently shifts the values there. A null promo means no discount, and bonus is the number of
// points taken off the total.
struct SeedOrder {
    const char *status;
    const char *payment;      // method code
    bool paid;
    const char *delivery;     // method code
    int daysAgo;
    QList<SeedLine> lines;
    const char *promo;        // or nullptr
    int bonus;
};

// Writes one order with its items and its event history, and returns the order id. Products are
// read first because the order row needs their sum, and the order row goes in before items and
// events because both store its id. Only the order tables are written: stock and the user's bonus
// balance stay as they were.
qint64 placeSeedOrder(Shop &shop, qint64 userId, const SeedOrder &o, const QString &address, qint64 pickupPointId)
{
    double goods = 0;
    struct Line {
        Row product;
        int quantity;
    };
    QList<Line> lines;
    for (const SeedLine &l : o.lines) {
        // The slug picks the product and the lowest position picks its variant, so the price is
        // that of the first variant. Stock is not looked at, as these orders describe the past.
        const auto p = shop.db.one(QStringLiteral(
            "SELECT p.id, p.slug, p.name, p.emoji, p.photo_url, v.id AS variant_id, v.label, v.price FROM products p "
            "JOIN variants v ON v.product_id = p.id WHERE p.slug = ? ORDER BY v.position LIMIT 1"), {QString::fromUtf8(l.productSlug)});
        // A slug missing from the catalogue drops its line, and the sums cover just the lines that
        // were found.
        if (!p)
            continue;
        lines.append({*p, l.quantity});
        goods += p->value("price").toDouble() * l.quantity;
    }
    // The code in the table has to be one that deliveryMethod knows, because the result is
    // dereferenced without a check.
    const DeliveryMethod *dm = deliveryMethod(QString::fromUtf8(o.delivery));
    // The rate is fixed here rather than read from promo_codes, so it has to agree with the 10
    // percent seeded for SALE10. Goods of 5490 give a discount of 549.
    const double discount = o.promo ? kopecks(goods * 0.10) : 0;
    // An id of 0 means that no pickup point was found and is passed on as no value. The cost is
    // worked out from the goods sum before discount and points.
    const double delivery = deliveryCost(shop, *dm, pickupPointId > 0 ? std::optional<qint64>(pickupPointId) : std::nullopt, goods);
    // The floor of zero applies to the goods alone, so points can't pay for delivery: goods of 190
    // with 200 points leave 0 plus the delivery cost.
    const double total = qMax(0.0, goods - discount - o.bonus) + delivery;
    // The extra five hours place even an order from day 0 in the past and leave room for the later
    // events, which step forward from this moment.
    const QString created = isoAgo(qint64(o.daysAgo) * 86400 + 3600 * 5);
    const bool courier = dm->code == QLatin1String("courier");
    const QString pointAddress = shop.db.scalar(QStringLiteral("SELECT name || ', ' || city || ', ' || address FROM pickup_points WHERE id = ?"),
                                                {pickupPointId}).toString();
    // A courier order stores the home address and no pickup point; the others store the point's
    // address and its id. Tracking fields are filled only for the shipping status, with a number
    // built from the age: 3 days give 700000 + 393, so "DL700393RU". Orders older than 30 days
    // also get a note.
    const qint64 id = shop.db.insert(
        QStringLiteral("INSERT INTO orders (user_id, status, payment_status, payment_method, delivery_method, delivery_address, "
                       "pickup_point_id, contact_name, contact_phone, notes, tracking_number, tracking_carrier, goods_total, "
                       "discount_amount, promo_code, bonus_spent, delivery_cost, total, created_at) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {userId, QString::fromUtf8(o.status), o.paid ? QStringLiteral("paid") : QStringLiteral("pending"), QString::fromUtf8(o.payment),
         dm->code, courier ? address : pointAddress, courier ? QVariant() : QVariant(pickupPointId), QStringLiteral("Алексей Демин"),
         QStringLiteral("+7 900 123-45-67"), o.daysAgo > 30 ? QStringLiteral("Позвоните за час, пожалуйста") : QString(),
         QString::fromUtf8(o.status) == status::shipping ? QVariant(QStringLiteral("DL%1RU").arg(700000 + o.daysAgo * 131)) : QVariant(),
         QString::fromUtf8(o.status) == status::shipping ? QVariant(QStringLiteral("Служба доставки «Быстрый путь»")) : QVariant(),
         goods, discount, o.promo ? QVariant(QString::fromUtf8(o.promo)) : QVariant(), o.bonus, delivery, total, created});
    // Name, label, price and picture are copied into the item, so the order keeps what was bought
    // even if the product changes later.
    for (const Line &l : lines) {
        const Row &p = l.product;
        shop.db.insert(QStringLiteral("INSERT INTO order_items (order_id, product_id, variant_id, name, variant_label, emoji, photo_url, "
                                      "slug, quantity, price) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {id, p.value("id"), p.value("variant_id"), p.value("name"), p.value("label"), p.value("emoji"),
                        p.value("photo_url"), p.value("slug"), l.quantity, p.value("price")});
    }
    // The history the order went through up to its status.
    const QString code = QString::fromUtf8(o.status);
    // Steps are appended in the order they happened, because the position in this list decides the
    // time of each event. Payment is not an order status, so its title is written out here.
    QList<QPair<QString, QString>> history = {{statusLabel(status::placed), QStringLiteral("Заказ принят")}};
    if (o.paid)
        history.append({QStringLiteral("Оплачен"), QStringLiteral("Оплата %1 прошла").arg(rubles(total))});
    // A cancelled order skips the warehouse and delivery steps and goes straight to its
    // cancellation.
    if (code != status::placed && code != status::cancelled)
        history.append({statusLabel(status::assembling), QStringLiteral("Склад собирает заказ")});
    if (code == status::shipping || code == status::ready || code == status::delivered)
        history.append({statusLabel(status::shipping), QStringLiteral("Передан в доставку")});
    // Only orders that are collected pass through the ready step. A paid, delivered pickup order
    // therefore has six events and a courier one five.
    if (code == status::ready || (code == status::delivered && !courier))
        history.append({statusLabel(status::ready), QStringLiteral("Можно забирать, храним 7 дней")});
    if (code == status::delivered)
        history.append({statusLabel(status::delivered), QStringLiteral("Спасибо за покупку!")});
    if (code == status::cancelled)
        history.append({statusLabel(status::cancelled), QStringLiteral("Отменён по просьбе покупателя")});
    // Events are two hours apart, starting at the order's creation. In the paid order from 3 days
    // ago, the fourth event falls 72 + 5 - 6 = 71 hours back. An order from day 0 has room for
    // three events before the time would pass the present.
    for (int i = 0; i < history.size(); ++i) {
        shop.db.insert(QStringLiteral("INSERT INTO order_events (order_id, status, comment, at) VALUES (?, ?, ?, ?)"),
                       {id, history[i].first, history[i].second, isoAgo(qint64(o.daysAgo) * 86400 + 3600 * 5 - i * 7200)});
    }
    return id;
}

} // namespace

// Needs the catalogue and the pickup points in place, since products, variants and points are
// looked up by slug or city. Everything after the two accounts belongs to the demo user; the
// blocked one gets no more than its account row.
void seedAccounts(Shop &shop)
{
    const qint64 demo = addUser(shop, QStringLiteral("Алексей Демин"), QStringLiteral("demo@example.com"), QStringLiteral("+7 900 123-45-67"),
                                false, 1250, QByteArrayLiteral("demo-seed-salt-1"));
    addUser(shop, QStringLiteral("Борис Блоков"), QStringLiteral("blocked@example.com"), QStringLiteral("+7 900 765-43-21"), true, 0,
            QByteArrayLiteral("demo-seed-salt-2"));

    // Orders store the address as one line of text, so this repeats by hand the default address
    // inserted below; change the two together.
    const QString home = QStringLiteral("Москва, ул. Садовая, д. 12, кв. 45");
    // Exactly one address carries is_default = 1 and the next one 0; the two recipients follow the
    // same pattern.
    shop.db.insert(QStringLiteral("INSERT INTO addresses (user_id, label, city, street, house, apartment, entrance, floor, intercom_code, "
                                  "comment, is_default, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?)"),
                   {demo, QStringLiteral("Дом"), QStringLiteral("Москва"), QStringLiteral("ул. Садовая"), QStringLiteral("12"),
                    QStringLiteral("45"), QStringLiteral("2"), QStringLiteral("7"), QStringLiteral("45К"), QString(), isoAgo(300 * 86400)});
    shop.db.insert(QStringLiteral("INSERT INTO addresses (user_id, label, city, street, house, apartment, entrance, floor, intercom_code, "
                                  "comment, is_default, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"),
                   {demo, QStringLiteral("Работа"), QStringLiteral("Москва"), QStringLiteral("Лесная ул."), QStringLiteral("5, стр. 2"),
                    QStringLiteral("офис 310"), QString(), QStringLiteral("3"), QString(), QStringLiteral("Пропуск на ресепшене"),
                    isoAgo(200 * 86400)});
    shop.db.insert(QStringLiteral("INSERT INTO recipients (user_id, name, phone, is_default) VALUES (?, ?, ?, 1)"),
                   {demo, QStringLiteral("Алексей Демин"), QStringLiteral("+7 900 123-45-67")});
    shop.db.insert(QStringLiteral("INSERT INTO recipients (user_id, name, phone, is_default) VALUES (?, ?, ?, 0)"),
                   {demo, QStringLiteral("Мария Демина"), QStringLiteral("+7 911 222-33-44")});

    // Without a point in this city the result converts to 0, which placeSeedOrder treats as no
    // pickup point.
    const qint64 point = shop.db.scalar(QStringLiteral("SELECT id FROM pickup_points WHERE city = ? ORDER BY id LIMIT 1"),
                                        {QStringLiteral("Москва")}).toLongLong();
    // The order of rows matters: the notifications below pick orders by index, 0 for the delivered
    // one, 3 for the one on its way and 4 for the unpaid one. New rows are best added at the end.
    const QList<SeedOrder> orders = {
        {"delivered", "card", true, "courier", 95, {{"chajnik-1", 1}, {"kruzhka-1", 2}}, nullptr, 0},
        {"delivered", "cash", true, "pickup", 60, {{"kofevarka-1", 1}}, "SALE10", 0},
        {"cancelled", "card", false, "courier", 40, {{"pled-1", 1}}, nullptr, 0},
        {"shipping", "card", true, "pickup", 3, {{"kist-1", 1}, {"kraski-1", 1}}, nullptr, 200},
        {"new", "card", false, "courier", 0, {{"podushka-1", 2}, {"svecha-1", 3},
                                                {"kruzhka-2", 1}, {"chaj-1", 2}, {"shokolad-1", 4},
                                                {"salfetki-1", 1}}, nullptr, 0},
    };
    QList<qint64> ids;
    for (const SeedOrder &o : orders)
        ids << placeSeedOrder(shop, demo, o, home, point);

    // An empty url and an order id of 0 are stored as NULL, so a notice can point to an order, to
    // a page or to nothing.
    auto notify = [&](const QString &icon, const QString &title, const QString &body, qint64 orderId, const QString &url, bool read, int hoursAgo) {
        shop.db.insert(QStringLiteral("INSERT INTO notifications (user_id, icon, title, body, url, order_id, is_read, created_at) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                       {demo, icon, title, body, url.isEmpty() ? QVariant() : QVariant(url), orderId > 0 ? QVariant(orderId) : QVariant(),
                        read ? 1 : 0, isoAgo(qint64(hoursAgo) * 3600)});
    };
    // 24 * 400 hours is the same 400 days as the account's age, so the welcome points arrive on
    // registration.
    notify(QStringLiteral("🎁"), QStringLiteral("300 приветственных баллов"), QStringLiteral("Баллами можно оплатить часть заказа."), 0, {}, true, 24 * 400);
    // The order's last event lies 95 * 24 + 5 - 8 = 2277 hours back and this notice 2256, so it
    // comes 21 hours after delivery.
    notify(QStringLiteral("✅"), QStringLiteral("Заказ №%1 получен").arg(ids[0]), QStringLiteral("Расскажите, как вам покупки, — оставьте отзыв."),
           ids[0], {}, true, 24 * 94);
    notify(QStringLiteral("🚚"), QStringLiteral("Заказ №%1 в пути").arg(ids[3]), QStringLiteral("Трек-номер — на странице заказа."), ids[3], {},
           false, 20);
    notify(QStringLiteral("🔥"), QStringLiteral("Скидки недели"), QStringLiteral("До −30 % на текстиль и посуду до воскресенья."), 0,
           QStringLiteral("/"), false, 5);
    notify(QStringLiteral("🛒"), QStringLiteral("Заказ №%1 ждёт оплаты").arg(ids[4]), QStringLiteral("Оплатите онлайн или смените способ оплаты."),
           ids[4], {}, false, 1);

    // A review already written, a cart and favourites to come back to.
    const qint64 mug = shop.db.scalar(QStringLiteral("SELECT id FROM products WHERE slug = ?"), {QStringLiteral("kruzhka-1")}).toLongLong();
    shop.db.insert(QStringLiteral("INSERT INTO reviews (product_id, user_id, author_name, rating, body, advantages, is_verified, published, created_at) "
                                  "VALUES (?, ?, ?, 5, ?, ?, 1, 1, ?)"),
                   {mug, demo, QStringLiteral("Алексей Д."), QStringLiteral("Отличные кружки, взяли вторую пару."),
                    QStringLiteral("Держат тепло"), isoAgo(90 * 86400)});
    // Products keep their own copy of the average and the count, so this has to follow the insert
    // or the new review would not show in them.
    refreshRating(shop.db, mug);
    // Stock is random, so the query takes the first variant that is in stock or made to order. If
    // a product has none, no row is inserted and the cart is just shorter.
    for (const char *slug : {"pled-2", "kofe-3"}) {
        shop.db.insert(QStringLiteral("INSERT INTO cart_items (user_id, variant_id, quantity) SELECT ?, v.id, 1 FROM variants v "
                                      "JOIN products p ON p.id = v.product_id WHERE p.slug = ? AND (v.stock > 0 OR p.made_to_order = 1) "
                                      "ORDER BY v.position LIMIT 1"), {demo, QString::fromUtf8(slug)});
    }
    // Inserting from a SELECT also means that an unknown slug adds nothing, rather than a row
    // without a product.
    for (const char *slug : {"chajnik-3", "svecha-2", "palatka-1"}) {
        shop.db.insert(QStringLiteral("INSERT INTO favorites (user_id, product_id, added_at) SELECT ?, id, ? FROM products WHERE slug = ?"),
                       {demo, isoAgo(86400 * 10), QString::fromUtf8(slug)});
    }

    // The flag mine marks the customer's side, which is stored without an author name; replies
    // carry the support name.
    auto chat = [&](bool mine, const QString &body, bool read, int minutesAgo) {
        shop.db.insert(QStringLiteral("INSERT INTO chat_messages (user_id, mine, author_name, body, is_read, created_at) VALUES (?, ?, ?, ?, ?, ?)"),
                       {demo, mine ? 1 : 0, mine ? QVariant() : QVariant(QStringLiteral("Анна, поддержка")), body, read ? 1 : 0,
                        isoAgo(qint64(minutesAgo) * 60)});
    };
    chat(true, QStringLiteral("Здравствуйте! Можно ли поменять адрес доставки в заказе?"), true, 60 * 30);
    // Subtracting 4 from the minutes makes the reply later than the question, four minutes after
    // it.
    chat(false, QStringLiteral("Здравствуйте, Алексей! Да, пока заказ собирается, адрес можно поменять — напишите новый здесь."), true, 60 * 30 - 4);
    chat(true, QStringLiteral("Спасибо, уже не нужно, заберу сам."), true, 60 * 29);
    // The only message left unread, so the demo user has one waiting.
    chat(false, QStringLiteral("Хорошо! Заказ уже в пути, трек-номер — на странице заказа."), false, 60 * 2);
}

} // namespace demo

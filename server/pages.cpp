// The shop's web site as the client opens it in the browser: simple Russian
// HTML pages, the product and order pages, and the payment page.
#include "formats.h"
#include "orders.h"
#include "shop.h"

namespace demo {

namespace {

// Wraps a page body in the common frame. The title is escaped here, but the content goes in as it
// is, so callers must escape every piece of data they put into it.
QString layout(const QString &title, const QString &content)
{
    // Both values go into one arg call, which fills the places in a single pass. With two chained
    // calls, a "%2" inside the title would be taken for the second place.
    return QStringLiteral(
               "<!doctype html><html lang=\"ru\"><head><meta charset=\"utf-8\">"
               "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
               "<title>%1 — Демо-лавка</title><style>"
               "body{font-family:system-ui,sans-serif;background:#F9FAFB;color:#111827;margin:0}"
               "header{background:#fff;border-bottom:1px solid #E5E7EB;padding:16px 24px}"
               "header a{color:#1145E5;font-weight:700;text-decoration:none;font-size:20px}"
               "main{max-width:720px;margin:24px auto;padding:0 16px}"
               ".card{background:#fff;border:1px solid #E5E7EB;border-radius:16px;padding:20px;margin-bottom:16px}"
               ".muted{color:#6B7280}.price{font-size:28px;font-weight:700}.old{color:#6B7280;text-decoration:line-through}"
               "button{background:#2563EB;color:#fff;border:0;border-radius:12px;padding:14px 28px;font-size:16px;font-weight:700;cursor:pointer}"
               "a{color:#1D4ED8}li{margin:6px 0}.emoji{font-size:64px}"
               "</style></head><body><header><a href=\"/\">Демо-лавка</a></header><main>%2</main></body></html>")
        .arg(htmlEscape(title), content);
}

// Takes the title as plain text, since layout escapes it; a title escaped beforehand would show
// its entities. Where the same text also appears in the content, it has to be escaped there
// separately.
Response page(const QString &title, const QString &content, int status = 200)
{
    return Response::html(layout(title, content), status);
}

Response notFoundPage()
{
    return page(QStringLiteral("Страница не найдена"),
                QStringLiteral("<div class=\"card\"><h1>Страница не найдена</h1><p class=\"muted\">Такой страницы у нас нет. "
                               "<a href=\"/\">На главную</a></p></div>"),
                404);
}

// Lists only the top-level categories; products deeper in the tree are reached because a category
// page gathers its whole subtree.
Response homePage(Shop &shop)
{
    QString list;
    for (const Row &c : shop.db.all(QStringLiteral("SELECT slug, name, emoji FROM categories WHERE parent_id IS NULL ORDER BY position"))) {
        list += QStringLiteral("<li>%1 <a href=\"/c/%2\">%3</a></li>")
                    .arg(htmlEscape(c.value("emoji").toString()), htmlEscape(c.value("slug").toString()), htmlEscape(c.value("name").toString()));
    }
    return page(QStringLiteral("Главная"),
                QStringLiteral("<div class=\"card\"><h1>Демо-лавка</h1><p>Товары для дома, кухни, отдыха и увлечений. "
                               "Доставка курьером и пункты выдачи.</p></div><div class=\"card\"><h2>Каталог</h2><ul>%1</ul></div>"
                               "<div class=\"card\"><a href=\"/oferta\">Условия продажи</a> · <a href=\"/terms\">Пользовательское соглашение</a> · "
                               "<a href=\"/privacy\">Политика конфиденциальности</a></div>")
                    .arg(list));
}

// Title and paragraphs are plain text and are escaped here, so markup such as a link would show up
// literally.
Response textPage(const QString &title, const QStringList &paragraphs)
{
    QString body = QStringLiteral("<div class=\"card\"><h1>%1</h1>").arg(htmlEscape(title));
    for (const QString &p : paragraphs)
        body += QStringLiteral("<p>%1</p>").arg(htmlEscape(p));
    return page(title, body + QStringLiteral("</div>"));
}

Response category(Shop &shop, const QString &slug)
{
    const auto c = shop.db.one(QStringLiteral("SELECT id, name FROM categories WHERE slug = ?"), {slug});
    if (!c)
        return notFoundPage();
    QString list;
    // The recursive part starts from this category and keeps adding children, so a product two
    // levels down is listed too. Parent links must form a tree, as a loop would keep the recursion
    // from ending. The 60 most popular products are shown, and there is no second page.
    const auto products = shop.db.all(
        QStringLiteral("WITH RECURSIVE tree(id) AS (SELECT ? UNION ALL SELECT k.id FROM categories k JOIN tree ON k.parent_id = tree.id) "
                       "SELECT p.slug, p.name, p.emoji FROM products p WHERE p.category_id IN (SELECT id FROM tree) "
                       "ORDER BY p.popularity DESC LIMIT 60"),
        {c->value("id")});
    for (const Row &p : products) {
        // The slug is percent-encoded for the path and then escaped for the attribute. The encoded
        // form is plain ASCII, so reading it as Latin-1 loses nothing.
        list += QStringLiteral("<li>%1 <a href=\"/p/%2\">%3</a></li>")
                    .arg(htmlEscape(p.value("emoji").toString()), htmlEscape(QString::fromLatin1(QUrl::toPercentEncoding(p.value("slug").toString()))),
                         htmlEscape(p.value("name").toString()));
    }
    // The list may contain encoded slugs such as "%20", which look like places to fill. Passing
    // name and list in one arg call keeps them intact, and layout does the same with the finished
    // content.
    return page(c->value("name").toString(),
                QStringLiteral("<div class=\"card\"><h1>%1</h1><ul>%2</ul></div>").arg(htmlEscape(c->value("name").toString()), list));
}

// Shows the lowest price among the variants as a "from" price.
Response product(Shop &shop, const QString &slug)
{
    // The grouping matters for unknown slugs: without it, MIN would return one row of NULLs
    // instead of no row, and the check for a missing product would not work. A product without
    // variants has nothing to join and gives the not-found page as well.
    const auto p = shop.db.one(QStringLiteral(
        "SELECT p.id, p.name, p.emoji, p.description, MIN(v.price) AS price FROM products p "
        "JOIN variants v ON v.product_id = p.id WHERE p.slug = ? GROUP BY p.id"), {slug});
    if (!p)
        return notFoundPage();
    return page(p->value("name").toString(),
                QStringLiteral("<div class=\"card\"><div class=\"emoji\">%1</div><h1>%2</h1><div class=\"price\">от %3</div>"
                               "<p>%4</p><p class=\"muted\">Заказать товар можно в приложении магазина.</p></div>")
                    .arg(htmlEscape(p->value("emoji").toString()), htmlEscape(p->value("name").toString()),
                         htmlEscape(rubles(p->value("price").toDouble())), htmlEscape(p->value("description").toString())));
}

Response document(Shop &shop, const QString &slug, const QString &kind)
{
    // The path is rebuilt from the address and must equal the stored one exactly: slug "lamp" and
    // kind "manual" look for "/docs/lamp/manual". The slug must also belong to the product that
    // owns the document.
    const auto d = shop.db.one(QStringLiteral("SELECT d.name, p.name AS product FROM documents d JOIN products p ON p.id = d.product_id "
                                              "WHERE p.slug = ? AND d.path = ?"),
                               {slug, QStringLiteral("/docs/%1/%2").arg(slug, kind)});
    if (!d)
        return notFoundPage();
    return page(d->value("name").toString(),
                QStringLiteral("<div class=\"card\"><h1>%1</h1><p>%2</p><p class=\"muted\">Бумажный экземпляр лежит в коробке с товаром.</p></div>")
                    .arg(htmlEscape(d->value("name").toString()), htmlEscape(d->value("product").toString())));
}

// Does not look the order up, so every positive number gets the same page, whether or not such an
// order exists.
Response order(qint64 id)
{
    // The browser carries no token, so the page tells where to see the details
    // rather than showing them to whoever has the link.
    return page(QStringLiteral("Заказ №%1").arg(id),
                QStringLiteral("<div class=\"card\"><h1>Заказ №%1</h1><p>Состав, статус и история заказа видны в приложении "
                               "магазина, в разделе «Мои заказы», после входа в аккаунт.</p><p><a href=\"/\">На главную</a></p></div>")
                    .arg(id));
}

// Shows the payment page on reading and records the payment on POST, both under the same address
// with the token.
Response payment(Shop &shop, const Request &request, const QString &token)
{
    // Read before anything is changed, so an unknown token ends in 404 for both methods. The copy
    // supplies the number and total for the texts below.
    const auto info = paymentInfo(shop, token);
    if (!info)
        return notFoundPage();
    const QString title = QStringLiteral("Оплата заказа №%1").arg(info->orderId);
    // Only a POST pays; opening or reloading the link by GET or HEAD changes nothing.
    if (request.method == "POST") {
        const bool paidNow = markOrderPaid(shop, token);
        return page(title, QStringLiteral("<div class=\"card\"><h1>%1</h1><p>%2</p><p class=\"muted\">Можно вернуться в приложение: "
                                          "статус заказа обновится, когда вы обновите страницу заказа.</p></div>")
                               .arg(htmlEscape(paidNow ? QStringLiteral("Оплата прошла") : QStringLiteral("Заказ уже оплачен")),
                                    htmlEscape(QStringLiteral("Заказ №%1 на сумму %2 оплачен. Спасибо!").arg(info->orderId).arg(rubles(info->total)))));
    }
    // Must come before the test for payable, which is false for a paid order too; in the other
    // order, a paid order would be shown as one that cannot be paid.
    if (info->paid) {
        return page(title, QStringLiteral("<div class=\"card\"><h1>Заказ уже оплачен</h1><p>Заказ №%1 оплачен. Спасибо!</p></div>")
                               .arg(info->orderId));
    }
    // Reached by unpaid orders that are closed or whose method is not online, for example after a
    // switch to cash while this link was already open.
    if (!info->payable) {
        return page(title, QStringLiteral("<div class=\"card\"><h1>Оплата недоступна</h1><p>Заказ №%1 сейчас нельзя оплатить онлайн.</p></div>")
                               .arg(info->orderId));
    }
    // The form names no action, so the browser posts to the current address and the token comes
    // back in the path.
    return page(title, QStringLiteral("<div class=\"card\"><h1>%1</h1><p>Способ оплаты: %2</p><div class=\"price\">%3</div>"
                                      "<form method=\"post\"><p><button type=\"submit\">Оплатить</button></p></form>"
                                      "<p class=\"muted\">Это демонстрационная оплата: деньги не списываются.</p></div>")
                           .arg(htmlEscape(title), htmlEscape(info->methodTitle), htmlEscape(rubles(info->total))));
}

} // namespace

// Chooses a page by the number of path segments and the first of them. The size is tested before
// an element is read, so short paths do not index past the end, and a path with extra segments,
// such as "/terms/x", matches nothing and ends in 404.
Response sitePage(Shop &shop, const Request &request)
{
    const QStringList &s = request.segments;
    const bool read = request.method == "GET" || request.method == "HEAD";
    // Comes before the method check because this is the one page that accepts POST. Other methods,
    // such as PUT, fall through to the 405 below.
    if (s.size() == 2 && s[0] == QLatin1String("pay") && (read || request.method == "POST"))
        return payment(shop, request, s[1]);
    // Applies before the path is looked at, so a POST to an address that does not exist gets 405
    // and not 404. Everything after this line only reads.
    if (!read)
        return page(QStringLiteral("Метод не поддерживается"), QStringLiteral("<div class=\"card\"><h1>Метод не поддерживается</h1></div>"), 405);
    if (s.isEmpty())
        return homePage(shop);
    if (s.size() == 1 && s[0] == QLatin1String("forgot-password")) {
        return textPage(QStringLiteral("Восстановление пароля"),
                        {QStringLiteral("Напишите нам с почты, на которую зарегистрирован аккаунт, — пришлём ссылку для нового пароля."),
                         QStringLiteral("В демо-магазине письма не отправляются: войдите в готовый аккаунт demo@example.com с паролем demo12345.")});
    }
    if (s.size() == 1 && s[0] == QLatin1String("terms")) {
        return textPage(QStringLiteral("Пользовательское соглашение"),
                        {QStringLiteral("Регистрируясь, вы соглашаетесь пользоваться магазином честно и указывать о себе верные данные."),
                         QStringLiteral("Мы можем заблокировать аккаунт, через который пытаются навредить магазину или другим покупателям.")});
    }
    if (s.size() == 1 && s[0] == QLatin1String("privacy")) {
        return textPage(QStringLiteral("Политика конфиденциальности"),
                        {QStringLiteral("Мы храним имя, почту, телефон и адреса доставки только для того, чтобы выполнять ваши заказы."),
                         QStringLiteral("Пароли хранятся в виде стойких хешей; данные не передаются третьим лицам, кроме служб доставки."),
                         QStringLiteral("Рассылки приходят только с вашего согласия, отказаться можно в настройках профиля.")});
    }
    // The two free-delivery amounts are typed into the text and must be changed together with the
    // thresholds of 5000 and 2000 in deliveryMethods.
    if (s.size() == 1 && s[0] == QLatin1String("oferta")) {
        return textPage(QStringLiteral("Условия продажи"),
                        {QStringLiteral("Заказ считается принятым после подтверждения в приложении или на сайте."),
                         QStringLiteral("Оплатить можно онлайн или при получении. Товар надлежащего качества можно вернуть в течение 14 дней."),
                         QStringLiteral("Курьерская доставка бесплатна от 5 000 ₽, доставка в пункт выдачи — от 2 000 ₽.")});
    }
    // The short first segments here and below are the ones the catalogue links are built with, so
    // rename them in both places.
    if (s.size() == 2 && s[0] == QLatin1String("p"))
        return product(shop, s[1]);
    if (s.size() == 2 && s[0] == QLatin1String("c"))
        return category(shop, s[1]);
    if (s.size() == 3 && s[0] == QLatin1String("docs"))
        return document(shop, s[1], s[2]);
    // Text that is not a number, or a number below 1, leaves this block without a page and falls
    // through to the 404.
    if (s.size() == 2 && s[0] == QLatin1String("orders")) {
        if (const auto id = parseWhole(s[1]); id && *id > 0)
            return order(*id);
    }
    return notFoundPage();
}

} // namespace demo

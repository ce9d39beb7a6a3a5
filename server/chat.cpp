// The shopper's conversation with the shop. The shop answers a little later,
// as a person on duty would, with a reply chosen by what the shopper asked.
#include "formats.h"
#include "shop.h"

namespace demo {

namespace {

// Two account routes carry a shopper's chat. Sending checks and stores the message, picks a canned
// answer by keyword and leaves it to a timer, which stores it after the configured delay as an
// unread message from the shop. Polling returns the rows newer than the id the client names, marks
// the shop's messages read and gives the id to ask from next. The two meet in the chat_messages
// table, where mine tells the two sides apart.
const QString agentName = QStringLiteral("Анна, поддержка");

Json messageJson(const Row &m)
{
    return {{"id", m.value("id").toLongLong()},
            {"mine", m.value("mine").toBool()},
            {"author_name", m.value("author_name").isNull() ? Json(nullptr) : Json(utf8(m.value("author_name").toString()))},
            {"body", utf8(m.value("body").toString())},
            {"created_at", utf8(m.value("created_at").toString())}};
}

// The first topic with a key anywhere in the folded text wins, so the order of the list matters:
// «Спасибо, где мой заказ?» gets the answer about orders, because «заказ» is tried before
// «спасибо». Several keys are stems that cover many word endings, and they have to be spelled as
// folded() leaves text.
QString replyTo(const QString &text)
{
    const QString t = folded(text);
    struct Topic {
        QStringList keys;
        const char *reply;
    };
    static const QList<Topic> topics = {
        {{QStringLiteral("возврат"), QStringLiteral("вернуть")},
         "Вернуть товар можно в течение 14 дней: оформите возврат в пункте выдачи или передайте курьеру. Деньги придут за 3–5 дней."},
        {{QStringLiteral("доставк"), QStringLiteral("курьер"), QStringLiteral("привез")},
         "Курьер привозит заказ на следующий день с 10 до 22 и звонит за час. Если удобнее другое время — напишите его здесь."},
        {{QStringLiteral("оплат"), QStringLiteral("карт"), QStringLiteral("деньг")},
         "Оплатить можно картой онлайн, через СБП или при получении. Сменить способ оплаты можно на странице заказа."},
        {{QStringLiteral("заказ")},
         "Вижу ваш вопрос о заказе — уже проверяю. Статус и историю заказа можно посмотреть в разделе «Мои заказы»."},
        {{QStringLiteral("спасибо")}, "Пожалуйста! Хорошего дня 🙂"},
    };
    for (const Topic &topic : topics) {
        for (const QString &key : topic.keys) {
            if (t.contains(key))
                return QString::fromUtf8(topic.reply);
        }
    }
    return QStringLiteral("Спасибо, что написали! Передала вопрос коллегам, ответим здесь же в течение нескольких минут.");
}

Response conversation(Shop &shop, Context &c)
{
    // A missing, unreadable or negative value becomes 0, which returns the whole conversation.
    const qint64 after = qMax<qint64>(0, parseWhole(c.request.queryValue(QStringLiteral("after")).value_or(QStringLiteral("0"))).value_or(0));
    Json data = Json::array();
    for (const Row &m : shop.db.all(QStringLiteral("SELECT * FROM chat_messages WHERE user_id = ? AND id > ? ORDER BY id"), {c.me().id, after}))
        data.push_back(messageJson(m));
    // Reading the conversation reads the shop's messages.
    shop.db.exec(QStringLiteral("UPDATE chat_messages SET is_read = 1 WHERE user_id = ? AND mine = 0 AND is_read = 0"), {c.me().id});
    // Taken over the whole conversation, not over the rows just returned: if the newest message is
    // 12 and the client asks after=12, data is empty but last_id is still 12, and polling can go
    // on from it.
    const qint64 lastId = shop.db.scalar(QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM chat_messages WHERE user_id = ?"), {c.me().id}).toLongLong();
    return Response::json({{"data", data},
                           {"last_id", lastId},
                           {"title", "Демо-лавка"},
                           {"hint", "Обычно отвечаем за несколько минут"}});
}

Response send(Shop &shop, Context &c)
{
    const QString body = textField(c.body(), "body").value_or(QString()).trimmed();
    Validation v;
    // size() counts UTF-16 units of the trimmed text, so an emoji such as 🙂 uses two of the 2000.
    if (body.isEmpty())
        v.add(QStringLiteral("body"), QStringLiteral("Напишите сообщение."));
    else if (body.size() > 2000)
        v.add(QStringLiteral("body"), QStringLiteral("Сообщение — не длиннее 2000 символов."));
    v.check();
    const qint64 userId = c.me().id;
    const qint64 id = shop.db.insert(QStringLiteral("INSERT INTO chat_messages (user_id, mine, body, is_read, created_at) VALUES (?, 1, ?, 1, ?)"),
                                     {userId, body, nowIso()});
    const QString reply = replyTo(body);
    // The callback runs after this request is over, so it takes userId and the chosen reply by
    // value and nothing from the context. The shop is held by reference and must outlive the wait.
    // nowIso() is called inside, which dates the answer when it is stored, not when the question
    // came.
    shop.later(shop.options.chatDelayMs, [&shop, userId, reply] {
        try {
            shop.db.insert(QStringLiteral("INSERT INTO chat_messages (user_id, mine, author_name, body, is_read, created_at) VALUES (?, 0, ?, ?, 0, ?)"),
                           {userId, agentName, reply, nowIso()});
        } catch (const std::exception &) {
            // The conversation goes on without this answer.
        }
    });
    const auto message = shop.db.one(QStringLiteral("SELECT * FROM chat_messages WHERE id = ?"), {id});
    return Response::json({{"data", messageJson(*message)}}, 201);
}

} // namespace

void addChatRoutes(Router &router, Shop &shop)
{
    router.add("GET", QStringLiteral("chat"), Access::Account, [&shop](Context &c) { return conversation(shop, c); });
    router.add("POST", QStringLiteral("chat"), Access::Account, [&shop](Context &c) { return send(shop, c); });
}

} // namespace demo

/*
 * Stateless rules that turn freshly read orders and chat messages into desktop alerts. A
 * SeenStatuses record has to go through orderAlerts() before seenAfter() replaces it, or the list
 * would be compared with itself and no change found. toJson() and seenFromJson() convert that
 * record for keeping, with accountKey() as its key.
 */
#include "providers/alert_rules.h"

#include "core/plural.h"
#include "router/routes.h"

#include <QCryptographicHash>

namespace shop::alerts {

namespace {
constexpr qsizetype kAlertBodyLimit = 200;
} // namespace

QString alertLine(const QString &text)
{
    const QString line = text.simplified();
    // The ellipsis counts towards the limit: 250 characters become 199 plus one, or fewer when the
    // cut leaves a trailing space to trim.
    return line.size() <= kAlertBodyLimit ? line : line.left(kAlertBodyLimit - 1).trimmed() + QChar(0x2026);
}

QList<DesktopAlert> orderAlerts(const std::optional<SeenStatuses> &seen, const QList<Order> &orders)
{
    QList<DesktopAlert> out;
    if (!seen)
        return out;
    for (const Order &order : orders) {
        const auto before = seen->constFind(order.id);
        // The cend() test must come first, as the next one dereferences the iterator.
        if (before == seen->cend() || *before == order.status.label || order.status.label.isEmpty())
            continue;
        // Labels are filled in last, or together in one arg() call, so a "%1" inside a label stays
        // plain text.
        out << DesktopAlert{QStringLiteral("Заказ №%1: %2").arg(order.id).arg(order.status.label),
                            QStringLiteral("Статус заказа изменился: «%1» → «%2».").arg(*before, order.status.label),
                            Routes::order(order.id)};
    }
    return out;
}

SeenStatuses seenAfter(const QList<Order> &orders)
{
    SeenStatuses out;
    for (const Order &order : orders)
        out.insert(order.id, order.status.label);
    return out;
}

Json toJson(const SeenStatuses &seen)
{
    Json out = Json::object();
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        out[std::to_string(it.key())] = it.value().toStdString();
    return out;
}

std::optional<SeenStatuses> seenFromJson(const Json &json)
{
    if (!json.is_object())
        return std::nullopt;
    SeenStatuses out;
    for (auto it = json.begin(); it != json.end(); ++it) {
        bool ok = false;
        const std::int64_t id = QString::fromStdString(it.key()).toLongLong(&ok);
        // A bad entry is skipped alone and the others are kept.
        if (ok && it.value().is_string())
            out.insert(id, QString::fromStdString(it.value().get<std::string>()));
    }
    return out;
}

std::optional<DesktopAlert> chatAlert(const QList<ChatMessage> &arrived, bool chatShown)
{
    if (chatShown)
        return std::nullopt;
    // These pointers refer into `arrived`, so they must not outlive this call.
    QList<const ChatMessage *> fromShop;
    for (const ChatMessage &message : arrived) {
        if (!message.mine)
            fromShop << &message;
    }
    if (fromShop.isEmpty())
        return std::nullopt;
    const ChatMessage &last = *fromShop.constLast();
    const qsizetype n = fromShop.size();
    const QString summary = n == 1 ? QStringLiteral("Новое сообщение от магазина")
                                   : plural(n, QStringLiteral("новое сообщение"), QStringLiteral("новых сообщения"),
                                            QStringLiteral("новых сообщений"))
                                         + QStringLiteral(" от магазина");
    const QString author = last.authorName.value_or(QString()).simplified();
    const QString text = alertLine(last.body);
    return DesktopAlert{summary, author.isEmpty() ? text : author + QStringLiteral(": ") + text, Routes::chat()};
}

QString notificationBody(const QString &text, bool serverReadsMarkup)
{
    // Escaping lengthens the text ("<" becomes "&lt;"), so shorten with alertLine() first; a later
    // cut could split an entity.
    return serverReadsMarkup ? text.toHtmlEscaped() : text;
}

std::int64_t profileBadge(std::optional<std::int64_t> unseenHere, std::int64_t serverUnreadChats,
                          std::int64_t unreadNotifications)
{
    // A local count of 0 still overrides the server's: 0, 3 and 2 give 2. Each part is clamped
    // separately, so a negative one cannot reduce the other.
    return std::max<std::int64_t>(0, unseenHere.value_or(serverUnreadChats)) + std::max<std::int64_t>(0, unreadNotifications);
}

QString accountKey(const QString &email)
{
    // Case and outer spaces are removed before hashing, so either spelling of an e-mail finds the
    // same record.
    const QByteArray digest = QCryptographicHash::hash(email.trimmed().toLower().toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toHex().left(16));
}

} // namespace shop::alerts

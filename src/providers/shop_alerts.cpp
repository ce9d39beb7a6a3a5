/*
 * Turns session, chat and order events into desktop alerts and two unread counts. A timer, run
 * only for a signed-in shopper, calls checkOrders(), while session and chat signals meet in
 * setUnseen(), which recomputes both counts. A change of identity empties the unseen count, the
 * chat's first loaded state fills it, and arriving messages add to it.
 */
#include "providers/shop_alerts.h"

#include "core/local_store.h"
#include "data/orders_repository.h"
#include "providers/chat_notifier.h"
#include "providers/detached.h"
#include "providers/session_notifier.h"

namespace shop {

namespace {
// The first look after a sign-in comes soon, not a whole period later, but
// after the start-up's own requests.
constexpr int kFirstOrderLookMs = 15000;
} // namespace

ShopAlerts::ShopAlerts(SessionNotifier *session, ChatNotifier *chat, OrdersRepository &orders, const LocalStore &store,
                       int orderPollIntervalMs, bool followChat, QObject *parent)
    : QObject(parent), m_session(session), m_chat(chat), m_orders(orders), m_store(store), m_followChat(followChat)
{
    connect(&m_orderTimer, &QTimer::timeout, this, [this, orderPollIntervalMs] {
        // The first tick comes early, so the full period is set here: with 180000 ms the looks
        // fall after 15 s, then every 180 s.
        m_orderTimer.setInterval(orderPollIntervalMs);
        runDetached(checkOrders());
    });
    connect(session, &SessionNotifier::identityChanged, this, [this, orderPollIntervalMs] {
        followIdentity();
        if (m_session->signedIn() && orderPollIntervalMs > 0) {
            m_orderTimer.start(std::min(kFirstOrderLookMs, orderPollIntervalMs));
        } else {
            m_orderTimer.stop();
        }
    });
    // The count is passed back unchanged, because a new profile can carry other unread numbers.
    connect(session, &NotifierBase::stateChanged, this, [this] { setUnseen(m_unseen); });
    connect(chat, &LoaderBase::stateChanged, this, &ShopAlerts::onChatState);
    connect(chat, &ChatNotifier::arrived, this, &ShopAlerts::onArrived);
    connect(chat, &ChatNotifier::shownChanged, this, [this] {
        // Tests that a count exists, not that it is above zero: before the chat's first load it
        // stays empty for onChatState() to fill.
        if (m_chat->shown() && m_unseen)
            setUnseen(0);
    });
}

qint64 ShopAlerts::profileBadge() const { return m_badge; }

qint64 ShopAlerts::unreadChats() const { return m_unreadChats; }

void ShopAlerts::followIdentity()
{
    m_identity = m_session->identity();
    setUnseen(std::nullopt);
    if (m_followChat && m_session->signedIn())
        m_chat->ensureStarted();
}

void ShopAlerts::onChatState()
{
    // The chat's first load for this shopper: from here on reading it in
    // the background has marked it read on the server, so the count is ours.
    if (m_unseen || !m_session || !m_session->signedIn() || m_chat->isLoading() || !m_chat->hasValue())
        return;
    const Me *me = m_session->me();
    // With 3 unread in the profile the count starts at 3, and two later messages from the shop
    // make it 5.
    setUnseen(m_chat->shown() || !me ? 0 : me->unreadChats);
}

void ShopAlerts::onArrived(const QList<ChatMessage> &messages)
{
    const std::optional<DesktopAlert> alert = alerts::chatAlert(messages, m_chat->shown());
    if (!alert)
        return;
    const auto fromShop = std::count_if(messages.cbegin(), messages.cend(), [](const ChatMessage &m) { return !m.mine; });
    setUnseen(m_unseen.value_or(0) + fromShop);
    // The local variable hides the signal of the same name, hence this->.
    emit this->alert(*alert);
}

void ShopAlerts::setUnseen(std::optional<qint64> unseen)
{
    m_unseen = unseen;
    const Me *me = m_session ? m_session->me() : nullptr;
    const qint64 badge = me ? alerts::profileBadge(m_unseen, me->unreadChats, me->unreadNotifications) : 0;
    const qint64 chats = me ? alerts::profileBadge(m_unseen, me->unreadChats, 0) : 0;
    if (badge == m_badge && chats == m_unreadChats)
        return;
    m_badge = badge;
    m_unreadChats = chats;
    emit profileBadgeChanged();
}

QCoro::Task<> ShopAlerts::checkOrders()
{
    if (!m_session || !m_session->signedIn() || !m_session->me())
        co_return;
    // The object may be destroyed while the request is awaited, so self is tested before any
    // member is read again.
    QPointer<ShopAlerts> self(this);
    const quint64 identity = m_identity;
    const QString account = alerts::accountKey(m_session->me()->email);
    std::optional<Paginated<Order>> page;
    try {
        page = co_await m_orders.orders();
    } catch (const std::exception &) {
        co_return; // the next period tries again
    }
    // An answer to an earlier identity's request is dropped, so one shopper's orders are neither
    // stored nor announced for the next.
    if (!self || !m_session || identity != m_session->identity())
        co_return;
    const std::optional<Json> kept = m_store.seenOrderStatuses(account);
    const auto seen = kept ? alerts::seenFromJson(*kept) : std::nullopt;
    const QList<DesktopAlert> changed = alerts::orderAlerts(seen, page->items);
    // Stored before the alerts go out, so the next look compares with this page.
    m_store.setSeenOrderStatuses(account, alerts::toJson(alerts::seenAfter(page->items)));
    for (const DesktopAlert &alert : changed)
        emit this->alert(alert);
}

} // namespace shop

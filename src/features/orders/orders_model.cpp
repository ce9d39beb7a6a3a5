/*
 * Turns the shared order list into one flat run of heading and card rows, and into flags for which
 * form of the page to show. Changes of the list's loader and of the session both lead to update(),
 * which resets the rows and emits stateChanged; the flags are computed from the loader at each
 * read. Rows and flags depend on the session, so a signed-out visitor sees no orders even if the
 * loader still holds some.
 */
#include "features/orders/orders_model.h"

#include "core/money.h"
#include "core/palette.h"
#include "features/orders/orders_rules.h"
#include "providers/app_scope.h"

namespace shop {

OrdersModel::OrdersModel(QObject *parent) : OrdersModel(AppScope::current(), parent) {}

OrdersModel::OrdersModel(AppScope *scope, QObject *parent)
    : QObject(parent), m_scope(scope), m_rows(new RowListModel(this))
{
    // The row model already exists at this point, so without a scope QML binds to an empty list
    // and the flags all read false.
    if (!scope)
        return;
    connect(scope->orderAgain(), &OrderAgain::busyChanged, this, &OrdersModel::orderingAgainChanged);
    auto *orders = scope->orderLoaders().orders;
    connect(orders, &LoaderBase::stateChanged, this, &OrdersModel::update);
    connect(scope->session(), &NotifierBase::stateChanged, this, &OrdersModel::update);
    orders->ensureStarted();
    // A loader that already has its list may report no change on ensureStarted(), so the rows are
    // filled once by hand.
    update();
}

void OrdersModel::update()
{
    const QList<Order> *orders = shown();
    m_rows->setRows(orders && signedIn() ? rowsFor(*orders) : QList<QVariantMap>());
    emit stateChanged();
}

// The list to display, possibly the previous one during a reload, or null when none has arrived.
// It points into the loader's state, so use it at once and do not store it.
const QList<Order> *OrdersModel::shown() const
{
    if (!m_scope)
        return nullptr;
    const auto &value = m_scope->orderLoaders().orders->state().valueOrPrevious();
    return value ? &*value : nullptr;
}

bool OrdersModel::signedIn() const { return m_scope && m_scope->session()->signedIn(); }

bool OrdersModel::showsLoading() const
{
    // signedIn() is false without a scope, so testing it first also guards the dereference.
    return signedIn() && m_scope->orderLoaders().orders->showsLoading();
}

bool OrdersModel::showsError() const { return signedIn() && m_scope->orderLoaders().orders->showsError(); }
QString OrdersModel::errorText() const { return m_scope ? m_scope->orderLoaders().orders->errorText() : QString(); }

// Empty means that a list arrived with no orders in it. With no list at all both this and
// hasContent() are false.
bool OrdersModel::showsEmpty() const
{
    return signedIn() && !showsLoading() && !showsError() && shown() && shown()->isEmpty();
}

bool OrdersModel::hasContent() const
{
    return signedIn() && !showsLoading() && !showsError() && shown() && !shown()->isEmpty();
}

bool OrdersModel::busy() const { return signedIn() && m_scope->orderLoaders().orders->isLoading(); }

void OrdersModel::refresh()
{
    if (m_scope)
        m_scope->orderLoaders().orders->invalidate();
}

// Only the first orders::cardPhotos items give a picture, while the "more" text is worked out from
// the full item count. An item without a photo still takes its place, with an empty url and its
// emoji if it has one.
QVariantMap OrdersModel::cardRow(const Order &order)
{
    QVariantList photos;
    for (qsizetype i = 0; i < order.items.size() && i < orders::cardPhotos; ++i) {
        const OrderItem &item = order.items.at(i);
        photos.append(QVariantMap{{QStringLiteral("url"), item.photoUrl.value_or(QString())},
                                  {QStringLiteral("emoji"), item.emoji.value_or(QString())}});
    }
    const QString colorName = order.status.color.value_or(QString());
    return {
        {QStringLiteral("key"), QStringLiteral("order:%1").arg(order.id)},
        {QStringLiteral("kind"), QStringLiteral("order")},
        {QStringLiteral("id"), qint64(order.id)},
        {QStringLiteral("title"), QStringLiteral("Заказ №%1").arg(order.id)},
        {QStringLiteral("statusLabel"), order.status.label},
        {QStringLiteral("statusColor"), BrandTables::statusColor(colorName)},
        {QStringLiteral("statusTint"), BrandTables::statusTint(colorName)},
        {QStringLiteral("line"), orders::cardLine(order)},
        {QStringLiteral("photos"), photos},
        {QStringLiteral("more"), orders::moreItemsText(order.items.size())},
        {QStringLiteral("total"), Money::format(order.total)},
    };
}

// Flattens the two groups into one list, under way before finished. One current and two finished
// orders give five rows: heading, card, heading, card, card. A group without orders adds no
// heading, so an empty list gives no rows. Card keys start with "order:" and cannot clash with the
// heading keys.
QList<QVariantMap> OrdersModel::rowsFor(const QList<Order> &list)
{
    const orders::OrderGroups groups = orders::splitByStatus(list);
    QList<QVariantMap> rows;
    const auto section = [&rows](const QString &key, const QString &title, const QList<Order> &group) {
        if (group.isEmpty())
            return;
        rows.append({{QStringLiteral("key"), key}, {QStringLiteral("kind"), QStringLiteral("heading")},
                     {QStringLiteral("title"), title}});
        for (const Order &order : group)
            rows.append(cardRow(order));
    };
    section(QStringLiteral("heading:current"), QStringLiteral("Сейчас"), groups.current);
    section(QStringLiteral("heading:history"), QStringLiteral("История"), groups.history);
    return rows;
}

bool OrdersModel::orderingAgain() const { return m_scope && m_scope->orderAgain()->busy(); }

// QML passes the number as a double, so it is converted back to an integer before comparing. The
// matching order is copied, because the list may be reloaded while the task runs; a number not in
// the list is passed on as nullopt.
QCoro::QmlTask OrdersModel::orderAgain(double orderId)
{
    if (!m_scope)
        return []() -> QCoro::Task<> { co_return; }();
    std::optional<Order> listed;
    if (const QList<Order> *orders = shown()) {
        for (const Order &order : *orders) {
            if (order.id == std::int64_t(orderId))
                listed = order;
        }
    }
    return m_scope->orderAgain()->run(std::move(listed));
}

} // namespace shop

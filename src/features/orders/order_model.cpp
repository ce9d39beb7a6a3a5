/*
 * Turns one loaded order into the texts, colours and lists an order page binds to, and runs the
 * page's actions on it. Data comes from a per-order loader that is held only while someone is
 * signed in and an order number is set; each change of its state reaches update(), which rebuilds
 * the item rows and emits stateChanged. The getters keep no copies: they read the order through
 * shown() at call time and fall back to empty values without one. The coroutine actions go through
 * the application scope, and after each wait check that the model still exists before touching it.
 */
#include "features/orders/order_model.h"

#include "core/money.h"
#include "core/palette.h"
#include "data/orders_repository.h"
#include "features/orders/orders_rules.h"
#include "features/orders/receipt_print.h"
#include "features/orders/receipt_writer.h"
#include "providers/action_result.h"
#include "providers/app_scope.h"
#include "ui/controls/url_opener.h"

#include <QDir>

namespace shop {

namespace {

// Flattens an absent value to an empty string, so QML never meets an undefined field and callers
// need only one isEmpty() test.
QString text(const std::optional<QString> &value) { return value.value_or(QString()); }

// These words are the row's "review" value that QML compares against, so renaming one here means
// changing the page too. None leaves the switch and shares the final return, which also covers a
// value outside the enum.
QString reviewName(orders::ReviewState state)
{
    switch (state) {
    case orders::ReviewState::Open:
        return QStringLiteral("open");
    case orders::ReviewState::Sent:
        return QStringLiteral("sent");
    case orders::ReviewState::None:
        break;
    }
    return QStringLiteral("none");
}

QVariantMap amountLine(const QString &label, const QString &value, bool accent = false, bool strong = false)
{
    return {{QStringLiteral("label"), label},
            {QStringLiteral("value"), value},
            {QStringLiteral("accent"), accent},
            {QStringLiteral("strong"), strong}};
}

} // namespace

OrderModel::OrderModel(QObject *parent) : OrderModel(AppScope::current(), parent) {}

// The row model is created before the scope is checked because `items` is a CONSTANT property: QML
// reads it once and must find an object even when there is no scope. Without a scope the model
// stays inert, with no connections and every getter at its fallback.
OrderModel::OrderModel(AppScope *scope, QObject *parent) : QObject(parent), m_scope(scope), m_items(new RowListModel(this))
{
    if (!scope)
        return;
    connect(scope->orderAgain(), &OrderAgain::busyChanged, this, &OrderModel::orderingAgainChanged);
    // A guest's page asks for nothing: the order is an account's. The model
    // lets go of the loader as soon as the session ends, before the loaders
    // hear of it, so the order is not fetched again for nobody; it takes the
    // loader up once the new identity is known, after the loaders have taken
    // it in, so a sign-in fetches it once.
    SessionNotifier *session = scope->session();
    // Only the signed-out case is handled here. Acting on a sign-in as well would take up the
    // loader before the identity is known and defeat the order described above.
    connect(session, &NotifierBase::stateChanged, this, [this, session] {
        if (!session->signedIn())
            followSession();
    });
    connect(session, &SessionNotifier::identityChanged, this, &OrderModel::followSession);
}

// The old loader has to be dropped before followSession(), which compares only whether a loader is
// held, not which order it belongs to; without detach() the page would keep showing the previous
// order. Sent reviews are forgotten because they were noted for the previous order.
void OrderModel::setOrderId(qint64 id)
{
    if (id == m_orderId)
        return;
    m_orderId = id;
    detach();
    m_sentReviews.clear();
    followSession();
    emit orderIdChanged();
    // followSession() returns early for a guest or a negative number, so the rows of the previous
    // order are cleared here. When it did take a loader this is a harmless second rebuild.
    update();
}

bool OrderModel::signedIn() const { return m_scope && m_scope->session()->signedIn(); }

// Brings the held loader in line with the session and the order number; calling it again with
// nothing changed does nothing. The number starts at -1, so no loader is asked for until QML has
// set a real one.
void OrderModel::followSession()
{
    const bool wanted = signedIn() && m_orderId >= 0;
    if (wanted == bool(m_loader))
        return;
    if (wanted) {
        m_loader = m_scope->orderLoaders().order->get(m_orderId);
        // Connected before the start, so a state change made during ensureStarted() is not missed.
        connect(m_loader, &LoaderBase::stateChanged, this, &OrderModel::update);
        m_loader->ensureStarted();
    } else {
        detach();
    }
    update();
}

// Cuts every connection from the loader to this model before letting go of it, otherwise a late
// answer for an order no longer shown would still trigger update(). The loader itself is not
// deleted here.
void OrderModel::detach()
{
    if (m_loader)
        disconnect(m_loader, nullptr, this, nullptr);
    m_loader = nullptr;
}

Loader<Order> *OrderModel::loader() const { return m_loader; }

// The order to display, or null. During a reload or after a failed one it can be the previous
// value, so the page need not go blank. The pointer leads into the loader's state and is good only
// for immediate use: take copies of what is needed before a co_await.
const Order *OrderModel::shown() const
{
    if (!m_loader)
        return nullptr;
    const auto &value = m_loader->state().valueOrPrevious();
    return value ? &*value : nullptr;
}

// Rebuilds all item rows from the order and the locally noted reviews, then tells QML to read the
// other properties again. Without an order the rows become empty.
void OrderModel::update()
{
    QList<QVariantMap> rows;
    if (const Order *order = shown()) {
        for (qsizetype i = 0; i < order->items.size(); ++i) {
            const OrderItem &item = order->items.at(i);
            rows.append({
                {QStringLiteral("key"), QStringLiteral("%1:%2").arg(i).arg(item.productId.value_or(0))},
                {QStringLiteral("name"), item.name},
                {QStringLiteral("line"), orders::itemLine(item)},
                {QStringLiteral("sum"), Money::format(item.price * double(item.quantity))},
                {QStringLiteral("photoUrl"), text(item.photoUrl)},
                {QStringLiteral("emoji"), text(item.emoji)},
                {QStringLiteral("slug"), text(item.slug)},
                {QStringLiteral("productId"), qint64(item.productId.value_or(0))},
                {QStringLiteral("review"), reviewName(orders::reviewState(*order, item, m_sentReviews))},
            });
        }
    }
    m_items->setRows(rows);
    emit stateChanged();
}

// An unset number of -1 is shown as 0 rather than as a negative order number.
QString OrderModel::title() const { return QStringLiteral("Заказ №%1").arg(qMax<qint64>(m_orderId, 0)); }
// Signed in without a loader also counts as loading, which covers the moment before the order
// number arrives.
bool OrderModel::showsLoading() const { return signedIn() && (!m_loader || m_loader->showsLoading()); }
bool OrderModel::showsError() const { return m_loader && m_loader->showsError(); }
QString OrderModel::errorText() const { return m_loader ? m_loader->errorText() : QString(); }
// An order alone is not enough: a previous value may still be there while the loader reports its
// loading or error form, and those forms take precedence.
bool OrderModel::hasContent() const { return shown() && !showsLoading() && !showsError(); }
bool OrderModel::busy() const { return m_loader && m_loader->isLoading(); }

QString OrderModel::statusLabel() const { return shown() ? shown()->status.label : QString(); }

QColor OrderModel::statusColor() const
{
    return BrandTables::statusColor(shown() ? text(shown()->status.color) : QString());
}

QString OrderModel::createdLabel() const { return shown() ? text(shown()->createdLabel) : QString(); }

QVariantList OrderModel::steps() const
{
    QVariantList out;
    if (!shown())
        return out;
    for (const orders::StatusStep &step : orders::statusSteps(shown()->status)) {
        out.append(QVariantMap{{QStringLiteral("name"), step.name},
                               {QStringLiteral("reached"), step.reached},
                               {QStringLiteral("current"), step.current},
                               {QStringLiteral("barColor"), step.barColor},
                               {QStringLiteral("nameColor"), step.nameColor}});
    }
    return out;
}

bool OrderModel::showsPayment() const { return canPay() || canChange(); }
bool OrderModel::canPay() const { return shown() && shown()->canPay; }
bool OrderModel::canChange() const { return shown() && shown()->canChange; }
QString OrderModel::paymentLabel() const { return shown() ? shown()->paymentMethod.label : QString(); }
QString OrderModel::paymentStatusLabel() const { return shown() ? shown()->paymentStatus.label : QString(); }

QColor OrderModel::paymentStatusColor() const
{
    return BrandTables::statusColor(shown() ? text(shown()->paymentStatus.color) : QString());
}

QVariantList OrderModel::amounts() const
{
    QVariantList out;
    const Order *order = shown();
    if (!order)
        return out;
    for (const orders::AmountLine &line : orders::amountLines(*order))
        out.append(amountLine(line.label, line.value, line.accent, line.strong));
    return out;
}

QString OrderModel::deliveryLabel() const { return shown() ? shown()->deliveryMethod.label : QString(); }
QString OrderModel::deliveryAddress() const { return shown() ? text(shown()->deliveryAddress) : QString(); }
QString OrderModel::trackingLabel() const { return shown() ? orders::trackingLabel(*shown()) : QString(); }
QString OrderModel::trackingNumber() const { return shown() ? text(shown()->trackingNumber) : QString(); }
QString OrderModel::promoCode() const { return shown() ? text(shown()->appliedPromoCode) : QString(); }

QString OrderModel::contactName() const
{
    const QString name = shown() ? text(shown()->contactName) : QString();
    return name.isEmpty() ? QStringLiteral("—") : name;
}

QString OrderModel::contactPhone() const
{
    const QString phone = shown() ? text(shown()->contactPhone) : QString();
    return phone.isEmpty() ? QStringLiteral("—") : phone;
}

// Trimming makes notes of nothing but spaces read as empty.
QString OrderModel::notes() const { return shown() ? text(shown()->notes).trimmed() : QString(); }

QVariantList OrderModel::events() const
{
    QVariantList out;
    if (!shown())
        return out;
    for (const OrderEvent &event : orders::eventsNewestFirst(shown()->events)) {
        const QString status = text(event.status);
        out.append(QVariantMap{{QStringLiteral("status"), status.isEmpty() ? QStringLiteral("—") : status},
                               {QStringLiteral("comment"), text(event.comment)},
                               {QStringLiteral("when"), event.at ? orders::_when(*event.at) : QString()}});
    }
    return out;
}

QString OrderModel::webUrl() const { return shown() ? text(shown()->webUrl) : QString(); }

// Marks the order as stale so that the loader fetches it again. A guest holds no loader, so
// nothing happens.
void OrderModel::refresh()
{
    if (m_loader)
        m_loader->invalidate();
}

void OrderModel::setPaying(bool paying)
{
    if (paying == m_paying)
        return;
    m_paying = paying;
    emit payingChanged();
}

bool OrderModel::openExternally(const QString &address) const
{
    if (!m_scope)
        return false;
    // The shop this client talks to is the site whose own pages may be
    // opened; any other address must be https.
    const UrlOpener opener(QUrl(orders::siteOf(m_scope->config().apiUrl)));
    return opener.open(address);
}

bool OrderModel::openWebPage() const { return !webUrl().isEmpty() && openExternally(webUrl()); }

QCoro::QmlTask OrderModel::pay() { return qmlAction(payNow()); }

// Only one payment request runs at a time: m_paying is set before the wait, and a second call
// meanwhile returns at once. The id is copied first because the order pointer may not outlive the
// wait, and `self` tells whether the page was closed during it.
QCoro::Task<> OrderModel::payNow()
{
    const Order *order = shown();
    if (!m_scope || !order || m_paying)
        co_return;
    const std::int64_t id = order->id;
    QPointer<OrderModel> self(this);
    setPaying(true);
    std::optional<QString> address;
    try {
        address = co_await m_scope->orderWrites()->pay(id);
    } catch (...) {
        if (self)
            setPaying(false);
        throw;
    }
    if (!self)
        co_return;
    // An answer without an address opens nothing and ends without an error.
    if (address)
        openExternally(*address);
    setPaying(false);
}

QCoro::QmlTask OrderModel::loadPaymentMethods() { return qmlAction(fetchPaymentMethods()); }

// The list is replaced only after a successful answer; a throw leaves the earlier one in place.
QCoro::Task<> OrderModel::fetchPaymentMethods()
{
    if (!m_scope)
        co_return;
    QPointer<OrderModel> self(this);
    const CheckoutOptions options = co_await m_scope->ordersRepository().checkoutOptions();
    if (!self)
        co_return;
    // Read after the wait, so the selected mark follows the order as it stands now. An order
    // without a method code marks none, even if an offered method had an empty code.
    const QString current = shown() ? text(shown()->paymentMethod.value) : QString();
    QVariantList methods;
    for (const CheckoutMethod &method : options.paymentMethods) {
        const QString icon = text(method.icon);
        methods.append(QVariantMap{{QStringLiteral("code"), method.code},
                                   {QStringLiteral("title"), method.title},
                                   {QStringLiteral("subtitle"), text(method.description)},
                                   {QStringLiteral("leading"), icon.isEmpty() ? QStringLiteral("💳") : icon},
                                   {QStringLiteral("selected"), !current.isEmpty() && method.code == current}});
    }
    m_paymentMethods = methods;
    emit paymentMethodsChanged();
}

QCoro::QmlTask OrderModel::choosePayment(const QString &code) { return qmlAction(switchTo(code)); }

// `code` is taken by value because the coroutine can still need it after the caller's string is
// gone.
QCoro::Task<> OrderModel::switchTo(QString code)
{
    const Order *order = shown();
    if (!m_scope || !order || code.isEmpty() || code == text(order->paymentMethod.value))
        co_return;
    const std::int64_t id = order->id;
    QPointer<OrderModel> self(this);
    QPointer<AppScope> scope = m_scope;
    // The order and the list are reloaded by the write itself.
    co_await scope->orderWrites()->switchPayment(id, code);
    if (self)
        emit paymentSwitched();
}

// The local note and update() come first for an immediate change on the page; the reload then
// brings the shop's own answer.
void OrderModel::reviewSent(qint64 productId)
{
    m_sentReviews.insert(productId);
    update();
    refresh();
}

bool OrderModel::orderingAgain() const { return m_scope && m_scope->orderAgain()->busy(); }

QCoro::QmlTask OrderModel::orderAgain()
{
    const Order *order = shown();
    // QML still gets a task it can await, one that finishes at once. The lambda captures nothing,
    // so its end before the task's does no harm.
    if (!m_scope)
        return []() -> QCoro::Task<> { co_return; }();
    // The order is handed over as a copy, since a reload may replace the loader's value while the
    // task runs. An order not yet loaded is passed as nullopt.
    return m_scope->orderAgain()->run(order ? std::optional(*order) : std::nullopt);
}

ActionResult OrderModel::saveReceipt() const { return saveReceiptIn(receipt::saveFolder()); }

// The checks on `order` short-circuit, so without an order no file is attempted and the empty path
// is never used. Success names the written file, failure names the folder.
ActionResult OrderModel::saveReceiptIn(const QString &folder) const
{
    ActionResult result;
    const Order *order = shown();
    const QString path = order ? receipt::freePath(folder, order->id) : QString();
    result.ok = order && receipt::savePdf(*order, path);
    result.message = !order      ? QStringLiteral("Заказ ещё не загружен")
                     : result.ok ? QStringLiteral("Чек сохранён: %1").arg(QDir::toNativeSeparators(path))
                                 : QStringLiteral("Не удалось сохранить чек в папку %1").arg(QDir::toNativeSeparators(folder));
    return result;
}

QString OrderModel::printReceipt() const
{
    const Order *order = shown();
    if (!order)
        return QStringLiteral("Заказ ещё не загружен");
    return receipt::openPrintDialog(*order) ? QString() : QStringLiteral("Печать из этого окна недоступна");
}

} // namespace shop

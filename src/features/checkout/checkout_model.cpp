#include "features/checkout/checkout_model.h"

#include "core/money.h"
#include "data/orders_repository.h"
#include "features/checkout/pickup_sheet_model.h"
#include "providers/action_result.h"
#include "providers/app_scope.h"
#include "providers/detached.h"
#include "router/routes.h"

namespace shop {

CheckoutModel::CheckoutModel(QObject *parent) : CheckoutModel(AppScope::current(), parent) {}

CheckoutModel::CheckoutModel(AppScope *scope, QObject *parent) : QObject(parent), m_scope(scope)
{
    if (!scope)
        return;
    SessionNotifier *session = scope->session();
    // A sign-out is seen here before the loader reacts to the new identity,
    // so that it is no longer watched then and asks nothing without a token.
    connect(session, &NotifierBase::stateChanged, this, [this] {
        if (!signedIn())
            onIdentity();
        else
            emit optionsChanged();
    });
    // A sign-in is acted on after the loader's own reaction to it, which
    // then has nothing to restart: one request for the new shopper.
    connect(session, &SessionNotifier::identityChanged, this, &CheckoutModel::onIdentity);
    // The confirm button says so while the shop does not answer.
    connect(scope->connectivity(), &Connectivity::offlineChanged, this, &CheckoutModel::formChanged);
    onIdentity();
}

bool CheckoutModel::signedIn() const { return m_scope && m_scope->session()->signedIn(); }

// A signed-in shopper: watch the options (the first visit loads them; a later
// one finds them kept, or fetches them again when the cart or the shopper
// changed since). A guest, or a sign-out under the open page: stop watching
// and forget the form of the shopper who left. Also keeps the loading form
// while the session is restored and the prompt for a guest up to date.
void CheckoutModel::onIdentity()
{
    if (!m_scope)
        return;
    auto *loader = m_scope->orderLoaders().checkoutOptions;
    if (signedIn() && !m_optionsWatch) {
        m_optionsWatch = connect(loader, &LoaderBase::stateChanged, this, &CheckoutModel::onOptions);
        loader->ensureStarted();
    } else if (!signedIn() && m_optionsWatch) {
        disconnect(m_optionsWatch);
        m_optionsWatch = {};
        forgetShopper();
    }
    onOptions();
}

void CheckoutModel::forgetShopper()
{
    m_initialised = false;
    m_form = {};
    m_deliveryCost.reset();
    m_quote = checkout::Quote::Unknown;
    m_seenOptions = 0;
    ++m_quoteGeneration; // a quote under way belongs to the shopper who left
    m_errors.clear();
    for (QString *text : {&m_city, &m_street, &m_house, &m_apartment, &m_entrance, &m_floor, &m_intercomCode,
                          &m_courierComment, &m_recipientName, &m_recipientPhone, &m_promoCode, &m_notes})
        text->clear();
    emit textsChanged();
}

const CheckoutOptions *CheckoutModel::options() const
{
    if (!signedIn())
        return nullptr;
    const auto &value = m_scope->orderLoaders().checkoutOptions->state().valueOrPrevious();
    return value ? &*value : nullptr;
}

void CheckoutModel::onOptions()
{
    if (const CheckoutOptions *current = options(); current && hasContent()) {
        if (!m_initialised)
            init(*current);
        else if (optionsCurrent() && m_scope->orderLoaders().checkoutOptions->generation() != m_seenOptions)
            reconcile(*current);
    }
    emit optionsChanged();
    emit formChanged();
}

bool CheckoutModel::optionsCurrent() const
{
    if (!hasContent())
        return false;
    const auto *loader = m_scope->orderLoaders().checkoutOptions;
    return !loader->isLoading() && !loader->isStale() && !loader->hasError();
}

void CheckoutModel::reconcile(const CheckoutOptions &o)
{
    m_seenOptions = m_scope->orderLoaders().checkoutOptions->generation();
    const auto offered = [](const QList<CheckoutMethod> &methods, const std::optional<QString> &code) {
        return code && std::any_of(methods.cbegin(), methods.cend(),
                                   [&code](const CheckoutMethod &m) { return m.code == *code; });
    };
    if (!offered(o.deliveryMethods, m_form.deliveryMethod))
        m_form.deliveryMethod = o.deliveryMethods.isEmpty() ? std::nullopt : std::optional(o.deliveryMethods.first().code);
    if (!offered(o.paymentMethods, m_form.paymentMethod))
        m_form.paymentMethod = o.paymentMethods.isEmpty() ? std::nullopt : std::optional(o.paymentMethods.first().code);
    const auto saved = [](const auto &list, const std::optional<std::int64_t> &id) {
        return id && std::any_of(list.cbegin(), list.cend(), [&id](const auto &entry) { return entry.id == *id; });
    };
    if (!saved(o.addresses, m_form.addressId)) {
        m_form.addressId = checkout::preselectedId(o.addresses);
        m_form.newAddress = m_form.newAddress || o.addresses.isEmpty();
    }
    if (!saved(o.recipients, m_form.recipientId)) {
        m_form.recipientId = checkout::preselectedId(o.recipients);
        m_form.newRecipient = m_form.newRecipient || o.recipients.isEmpty();
    }
    // The price may depend on the goods (a free delivery threshold): what
    // was quoted for the old cart is not shown for the new one.
    m_deliveryCost.reset();
    m_quote = checkout::Quote::Unknown;
    startQuote();
}

checkout::ConfirmState CheckoutModel::confirmState() const
{
    checkout::ConfirmState state;
    state.optionsCurrent = optionsCurrent();
    if (const CheckoutOptions *o = options()) {
        state.cartEmpty = o->cart.items.isEmpty();
        state.hasUnavailable = std::any_of(o->cart.items.cbegin(), o->cart.items.cend(), checkout::itemUnavailable);
    }
    state.hasDeliveryMethod = m_form.deliveryMethod.has_value();
    state.quote = m_quote;
    state.placementUnknown = m_placementUnknown;
    state.offline = m_scope && m_scope->connectivity()->isOffline();
    return state;
}

// Preselects the first methods and the default (else the first) saved address
// and recipient, and fills the recipient from the profile. Runs once per
// visit, so nothing the shopper chose or typed is ever overwritten by it.
void CheckoutModel::init(const CheckoutOptions &o)
{
    m_initialised = true;
    m_form.deliveryMethod = o.deliveryMethods.isEmpty() ? std::nullopt : std::optional(o.deliveryMethods.first().code);
    m_form.paymentMethod = o.paymentMethods.isEmpty() ? std::nullopt : std::optional(o.paymentMethods.first().code);
    m_form.addressId = checkout::preselectedId(o.addresses);
    m_form.newAddress = o.addresses.isEmpty();
    m_form.recipientId = checkout::preselectedId(o.recipients);
    m_form.newRecipient = o.recipients.isEmpty();
    const Me *me = m_scope ? m_scope->session()->me() : nullptr;
    m_recipientName = me ? me->name : QString();
    m_recipientPhone = me ? me->phone.value_or(QString()) : QString();
    m_city = o.pickupDefaultCity.value_or(QString());
    m_seenOptions = m_scope->orderLoaders().checkoutOptions->generation();
    emit textsChanged();
    startQuote();
}

bool CheckoutModel::showsSignIn() const
{
    return m_scope && m_scope->session()->phase() == SessionNotifier::Guest;
}
bool CheckoutModel::showsLoading() const
{
    if (!m_scope || m_scope->session()->phase() == SessionNotifier::Loading)
        return true;
    return signedIn() && m_scope->orderLoaders().checkoutOptions->showsLoading();
}
bool CheckoutModel::showsError() const { return signedIn() && m_scope->orderLoaders().checkoutOptions->showsError(); }
QString CheckoutModel::errorText() const
{
    return m_scope ? m_scope->orderLoaders().checkoutOptions->errorText() : QString();
}
bool CheckoutModel::hasContent() const { return options() && !showsLoading() && !showsError(); }
bool CheckoutModel::cartEmpty() const { return hasContent() && options()->cart.items.isEmpty(); }

QVariantList CheckoutModel::deliveryMethods() const
{
    QVariantList out;
    if (const CheckoutOptions *o = options()) {
        for (const CheckoutMethod &m : o->deliveryMethods) {
            out << QVariantMap{{QStringLiteral("code"), m.code},
                               {QStringLiteral("title"), m.title},
                               {QStringLiteral("subtitle"), m.description.value_or(QString())},
                               {QStringLiteral("icon"), m.code == QLatin1String("courier") ? QStringLiteral("truck")
                                                                                          : QStringLiteral("pin")},
                               {QStringLiteral("price"), checkout::deliveryPriceText(m)}};
        }
    }
    return out;
}

QVariantList CheckoutModel::paymentMethods() const
{
    QVariantList out;
    if (const CheckoutOptions *o = options()) {
        for (const CheckoutMethod &m : o->paymentMethods) {
            const QString emoji = m.icon && !m.icon->isEmpty() ? *m.icon : QStringLiteral("💳");
            out << QVariantMap{{QStringLiteral("code"), m.code},
                               {QStringLiteral("title"), m.title},
                               {QStringLiteral("subtitle"), m.description.value_or(QString())},
                               {QStringLiteral("emoji"), emoji}};
        }
    }
    return out;
}

QVariantList CheckoutModel::addresses() const
{
    QVariantList out;
    if (const CheckoutOptions *o = options()) {
        for (const Address &a : o->addresses) {
            const bool labelled = a.label && !a.label->isEmpty();
            out << QVariantMap{{QStringLiteral("id"), qint64(a.id)},
                               {QStringLiteral("title"), labelled ? *a.label : a.formatted},
                               {QStringLiteral("subtitle"), labelled ? a.formatted : QString()}};
        }
    }
    return out;
}

QVariantList CheckoutModel::recipients() const
{
    QVariantList out;
    if (const CheckoutOptions *o = options()) {
        for (const Recipient &r : o->recipients) {
            out << QVariantMap{{QStringLiteral("id"), qint64(r.id)},
                               {QStringLiteral("title"), r.name},
                               {QStringLiteral("subtitle"), r.phone}};
        }
    }
    return out;
}

QVariantList CheckoutModel::summaryItems() const
{
    QVariantList out;
    if (const CheckoutOptions *o = options()) {
        for (const CartItem &item : o->cart.items) {
            out << QVariantMap{{QStringLiteral("text"), checkout::itemLineText(item)},
                               {QStringLiteral("amount"),
                                Money::format(checkout::kopecks(item.price * double(item.quantity)))},
                               {QStringLiteral("unavailable"), checkout::itemUnavailable(item)}};
        }
    }
    return out;
}

int CheckoutModel::bonusMax() const
{
    const CheckoutOptions *o = options();
    return o ? int(std::clamp<std::int64_t>(o->bonusMax, 0, std::numeric_limits<int>::max())) : 0;
}

int CheckoutModel::bonusBalance() const
{
    const CheckoutOptions *o = options();
    return o ? int(std::clamp<std::int64_t>(o->bonusBalance, 0, std::numeric_limits<int>::max())) : 0;
}

QVariant CheckoutModel::addressId() const
{
    return m_form.addressId ? QVariant(qint64(*m_form.addressId)) : QVariant::fromValue(nullptr);
}

QVariant CheckoutModel::recipientId() const
{
    return m_form.recipientId ? QVariant(qint64(*m_form.recipientId)) : QVariant::fromValue(nullptr);
}

QVariantMap CheckoutModel::pickupCard() const
{
    if (!m_form.pickupPoint)
        return {};
    const PickupPoint &p = *m_form.pickupPoint;
    return {{QStringLiteral("title"), p.name},
            {QStringLiteral("subtitle"), checkout::pickupPointSubtitle(p)},
            {QStringLiteral("icon"), p.postamat ? QStringLiteral("cube") : QStringLiteral("pin")}};
}

double CheckoutModel::goods() const
{
    const CheckoutOptions *o = options();
    return o ? checkout::kopecks(o->cart.total) : 0.0;
}

double CheckoutModel::payable() const
{
    return checkout::payable(goods(), discount(), m_form.bonusSpend, m_deliveryCost);
}

QString CheckoutModel::goodsText() const { return Money::format(goods()); }
QString CheckoutModel::discountText() const
{
    return QStringLiteral("−") + Money::format(checkout::kopecks(discount()));
}
QString CheckoutModel::bonusText() const
{
    return QStringLiteral("−") + Money::format(double(m_form.bonusSpend));
}
QString CheckoutModel::payableText() const { return Money::format(payable()); }

checkout::CheckoutForm CheckoutModel::form() const
{
    checkout::CheckoutForm form = m_form;
    form.notes = m_notes;
    form.address = {m_city, m_street, m_house, m_apartment, m_entrance, m_floor, m_intercomCode, m_courierComment};
    form.recipientName = m_recipientName;
    form.recipientPhone = m_recipientPhone;
    return form;
}

void CheckoutModel::setText(QString &field, const QString &text)
{
    if (field == text)
        return;
    field = text;
    emit textsChanged();
}

void CheckoutModel::chooseDelivery(const QString &code)
{
    if (m_form.deliveryMethod == code)
        return;
    m_form.deliveryMethod = code;
    m_deliveryCost.reset();
    m_quote = checkout::Quote::Unknown;
    emit formChanged();
    startQuote();
}

void CheckoutModel::choosePayment(const QString &code)
{
    if (m_form.paymentMethod == code)
        return;
    m_form.paymentMethod = code;
    emit formChanged();
}

void CheckoutModel::chooseAddress(qint64 id)
{
    m_form.newAddress = false;
    m_form.addressId = id;
    emit formChanged();
}

void CheckoutModel::chooseNewAddress()
{
    m_form.newAddress = true;
    emit formChanged();
}

void CheckoutModel::chooseRecipient(qint64 id)
{
    m_form.newRecipient = false;
    m_form.recipientId = id;
    emit formChanged();
}

void CheckoutModel::chooseNewRecipient()
{
    m_form.newRecipient = true;
    emit formChanged();
}

void CheckoutModel::choosePickupPoint(const QVariant &point)
{
    if (point.canConvert<PickupPoint>())
        choosePickupPoint(point.value<PickupPoint>());
}

void CheckoutModel::choosePickupPoint(const PickupPoint &point)
{
    m_form.pickupPoint = point;
    emit formChanged();
    startQuote();
}

void CheckoutModel::setBonusFromSlider(double value)
{
    const std::int64_t points = checkout::bonusFromSlider(value, bonusMax());
    if (points == m_form.bonusSpend)
        return;
    m_form.bonusSpend = points;
    emit formChanged();
}

void CheckoutModel::preparePickupSheet(PickupSheetModel *sheet) const
{
    if (!sheet)
        return;
    const CheckoutOptions *o = options();
    const QString typed = m_city.trimmed();
    const QString city = !typed.isEmpty() ? typed : (o ? o->pickupDefaultCity.value_or(QString()) : QString());
    sheet->start(o ? o->pickupPoints : QList<PickupPoint>(), city, o ? o->pickupCities : QList<PickupCity>());
}

void CheckoutModel::retry()
{
    if (m_scope)
        m_scope->orderLoaders().checkoutOptions->invalidate();
}

void CheckoutModel::retryQuote()
{
    if (m_quote != checkout::Quote::Asking)
        startQuote();
}

void CheckoutModel::startQuote() { runDetached(refreshDeliveryCost()); }

// Each choice asks once; an answer for an earlier choice than the latest one
// is dropped, so the summary never shows the price of a method no longer
// chosen. A failed quote leaves the delivery unknown.
QCoro::Task<> CheckoutModel::refreshDeliveryCost()
{
    if (!m_scope || !m_form.deliveryMethod)
        co_return;
    const QString method = *m_form.deliveryMethod;
    std::optional<std::int64_t> pointId;
    if (method == QLatin1String("pickup") && m_form.pickupPoint)
        pointId = m_form.pickupPoint->id;
    const quint64 generation = ++m_quoteGeneration;
    m_quote = checkout::Quote::Asking;
    emit formChanged();
    QPointer<CheckoutModel> self(this);
    std::optional<double> cost;
    try {
        cost = co_await m_scope->ordersRepository().deliveryCost(method, pointId);
    } catch (const std::exception &) {
        // Not known: the summary says so, leaves delivery out of the total
        // and the order cannot be confirmed until a quote is in.
    }
    if (!self || generation != m_quoteGeneration)
        co_return;
    if (cost)
        m_deliveryCost = checkout::kopecks(*cost);
    m_quote = cost ? checkout::Quote::Known : checkout::Quote::Failed;
    emit formChanged();
}

QCoro::QmlTask CheckoutModel::applyPromo() { return applyPromoTask(); }

QCoro::Task<ActionResult> CheckoutModel::applyPromoTask()
{
    QPointer<CheckoutModel> self(this);
    return resultOf([](QPointer<CheckoutModel> self) -> QCoro::Task<> {
        if (!self)
            co_return;
        const QString code = self->m_promoCode.trimmed();
        if (code.isEmpty()) {
            self->m_form.promo.reset();
            emit self->formChanged();
            co_return;
        }
        AppScope *scope = self->m_scope;
        if (!scope)
            co_return;
        const PromoResult verdict = co_await scope->ordersRepository().promo(code);
        if (!self)
            co_return;
        self->m_form.promo = verdict;
        emit self->formChanged();
    }(self));
}

QCoro::QmlTask CheckoutModel::submit() { return submitTask(); }

QCoro::Task<ActionResult> CheckoutModel::submitTask()
{
    QPointer<CheckoutModel> self(this);
    // A press while the order is being placed (or after) sends nothing.
    if (m_submitting || !m_scope)
        return resultOf([]() -> QCoro::Task<> { co_return; }());
    // Nor does one while the page shows an order other than the one the
    // shop would place (a key press reaches here past the disabled button).
    if (const QString blocked = confirmHint(); !blocked.isEmpty())
        return [](QString reason) -> QCoro::Task<ActionResult> {
            co_return ActionResult::failure(ApiException(reason));
        }(blocked);
    m_submitting = true;
    m_errors.clear();
    emit formChanged();
    const Json payload = checkout::orderPayload(form());
    AppScope *scope = m_scope;
    return [](QPointer<CheckoutModel> self, QPointer<AppScope> scope, Json payload) -> QCoro::Task<ActionResult> {
        std::optional<PlacedOrder> placed;
        ActionResult failure;
        if (self) {
            // This page gives way to the order: it stops following the
            // options, so the order's effects mark them out of date for the
            // next checkout instead of loading them under a closing page.
            disconnect(self->m_optionsWatch);
            self->m_optionsWatch = {};
        }
        try {
            // What a placed order makes stale (the cart, the orders, the
            // saved lists, the profile) is the order writes' business.
            placed = co_await scope->orderWrites()->place(std::move(payload));
        } catch (const ApiException &e) {
            failure = ActionResult::failure(e);
            if (self && e.outcomeUnknown())
                self->m_placementUnknown = true;
        } catch (const std::exception &e) {
            failure = ActionResult::failure(ApiException(shop::errorText(e)));
        }
        if (!placed) {
            if (self) {
                self->m_errors = failure.fieldErrors;
                self->m_submitting = false;
                if (!self->m_optionsWatch && self->signedIn()) {
                    // Refused: the page stays and follows the options again.
                    self->onIdentity();
                }
                emit self->formChanged();
            }
            co_return failure;
        }
        if (!self)
            co_return ActionResult();
        // The busy button stays busy: this form has been sent and the page
        // is about to give way to the order.
        emit self->placed(Routes::order(placed->order.id, true), placed->paymentUrl.value_or(QString()));
        co_return ActionResult();
    }(self, scope, payload);
}

} // namespace shop

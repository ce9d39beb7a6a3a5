#include "providers/app_scope.h"

#include "core/api_client.h"
#include "core/local_store.h"
#include "core/token_storage.h"
#include "data/auth_repository.h"
#include "data/cart_repository.h"
#include "core/catalog_store.h"
#include "data/catalog_repository.h"
#include "data/orders_repository.h"
#include "providers/detached.h"
#include "providers/favorite_cards_loader.h"
#include "providers/local_cards_notifier.h"

#include <QJSEngine>
#include <QPointer>
#include <QQmlEngine>

namespace shop {

namespace {
QPointer<AppScope> &currentScope()
{
    static QPointer<AppScope> scope;
    return scope;
}

// The cheapest public question: the category tree (its answer refreshes the
// stored one, too).
QCoro::Task<> askShop(CatalogRepository &repository) { co_await repository.categories(); }
} // namespace

AppScope::AppScope(AppConfig config, QObject *parent) : QObject(parent), m_config(std::move(config))
{
    // Storage and the API first: everything else is made from them, and the
    // destructor takes them down last.
    m_localStore = m_config.settingsFile.isEmpty() ? std::make_unique<LocalStore>()
                                                   : std::make_unique<LocalStore>(m_config.settingsFile);
    m_tokens = std::make_unique<TokenStorage>(m_config.keychainService, m_localStore.get());
    const TokenStorage *tokens = m_tokens.get();
    // The token is read afresh before every request, so a sign-in or sign-out
    // takes effect on the next one.
    m_api = new ApiClient(QUrl(m_config.apiUrl), [tokens] { return tokens->read(); }, this);
    m_authRepository = std::make_unique<AuthRepository>(*m_api);
    m_catalogStore = std::make_unique<CatalogStore>(
        m_config.catalogStoreDir.isEmpty() ? CatalogStore::defaultFolder() : m_config.catalogStoreDir);
    m_catalogRepository = std::make_unique<CatalogRepository>(*m_api, m_catalogStore.get());
    m_cartRepository = std::make_unique<CartRepository>(*m_api);
    m_ordersRepository = std::make_unique<OrdersRepository>(*m_api);

    m_session = new SessionNotifier(*m_tokens, *m_authRepository, this);
    m_cart = new CartNotifier(*m_session, *m_cartRepository, *m_localStore, this);
    m_favorites = new FavoritesNotifier(*m_session, *m_cartRepository, *m_localStore, this);
    m_localCards = new LocalCardsNotifier(this);
    m_recent = new RecentNotifier(*m_localStore, this);
    m_searches = new SearchesNotifier(*m_localStore, this);

    m_catalog = makeCatalogLoaders(*m_catalogRepository, m_session, m_localCards, m_recent, this);
    m_account = makeAccountLoaders(*m_authRepository, m_session, this);
    m_orderLoaders = makeOrderLoaders(*m_ordersRepository, m_session, this);
    m_orderWrites = new OrderWrites(*m_ordersRepository, this);
    m_orderAgain = new OrderAgain(*m_catalogRepository, m_cart, this);
    m_compare = new CompareNotifier(*m_localStore, m_catalog.product, this);
    m_favoriteCards = makeFavoriteCardsLoader(*m_cartRepository, *m_catalogRepository, *m_localStore, m_session,
                                              m_favorites, m_localCards, this);
    m_chat = new ChatNotifier(m_session, *m_authRepository, m_config.chatPollIntervalMs, this);
    m_chat->setIdlePollInterval(m_config.chatIdlePollIntervalMs);
    m_alerts = new ShopAlerts(m_session, m_chat, *m_ordersRepository, *m_localStore, m_config.orderPollIntervalMs,
                              m_config.chatInBackground, this);
    m_favoriteWatch = new FavoriteWatch(m_session, m_favorites, m_localCards, m_favoriteCards, *m_catalogRepository,
                                        *m_localStore, m_config.favoriteRefreshIntervalMs, this);
    applyRetryPolicy();
    declareStaleness();
    watchConnectivity();
    connect(m_cart, &CartNotifier::notice, this, &AppScope::notice);
    connect(m_session, &SessionNotifier::sessionEnded, this, [this](const QString &message) { emit notice(message, true); });
    // A 401, or a blocked account, on any request ends the session.
    const QPointer<SessionNotifier> session(m_session);
    m_api->setOnExpired([session](const ApiException &refusal) {
        if (session)
            runDetached(session->handleExpired(refusal));
    });
}

AppScope::~AppScope()
{
    // The holders and loaders go before the repositories and stores they
    // use, and the API client last of all: the reverse of the order they
    // were made in.
    const QObjectList owned = children();
    for (auto it = owned.crbegin(); it != owned.crend(); ++it)
        delete *it;
}

// What each write and each change of the session makes stale: the one place
// that says so. (Catalogue and account loaders also follow who is served by
// themselves: see their factories.)
void AppScope::declareStaleness()
{
    // A sign-in hands the guest's cart and favourites over before the
    // session announces the new shopper; a sign-out also drops the orders,
    // addresses and recipients.
    m_session->setHandover({m_cart, m_favorites, m_orderLoaders.orders, m_account.addresses, m_account.recipients});

    // The checkout options hold a copy of the shop's cart and of the saved
    // addresses and recipients. A change of the cart reloads an open
    // checkout at once (it must show what will be ordered) and a closed one
    // at its next visit; a saved list's change, at the next visit.
    Loader<CheckoutOptions> *options = m_orderLoaders.checkoutOptions;
    connect(m_cart, &CartNotifier::serverCartChanged, options, [options](const ServerCart &cart) {
        // A copy that is already the shop's cart as it now is needs nothing
        // (the cart loaded after a restored session, say).
        const auto &copy = options->state().valueOrPrevious();
        if (copy && !options->isBusy() && !options->isStale() && sameCart(copy->cart, cart))
            return;
        options->supersede();
    });
    options->refetchOnNextVisitAfter(m_account.savedListsChanges, &SavedListsChanges::changed);

    // A placed order: the goods left the shop's cart (shown empty at once,
    // then loaded again before the order page opens); the order list, the
    // saved addresses and recipients (one may have been typed at the
    // checkout) and the next checkout are loaded afresh; the profile's bonus
    // balance changed.
    m_orderWrites->setAfterPlaced([this](const PlacedOrder &) -> QCoro::Task<> {
        QPointer<AppScope> self(this);
        m_cart->onSignedOut();
        co_await m_cart->refresh();
        if (!self)
            co_return;
        // (A fetch under way may have read the shop before the order.)
        for (LoaderBase *loader : std::initializer_list<LoaderBase *>{
                 m_orderLoaders.orders, m_account.addresses, m_account.recipients, m_orderLoaders.checkoutOptions})
            loader->supersede();
        runDetached(m_session->refresh());
    });
    // A switched payment method: that order and the list showing it.
    m_orderWrites->setAfterOrderChanged([this](std::int64_t orderId) {
        if (m_orderLoaders.order->contains(orderId))
            m_orderLoaders.order->get(orderId)->supersede();
        m_orderLoaders.orders->supersede();
    });
    // A review: the product's page shows it (and its rating) when next read.
    m_orderWrites->setAfterReview([this](const QString &slug) {
        if (m_catalog.product->contains(slug))
            m_catalog.product->get(slug)->supersede();
    });
}

// Offline and back: the loaders that can show the shop's absence, and the
// session whose start-up check found no shop.
void AppScope::watchConnectivity()
{
    CatalogRepository *repository = m_catalogRepository.get();
    m_connectivity = new Connectivity([repository] { return askShop(*repository); }, m_config.probeBackoff, this);
    for (LoaderBase *loader : std::initializer_list<LoaderBase *>{
             m_catalog.home, m_catalog.categories, m_account.addresses, m_account.recipients, m_account.notifications,
             m_orderLoaders.orders, m_orderLoaders.checkoutOptions, m_favoriteCards})
        m_connectivity->watch(loader);
    for (LoaderFamilyBase *family : std::initializer_list<LoaderFamilyBase *>{
             m_catalog.categoryPage, m_catalog.product, m_catalog.search, m_orderLoaders.order})
        m_connectivity->watch(family);
    m_connectivity->useSystemReachability();
    connect(m_session, &SessionNotifier::identityChanged, m_connectivity, [this] {
        if (m_session->restorePending())
            m_connectivity->reportUnreachable();
    });
    const QPointer<SessionNotifier> session(m_session);
    connect(m_connectivity, &Connectivity::back, m_session, [session] {
        if (session)
            runDetached(session->retryRestore());
    });
}

void AppScope::applyRetryPolicy()
{
    const RetryPolicy policy = m_config.retry;
    for (LoaderBase *loader : std::initializer_list<LoaderBase *>{
             m_catalog.home, m_catalog.categories, m_account.addresses, m_account.recipients, m_account.notifications,
             m_orderLoaders.orders, m_orderLoaders.checkoutOptions, m_favoriteCards, m_chat})
        loader->setRetryPolicy(policy);
    // These four hand out a loader per key, so the policy is set on the family and not on a single
    // loader.
    m_catalog.categoryPage->setRetryPolicy(policy);
    m_catalog.product->setRetryPolicy(policy);
    m_catalog.search->setRetryPolicy(policy);
    m_orderLoaders.order->setRetryPolicy(policy);
}

// Takes no ownership; null clears the current scope.
void AppScope::setCurrent(AppScope *scope) { currentScope() = scope; }

AppScope *AppScope::current() { return currentScope(); }

AppScope *AppScope::create(QQmlEngine *qmlEngine, QJSEngine *jsEngine)
{
    Q_UNUSED(qmlEngine);
    if (AppScope *scope = current()) {
        // The engine may not delete a scope that C++ made and still uses.
        QJSEngine::setObjectOwnership(scope, QJSEngine::CppOwnership);
        return scope;
    }
    // This scope is not registered as the current one, so current() stays null and another call
    // makes another scope.
    auto *scope = new AppScope(AppConfig());
    QJSEngine::setObjectOwnership(scope, QJSEngine::JavaScriptOwnership);
    Q_UNUSED(jsEngine);
    return scope;
}

} // namespace shop

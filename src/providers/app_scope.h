#pragma once
// The composition root: everything one run of the application shares, made
// when the run starts and kept until it ends. It owns the stores, the API
// client, the repositories, every state holder and every loader, and wires who
// watches whom. QML reaches it as the singleton `App`.
#include "providers/account_loaders.h"
#include "providers/app_config.h"
#include "providers/cart_notifier.h"
#include "providers/catalog_loaders.h"
#include "providers/chat_notifier.h"
#include "providers/compare_notifier.h"
#include "providers/connectivity.h"
#include "providers/favorite_watch.h"
#include "providers/favorites_notifier.h"
#include "providers/order_again.h"
#include "providers/order_loaders.h"
#include "providers/order_writes.h"
#include "providers/recent_notifier.h"
#include "providers/searches_notifier.h"
#include "providers/session_notifier.h"
#include "providers/shop_alerts.h"

#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>
#include <memory>

class QJSEngine;
class QQmlEngine;

namespace shop {

class ApiClient;
class AuthRepository;
class CartRepository;
class CatalogRepository;
class CatalogStore;
class LocalCardsNotifier;
class LocalStore;
class OrdersRepository;
class TokenStorage;

class AppScope : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(App)
    QML_SINGLETON
    Q_PROPERTY(shop::SessionNotifier *session READ session CONSTANT)
    Q_PROPERTY(shop::CartNotifier *cart READ cart CONSTANT)
    Q_PROPERTY(shop::FavoritesNotifier *favorites READ favorites CONSTANT)
    Q_PROPERTY(shop::RecentNotifier *recent READ recent CONSTANT)
    Q_PROPERTY(shop::SearchesNotifier *searches READ searches CONSTANT)
    Q_PROPERTY(shop::ChatNotifier *chat READ chat CONSTANT)
    Q_PROPERTY(shop::ShopAlerts *alerts READ alerts CONSTANT)
    Q_PROPERTY(shop::CompareNotifier *compare READ compare CONSTANT)
    Q_PROPERTY(shop::Connectivity *connectivity READ connectivity CONSTANT)
    Q_PROPERTY(shop::FavoriteWatch *favoriteWatch READ favoriteWatch CONSTANT)
    Q_PROPERTY(shop::OrderAgain *orderAgain READ orderAgain CONSTANT)
public:
    // Not default-constructible on purpose: this Qt makes a QML singleton with
    // its default constructor when there is one, and `App` must be the scope
    // that create() hands out.
    explicit AppScope(AppConfig config, QObject *parent = nullptr);
    ~AppScope() override;

    // The scope QML's `App` stands for; the application root sets it before
    // the QML engine loads anything.
    static void setCurrent(AppScope *scope);
    static AppScope *current();
    // The QML singleton: the current scope, owned by C++. Without one (a QML
    // test that set none) a scope with the default configuration is made and
    // left to the engine.
    static AppScope *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    const AppConfig &config() const { return m_config; }
    const LocalStore &localStore() const { return *m_localStore; }
    const TokenStorage &tokens() const { return *m_tokens; }
    ApiClient &api() const { return *m_api; }
    AuthRepository &authRepository() const { return *m_authRepository; }
    CatalogRepository &catalogRepository() const { return *m_catalogRepository; }
    CartRepository &cartRepository() const { return *m_cartRepository; }
    OrdersRepository &ordersRepository() const { return *m_ordersRepository; }

    SessionNotifier *session() const { return m_session; }
    CartNotifier *cart() const { return m_cart; }
    FavoritesNotifier *favorites() const { return m_favorites; }
    LocalCardsNotifier *localCards() const { return m_localCards; }
    RecentNotifier *recent() const { return m_recent; }
    SearchesNotifier *searches() const { return m_searches; }
    ChatNotifier *chat() const { return m_chat; }
    ShopAlerts *alerts() const { return m_alerts; }
    CompareNotifier *compare() const { return m_compare; }
    // Whether the shop answers, and the reloads when it does again.
    Connectivity *connectivity() const { return m_connectivity; }
    FavoriteWatch *favoriteWatch() const { return m_favoriteWatch; }
    // A past order's lines put into the cart again.
    OrderAgain *orderAgain() const { return m_orderAgain; }

    const CatalogLoaders &catalogLoaders() const { return m_catalog; }
    const AccountLoaders &accountLoaders() const { return m_account; }
    const OrderLoaders &orderLoaders() const { return m_orderLoaders; }
    Loader<QList<ProductCard>> *favoriteCards() const { return m_favoriteCards; }
    // The writes about orders; what they make stale is declared here.
    OrderWrites *orderWrites() const { return m_orderWrites; }


signals:
    // A word for the shopper from a state holder that no screen asked (a
    // session the shop ended, a merge that failed or could not take every
    // unit): each window shows it as a toast; `error` for a failure.
    void notice(const QString &text, bool error);

private:
    void applyRetryPolicy();
    void declareStaleness();
    void watchConnectivity();

    AppConfig m_config;
    std::unique_ptr<LocalStore> m_localStore;
    std::unique_ptr<TokenStorage> m_tokens;
    std::unique_ptr<CatalogStore> m_catalogStore;
    ApiClient *m_api = nullptr;
    std::unique_ptr<AuthRepository> m_authRepository;
    std::unique_ptr<CatalogRepository> m_catalogRepository;
    std::unique_ptr<CartRepository> m_cartRepository;
    std::unique_ptr<OrdersRepository> m_ordersRepository;

    SessionNotifier *m_session = nullptr;
    CartNotifier *m_cart = nullptr;
    FavoritesNotifier *m_favorites = nullptr;
    LocalCardsNotifier *m_localCards = nullptr;
    RecentNotifier *m_recent = nullptr;
    SearchesNotifier *m_searches = nullptr;
    ChatNotifier *m_chat = nullptr;
    ShopAlerts *m_alerts = nullptr;
    CompareNotifier *m_compare = nullptr;
    Connectivity *m_connectivity = nullptr;
    FavoriteWatch *m_favoriteWatch = nullptr;
    OrderAgain *m_orderAgain = nullptr;
    CatalogLoaders m_catalog;
    AccountLoaders m_account;
    OrderLoaders m_orderLoaders;
    Loader<QList<ProductCard>> *m_favoriteCards = nullptr;
    OrderWrites *m_orderWrites = nullptr;
};

} // namespace shop

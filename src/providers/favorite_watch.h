#pragma once
// Follows the favourites' prices and stock for the tiles, the favourites page
// and the desktop. Every fresh card of a favourite (from the shop's list of a
// signed-in shopper's favourites, or any card the catalogue brought) is
// compared with what the shopper was last shown of it (see
// favorite_watch_rules.h), kept per guest or account in the preferences
// store. A lower price or a return to stock shows as a badge until the
// product's page is opened, and, while the program is in the background and
// the shopper has not turned it off, as one desktop alert opening the product.
//
// Every few minutes the favourites' cards are read afresh with one request:
// a signed-in shopper's whole list, or, for a guest (the shop has no list of
// a guest's favourites), the next favourite whose page is known, in turn.
// Nothing is read while there are no favourites.
#include "providers/favorite_watch_rules.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>
#include <functional>

namespace shop {

class CatalogRepository;
class FavoritesNotifier;
class LocalCardsNotifier;
class LocalStore;
class SessionNotifier;
template <class T>
class Loader;

class FavoriteWatch : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(FavoriteWatch)
    QML_UNCREATABLE("The favourites' watch belongs to the application scope.")
    // Product id (as text) → its badge, for the favourites with a change.
    Q_PROPERTY(QVariantMap badges READ badges NOTIFY changed)
    // The favourites page's line: what changed among the favourites.
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    // The settings switch: changes reach the desktop.
    Q_PROPERTY(bool alertsOn READ alertsOn WRITE setAlertsOn NOTIFY alertsOnChanged)
public:
    static constexpr int defaultRefreshIntervalMs = 4 * 60 * 1000;

    // `refreshIntervalMs` 0 reads nothing by itself.
    FavoriteWatch(SessionNotifier *session, FavoritesNotifier *favorites, LocalCardsNotifier *cards,
                  Loader<QList<ProductCard>> *favoriteCards, CatalogRepository &catalog, const LocalStore &store,
                  int refreshIntervalMs, QObject *parent = nullptr);

    QVariantMap badges() const { return m_badges; }
    QString summary() const { return m_summary; }
    QString badgeFor(std::int64_t productId) const;
    bool alertsOn() const { return m_alertsOn; }
    void setAlertsOn(bool on);

    // Whether the program is in the background now; the application root
    // asks its windows. Until it is set, it counts as in the background.
    void setInBackground(std::function<bool()> inBackground) { m_inBackground = std::move(inBackground); }

    // The shopper has seen the product as it is (its page opened): its
    // badge goes and nothing more is told of that change.
    Q_INVOKABLE void seen(qint64 productId);
    // Reads the favourites' cards afresh (one request; none without
    // favourites); a failure changes nothing.
    QCoro::Task<> refresh();

signals:
    void alert(const shop::DesktopAlert &alert);
    void changed();
    void alertsOnChanged();

private:
    void followIdentity();
    void onRemembered();
    void onFavoriteCards();
    void observe(const QList<ProductCard> &fresh);
    void keep(const watch::WatchedFavorites &next);
    void updateBadges();

    QPointer<SessionNotifier> m_session;
    QPointer<FavoritesNotifier> m_favorites;
    QPointer<LocalCardsNotifier> m_cards;
    QPointer<Loader<QList<ProductCard>>> m_favoriteCards;
    CatalogRepository &m_catalog;
    const LocalStore &m_store;
    std::function<bool()> m_inBackground = [] { return true; };
    QTimer m_timer;
    // Whose watch this is ("guest" or an account's key); empty while the
    // session is not known yet, when nothing is compared.
    QString m_key;
    watch::WatchedFavorites m_watched;
    // The remembered cards as last looked at: only the ones that changed
    // since are fresh.
    QHash<std::int64_t, ProductCard> m_lastRemembered;
    QVariantMap m_badges;
    QString m_summary;
    bool m_alertsOn = true;
    // The guest's favourite read at the next refresh, by its place in the set.
    qsizetype m_nextGuestRead = 0;
};

} // namespace shop

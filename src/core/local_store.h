#pragma once
// The guest's shopping data kept between runs in the preferences store: the
// cart, the favourite product ids, the recently viewed cards and the recent
// search queries. The store does not interpret the records it keeps.
#include "json.h"

#include <QCoroTask>
#include <QList>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

class QSettings;

namespace shop {

// Favourite product ids in the order they were added, each once.
using FavoriteIds = QList<std::int64_t>;

class LocalStore {
public:
    static constexpr qsizetype recentLimit = 20;
    static constexpr qsizetype searchesLimit = 8;
    static constexpr qsizetype compareLimit = 4;

    // The user's own preferences file (organisation and application "shop").
    LocalStore();
    // A preferences file at an explicit path, in the native format.
    explicit LocalStore(QString settingsFile);

    // Every operation completes at once; the asynchronous form lets callers
    // await them like any other storage.

    // The stored cart lines, in order; a missing or unreadable value reads as
    // no lines, and elements that are not objects are dropped.
    QCoro::Task<QList<Json>> readCart() const;
    QCoro::Task<> writeCart(QList<Json> lines) const;
    QCoro::Task<> clearCart() const;

    // The distinct ids that parse as integers; other entries are dropped.
    QCoro::Task<FavoriteIds> readFavorites() const;
    // Stored sorted ascending, each in decimal.
    QCoro::Task<> writeFavorites(FavoriteIds ids) const;

    // The page (slug) of each of a guest's favourites whose card was seen, so
    // that after a restart the favourites can be asked of the shop. Entries
    // that do not read as an id and a slug are dropped; at most
    // kFavoritePagesLimit are kept.
    static constexpr qsizetype kFavoritePagesLimit = 300;
    QCoro::Task<QHash<std::int64_t, QString>> readFavoritePages() const;
    QCoro::Task<> writeFavoritePages(QHash<std::int64_t, QString> pages) const;

    // Recently viewed product cards, newest first; read like the cart.
    QCoro::Task<QList<Json>> readRecent() const;
    // Keeps only the first `recentLimit` cards.
    QCoro::Task<> writeRecent(QList<Json> cards) const;

    // The products put side by side for comparison, in the order they were
    // added; read like the cart.
    QCoro::Task<QList<Json>> readCompare() const;
    // Keeps only the first `compareLimit` entries.
    QCoro::Task<> writeCompare(QList<Json> entries) const;

    // Recent search queries as they were written.
    QCoro::Task<QStringList> readSearches() const;
    // Keeps only the first `searchesLimit` queries, unchanged.
    QCoro::Task<> writeSearches(QStringList queries) const;

    // The e-mail of the last successful sign-in or registration on this
    // machine, offered by the sign-in form; empty when none. Never a password.
    QString lastEmail() const;
    void setLastEmail(const QString &email) const;

    // Set when the keychain refused to delete a dead sign-in token: the next
    // start deletes it before anything reads it. Holds no secret.
    bool tokenDeletePending() const;
    void setTokenDeletePending(bool pending) const;

    // What an account last saw of its orders' statuses, as the order watch
    // wrote it, kept under a key of the caller's making (not the e-mail);
    // none when nothing was kept or what was kept is not JSON.
    std::optional<Json> seenOrderStatuses(const QString &accountKey) const;
    void setSeenOrderStatuses(const QString &accountKey, const Json &statuses) const;

    // What the favourites' watch last showed a guest or an account of each
    // favourite's price and stock, kept like the seen statuses.
    std::optional<Json> watchedFavorites(const QString &accountKey) const;
    void setWatchedFavorites(const QString &accountKey, const Json &watched) const;

    // Whether the favourites' price and stock changes reach the desktop as
    // notifications; on unless the shopper turned them off.
    bool favoriteAlertsOn() const;
    void setFavoriteAlertsOn(bool on) const;

private:
    std::unique_ptr<QSettings> open() const;
    QList<Json> readObjects(const QString &key) const;
    void writeObjects(const QString &key, const QList<Json> &records) const;
    std::optional<Json> readJson(const QString &key) const;
    void writeJson(const QString &key, const Json &value) const;
    // A flag kept as present (true) or absent.
    void writeFlag(const QString &key, bool set) const;

    std::optional<QString> m_file;
};

} // namespace shop

#include "local_store.h"

#include <QLoggingCategory>
#include <QSettings>
#include <algorithm>
#include <vector>

namespace shop {

namespace {
Q_LOGGING_CATEGORY(lcStore, "shop.store")

const QString kCart = QStringLiteral("shop_cart");
const QString kFavorites = QStringLiteral("shop_favs");
const QString kFavoritePages = QStringLiteral("shop_fav_pages");
const QString kRecent = QStringLiteral("shop_recent");
const QString kCompare = QStringLiteral("shop_compare");
const QString kSearches = QStringLiteral("shop_searches");
const QString kLastEmail = QStringLiteral("shop_last_email");
const QString kTokenDeletePending = QStringLiteral("shop_token_delete_pending");
const QString kSeenOrders = QStringLiteral("shop_seen_orders/");
const QString kWatchedFavorites = QStringLiteral("shop_watched_favs/");
const QString kFavoriteAlertsOff = QStringLiteral("shop_favorite_alerts_off");

// The stored text of a value, or none when the value is missing or is not a
// text (a hand-edited file may hold anything).
std::optional<QString> storedText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return std::nullopt;
    }
}

// A stored list of texts; a single text counts as a list of one, anything else
// that is not a list as none.
QStringList storedTexts(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QStringList:
    case QMetaType::QString:
    case QMetaType::QVariantList:
        return value.toStringList();
    default:
        return {};
    }
}
} // namespace

LocalStore::LocalStore() = default;

LocalStore::LocalStore(QString settingsFile)
    : m_file(std::move(settingsFile))
{
}

std::unique_ptr<QSettings> LocalStore::open() const
{
    auto settings = m_file ? std::make_unique<QSettings>(*m_file, QSettings::NativeFormat)
                           : std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                         QStringLiteral("shop"), QStringLiteral("shop"));
    // Every write goes to a temporary file that replaces the old one whole,
    // so a crash mid-write leaves the previous file, never half of the new.
    settings->setAtomicSyncRequired(true);
    if (settings->status() == QSettings::FormatError)
        qCWarning(lcStore) << "the preferences file" << settings->fileName()
                           << "is damaged; what cannot be read in it counts as not stored";
    return settings;
}

QList<Json> LocalStore::readObjects(const QString &key) const
{
    QList<Json> out;
    const QVariant stored = open()->value(key);
    if (!stored.isValid())
        return out;
    const std::optional<QString> text = storedText(stored);
    const Json decoded = text ? Json::parse(text->toStdString(), nullptr, /*allow_exceptions=*/false) : Json();
    if (!decoded.is_array()) {
        // A damaged list reads as an empty one; the next write replaces it.
        qCWarning(lcStore) << "the stored list" << key << "is damaged and reads as empty";
        return out;
    }
    for (const Json &element : decoded) {
        if (element.is_object())
            out.push_back(element);
    }
    if (out.size() != qsizetype(decoded.size()))
        qCWarning(lcStore) << "the stored list" << key << "held" << decoded.size() - size_t(out.size())
                           << "entries that are not records; they are left out";
    return out;
}

void LocalStore::writeObjects(const QString &key, const QList<Json> &records) const
{
    Json array = Json::array();
    for (const Json &record : records)
        array.push_back(record);
    // Invalid UTF-8 inside a record is replaced rather than allowed to throw,
    // so a stray byte never costs the shopper the whole list.
    const std::string text = array.dump(-1, ' ', false, Json::error_handler_t::replace);
    auto settings = open();
    settings->setValue(key, QString::fromStdString(text));
    settings->sync();
}

QCoro::Task<QList<Json>> LocalStore::readCart() const { co_return readObjects(kCart); }

QCoro::Task<> LocalStore::writeCart(QList<Json> lines) const
{
    writeObjects(kCart, lines);
    co_return;
}

QCoro::Task<> LocalStore::clearCart() const
{
    auto settings = open();
    settings->remove(kCart);
    settings->sync();
    co_return;
}

QCoro::Task<FavoriteIds> LocalStore::readFavorites() const
{
    FavoriteIds ids;
    for (const QString &entry : storedTexts(open()->value(kFavorites))) {
        if (const auto id = parseIntText(entry); id && !ids.contains(*id))
            ids.append(*id);
    }
    co_return ids;
}

QCoro::Task<> LocalStore::writeFavorites(FavoriteIds ids) const
{
    // In the order they were added, so that the favourites page lists them
    // as the shopper chose them, after a restart too.
    QStringList texts;
    texts.reserve(ids.size());
    for (std::int64_t id : ids)
        texts << QString::number(id);
    auto settings = open();
    settings->setValue(kFavorites, texts);
    settings->sync();
    co_return;
}

// A stored list longer than what is ever written (an older build's, or an
// edited file) is read only as far as the limit.
QCoro::Task<QList<Json>> LocalStore::readRecent() const { co_return readObjects(kRecent).mid(0, recentLimit); }

QCoro::Task<> LocalStore::writeRecent(QList<Json> cards) const
{
    writeObjects(kRecent, cards.mid(0, recentLimit));
    co_return;
}

QCoro::Task<QList<Json>> LocalStore::readCompare() const { co_return readObjects(kCompare); }

QCoro::Task<> LocalStore::writeCompare(QList<Json> entries) const
{
    writeObjects(kCompare, entries.mid(0, compareLimit));
    co_return;
}

QCoro::Task<QHash<std::int64_t, QString>> LocalStore::readFavoritePages() const
{
    // "id slug" per entry; a slug is one path segment of the shop's own.
    QHash<std::int64_t, QString> pages;
    for (const QString &entry : storedTexts(open()->value(kFavoritePages))) {
        if (pages.size() >= kFavoritePagesLimit)
            break;
        const QString id = entry.section(u' ', 0, 0);
        const QString slug = entry.section(u' ', 1);
        const auto parsed = parseIntText(id);
        const bool plain = !slug.isEmpty() && slug.size() <= 200
            && std::all_of(slug.cbegin(), slug.cend(), [](QChar c) { return c.isLetterOrNumber() || c == u'-' || c == u'_'; });
        if (parsed && plain)
            pages.insert(*parsed, slug);
    }
    co_return pages;
}

QCoro::Task<> LocalStore::writeFavoritePages(QHash<std::int64_t, QString> pages) const
{
    QStringList texts;
    for (auto it = pages.cbegin(); it != pages.cend() && texts.size() < kFavoritePagesLimit; ++it)
        texts << QString::number(it.key()) + u' ' + it.value();
    texts.sort();
    auto settings = open();
    settings->setValue(kFavoritePages, texts);
    settings->sync();
    co_return;
}

QCoro::Task<QStringList> LocalStore::readSearches() const { co_return storedTexts(open()->value(kSearches)).mid(0, searchesLimit); }

QCoro::Task<> LocalStore::writeSearches(QStringList queries) const
{
    auto settings = open();
    settings->setValue(kSearches, queries.mid(0, searchesLimit));
    settings->sync();
    co_return;
}

QString LocalStore::lastEmail() const { return storedText(open()->value(kLastEmail)).value_or(QString()); }

void LocalStore::setLastEmail(const QString &email) const
{
    auto settings = open();
    if (email.isEmpty())
        settings->remove(kLastEmail);
    else
        settings->setValue(kLastEmail, email);
    settings->sync();
}

bool LocalStore::tokenDeletePending() const { return open()->value(kTokenDeletePending).toBool(); }

void LocalStore::setTokenDeletePending(bool pending) const { writeFlag(kTokenDeletePending, pending); }

void LocalStore::writeFlag(const QString &key, bool set) const
{
    auto settings = open();
    if (set)
        settings->setValue(key, true);
    else
        settings->remove(key);
    settings->sync();
}

std::optional<Json> LocalStore::readJson(const QString &key) const
{
    const std::optional<QString> text = storedText(open()->value(key));
    if (!text)
        return std::nullopt;
    Json decoded = Json::parse(text->toStdString(), nullptr, /*allow_exceptions=*/false);
    if (decoded.is_discarded())
        return std::nullopt;
    return decoded;
}

void LocalStore::writeJson(const QString &key, const Json &value) const
{
    auto settings = open();
    settings->setValue(key, QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace)));
    settings->sync();
}

std::optional<Json> LocalStore::seenOrderStatuses(const QString &accountKey) const { return readJson(kSeenOrders + accountKey); }

void LocalStore::setSeenOrderStatuses(const QString &accountKey, const Json &statuses) const
{
    writeJson(kSeenOrders + accountKey, statuses);
}

std::optional<Json> LocalStore::watchedFavorites(const QString &accountKey) const
{
    return readJson(kWatchedFavorites + accountKey);
}

void LocalStore::setWatchedFavorites(const QString &accountKey, const Json &watched) const
{
    writeJson(kWatchedFavorites + accountKey, watched);
}

bool LocalStore::favoriteAlertsOn() const { return !open()->value(kFavoriteAlertsOff).toBool(); }

void LocalStore::setFavoriteAlertsOn(bool on) const { writeFlag(kFavoriteAlertsOff, !on); }

} // namespace shop

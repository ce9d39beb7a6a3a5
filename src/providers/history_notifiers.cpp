/*
 * Moves the two histories between memory and the local store: product cards travel as JSON, search
 * texts unchanged. The base class decides when the read and write overrides run.
 */
#include "core/local_store.h"
#include "providers/recent_notifier.h"
#include "providers/searches_notifier.h"

namespace shop {

RecentNotifier::RecentNotifier(const LocalStore &store, QObject *parent)
    : HistoryNotifier<ProductCard>(maxCards, parent), m_store(store)
{
}

QCoro::Task<QList<ProductCard>> RecentNotifier::readStored() const
{
    const QList<Json> stored = co_await m_store.readRecent();
    QList<ProductCard> cards;
    cards.reserve(stored.size());
    // If one conversion throws, the exception reaches load() in the base class, which then treats
    // the whole stored history as empty.
    for (const Json &card : stored)
        cards.append(ProductCard::fromJson(card));
    co_return cards;
}

void RecentNotifier::writeStored(const QList<ProductCard> &cards) const
{
    QList<Json> stored;
    stored.reserve(cards.size());
    for (const ProductCard &card : cards)
        stored.append(card.toJson());
    runDetached(m_store.writeRecent(std::move(stored)));
}

SearchesNotifier::SearchesNotifier(const LocalStore &store, QObject *parent)
    : HistoryNotifier<QString>(maxTexts, parent), m_store(store)
{
}

void SearchesNotifier::remember(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Size counts UTF-16 units after trimming: " a " gives 1 and is dropped, " TV " gives 2 and
    // then replaces an older "tv".
    if (trimmed.size() <= 1)
        return;
    rememberEntry(trimmed);
}

QCoro::Task<QList<QString>> SearchesNotifier::readStored() const
{
    co_return co_await m_store.readSearches();
}

void SearchesNotifier::writeStored(const QList<QString> &texts) const
{
    runDetached(m_store.writeSearches(texts));
}

} // namespace shop

#pragma once
// Every product card the catalogue loaders received during this run, kept in
// memory only, so that a guest's favourites can be shown as cards.
#include "core/state/notifier.h"
#include "models/product_card.h"

#include <QHash>
#include <QList>

namespace shop {

// Product id → card, in the order the ids were first seen.
struct RememberedCards {
    QList<std::int64_t> order;
    QHash<std::int64_t, ProductCard> byId;

    const ProductCard *find(std::int64_t id) const
    {
        auto it = byId.constFind(id);
        return it == byId.constEnd() ? nullptr : &it.value();
    }

    friend bool operator==(const RememberedCards &, const RememberedCards &) = default;
};

class LocalCardsNotifier : public Notifier<RememberedCards> {
public:
    explicit LocalCardsNotifier(QObject *parent = nullptr) : Notifier<RememberedCards>({}, parent) {}

    // A newer card replaces an older one of the same product, which keeps its
    // place; nothing is published for an empty list.
    void remember(const QList<ProductCard> &cards)
    {
        if (cards.isEmpty())
            return;
        RememberedCards next = state();
        for (const ProductCard &card : cards) {
            if (!next.byId.contains(card.id))
                next.order.append(card.id);
            next.byId.insert(card.id, card);
        }
        setState(std::move(next));
    }
};

} // namespace shop

#pragma once
// The recently viewed products, newest first, at most 20, kept across runs.
#include "models/product_card.h"
#include "providers/history_notifier.h"

#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

class LocalStore;

class RecentNotifier : public HistoryNotifier<ProductCard> {
    Q_OBJECT
    QML_NAMED_ELEMENT(RecentNotifier)
    QML_UNCREATABLE("The recently viewed products belong to the application scope.")
    Q_PROPERTY(QVariantList cards READ cardsValue NOTIFY stateChanged)
    Q_PROPERTY(int count READ count NOTIFY stateChanged)
public:
    static constexpr qsizetype maxCards = 20;

    explicit RecentNotifier(const LocalStore &store, QObject *parent = nullptr);

    // The card goes first; an older entry of the same product is dropped.
    Q_INVOKABLE void remember(const shop::ProductCard &card) { rememberEntry(card); }

    QVariantList cardsValue() const { return variantList(state()); }
    int count() const { return int(state().size()); }

protected:
    bool sameEntry(const ProductCard &a, const ProductCard &b) const override { return a.id == b.id; }
    QCoro::Task<QList<ProductCard>> readStored() const override;
    void writeStored(const QList<ProductCard> &cards) const override;

private:
    const LocalStore &m_store;
};

} // namespace shop

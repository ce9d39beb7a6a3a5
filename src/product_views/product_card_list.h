#pragma once
// The product cards a grid shows (a category listing, search results, the
// favourites), as a list model: a further page appends rows and a removed
// card removes one row, so the tiles already shown are never rebuilt for a
// change elsewhere in the list. ProductGrid takes it as its `cards`.
#include "models/product_card.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

class ProductCardList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    // The one role is named like a JS array's element, so that one delegate
    // serves both this model and a plain array of cards.
    enum Role { CardRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_cards.size()); }
    const QList<ProductCard> &cards() const { return m_cards; }

    // Shows `cards` with as few row changes as the difference allows: nothing
    // when they are the same, appended rows when the shown ones are their
    // beginning, changed rows where only the contents of cards at the same
    // places differ, otherwise one reset.
    void setCards(const QList<ProductCard> &cards);
    // Adds the cards at the end.
    void append(const QList<ProductCard> &cards);
    // Removes the card of product `productId`; its row index, or -1.
    int removeProduct(qint64 productId);
    // Puts `card` back at `row` (clamped to the list), e.g. after a refusal.
    void insertAt(int row, const ProductCard &card);
    void clear();

    // The card at `row` for QML, or undefined outside the list.
    Q_INVOKABLE QVariant at(int row) const;

signals:
    void countChanged();

private:
    QList<ProductCard> m_cards;
};

} // namespace shop

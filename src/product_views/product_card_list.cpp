/*
 * Keeps a flat list of product cards and turns each change into model signals as narrow as the
 * change allows. setCards() compares the new list with the shown one and updates rows in place,
 * hands a longer tail to append(), or resets. Every change to m_cards sits between begin and end
 * calls or is followed by dataChanged, and countChanged comes only after the size has changed.
 */
#include "product_views/product_card_list.h"

#include <algorithm>

namespace shop {

int ProductCardList::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_cards.size()); }

QVariant ProductCardList::data(const QModelIndex &index, int role) const
{
    if (role != CardRole || !index.isValid() || index.row() >= m_cards.size())
        return {};
    return QVariant::fromValue(m_cards.at(index.row()));
}

QHash<int, QByteArray> ProductCardList::roleNames() const { return {{CardRole, "modelData"}}; }

void ProductCardList::setCards(const QList<ProductCard> &cards)
{
    if (cards == m_cards)
        return;
    const qsizetype shown = m_cards.size();
    // Sizes are compared first because std::equal with three iterators would read past the end of
    // a shorter m_cards.
    const bool sameIds = cards.size() == shown
        && std::equal(cards.cbegin(), cards.cend(), m_cards.cbegin(),
                      [](const ProductCard &a, const ProductCard &b) { return a.id == b.id; });
    if (sameIds) {
        for (qsizetype row = 0; row < shown; ++row) {
            if (cards.at(row) == m_cards.at(row))
                continue;
            m_cards[row] = cards.at(row);
            emit dataChanged(index(int(row)), index(int(row)), {CardRole});
        }
        return;
    }
    // The shown cards must match in full, not just by id: with 20 shown and 40 given, cards 20 to
    // 39 are appended.
    if (cards.size() > shown && std::equal(m_cards.cbegin(), m_cards.cend(), cards.cbegin())) {
        append(cards.mid(shown));
        return;
    }
    beginResetModel();
    m_cards = cards;
    endResetModel();
    if (m_cards.size() != shown)
        emit countChanged();
}

void ProductCardList::append(const QList<ProductCard> &cards)
{
    if (cards.isEmpty())
        return;
    const int first = int(m_cards.size());
    // The last row is inclusive: 20 cards added to 20 give rows 20 to 39.
    beginInsertRows({}, first, first + int(cards.size()) - 1);
    m_cards.append(cards);
    endInsertRows();
    emit countChanged();
}

int ProductCardList::removeProduct(qint64 productId)
{
    const auto it = std::find_if(m_cards.cbegin(), m_cards.cend(),
                                 [productId](const ProductCard &card) { return card.id == productId; });
    if (it == m_cards.cend())
        return -1;
    // The row is worked out before removeAt(), which invalidates the iterator.
    const int row = int(it - m_cards.cbegin());
    beginRemoveRows({}, row, row);
    m_cards.removeAt(row);
    endRemoveRows();
    emit countChanged();
    return row;
}

void ProductCardList::insertAt(int row, const ProductCard &card)
{
    // A row equal to the size is allowed and inserts at the end.
    row = std::clamp(row, 0, int(m_cards.size()));
    beginInsertRows({}, row, row);
    m_cards.insert(row, card);
    endInsertRows();
    emit countChanged();
}

void ProductCardList::clear()
{
    if (m_cards.isEmpty())
        return;
    beginResetModel();
    m_cards.clear();
    endResetModel();
    emit countChanged();
}

QVariant ProductCardList::at(int row) const
{
    if (row < 0 || row >= m_cards.size())
        return {};
    return QVariant::fromValue(m_cards.at(row));
}

} // namespace shop

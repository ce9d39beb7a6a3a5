#pragma once
// What a shopper chose about a category listing apart from the category
// itself. Half of the cache key of a category page, so it compares by value:
// by the parameters it sends, in order.
#include "core/json.h"

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>
#include <optional>

namespace shop {

class CatalogQuery {
    Q_GADGET
    QML_VALUE_TYPE(catalogQuery)
    Q_PROPERTY(int activeCount READ activeCount CONSTANT)
    Q_PROPERTY(qint64 page READ page CONSTANT)
public:
    using Ids = QList<std::int64_t>; // a set kept in insertion order

    // Named changes for copyWith: a member left empty keeps the current value.
    struct Change {
        std::optional<QString> sort;
        std::optional<std::int64_t> min;
        std::optional<std::int64_t> max;
        std::optional<bool> inStock;
        std::optional<bool> onSale;
        std::optional<bool> hits;
        std::optional<std::int64_t> stars;
        std::optional<Ids> attrs;
        std::optional<Ids> brands;
        std::optional<std::int64_t> page;
        bool clearPrice = false; // drops min and max, whatever was given for them
        bool clearStars = false; // drops stars, whatever was given for it
    };

    CatalogQuery() = default;
    // The query a new category screen starts from: no filters, page 1.
    static const CatalogQuery &defaults();

    const std::optional<QString> &sort() const { return m_sort; }
    const std::optional<std::int64_t> &min() const { return m_min; }
    const std::optional<std::int64_t> &max() const { return m_max; }
    bool inStock() const { return m_inStock; }
    bool onSale() const { return m_onSale; }
    bool hits() const { return m_hits; }
    const std::optional<std::int64_t> &stars() const { return m_stars; }
    const Ids &attrs() const { return m_attrs; }
    const Ids &brands() const { return m_brands; }
    std::int64_t page() const { return m_page; }

    // There is no way back to the server's default sort: a sort can only be
    // replaced by another key.
    CatalogQuery copyWith(const Change &change) const;

    // URL parameters in a fixed order; false flags and empty sets are left out.
    Json toQuery() const;
    // The filters shown on the filter button; the price range counts once,
    // sort and page never.
    int activeCount() const;
    // The parameters as one text, key and value in order: the value identity.
    QString canonicalText() const;

    friend bool operator==(const CatalogQuery &a, const CatalogQuery &b) { return a.canonicalText() == b.canonicalText(); }
    friend bool operator!=(const CatalogQuery &a, const CatalogQuery &b) { return !(a == b); }

private:
    std::optional<QString> m_sort;
    std::optional<std::int64_t> m_min;
    std::optional<std::int64_t> m_max;
    bool m_inStock = false;
    bool m_onSale = false;
    bool m_hits = false;
    std::optional<std::int64_t> m_stars;
    Ids m_attrs;
    Ids m_brands;
    std::int64_t m_page = 1;
};

inline size_t qHash(const CatalogQuery &query, size_t seed = 0) { return qHash(query.canonicalText(), seed); }

} // namespace shop

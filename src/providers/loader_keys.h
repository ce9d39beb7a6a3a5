#pragma once
// The keys of the catalogue loader families. Both compare by value, so asking
// again with equal arguments reuses the cached answer.
#include "models/catalog_query.h"

#include <QHashFunctions>
#include <QString>
#include <optional>

namespace shop {

struct CategoryPageKey {
    CatalogQuery query;
    QString slug;

    friend bool operator==(const CategoryPageKey &a, const CategoryPageKey &b)
    {
        return a.slug == b.slug && a.query == b.query;
    }
};

inline size_t qHash(const CategoryPageKey &key, size_t seed = 0) { return qHashMulti(seed, key.slug, key.query); }

// `page` and `sort` take part in the key but are not sent: search always asks
// for the first page in the server's order.
struct SearchKey {
    bool exact = false;
    qint64 page = 1;
    QString q;
    std::optional<QString> sort;

    friend bool operator==(const SearchKey &a, const SearchKey &b)
    {
        return a.exact == b.exact && a.page == b.page && a.q == b.q && a.sort == b.sort;
    }
};

inline size_t qHash(const SearchKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.exact, key.page, key.q, key.sort.has_value(), key.sort.value_or(QString()));
}

} // namespace shop

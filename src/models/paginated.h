#pragma once
// One page of a list with the paging metadata the API sends beside it:
// {"data": [...], "meta": {"current_page", "last_page", "total"}}.
#include "core/json.h"

#include <QList>

namespace shop {

template <class T>
struct Paginated {
    QList<T> items;
    std::int64_t currentPage = 1;
    std::int64_t lastPage = 1;
    std::int64_t total = 0; // matching records over all pages

    template <class F>
    static Paginated fromJson(const Json &json, F &&itemFromJson)
    {
        const Json &meta = field(json, "meta"); // not an object: every key reads as null
        Paginated page;
        page.items = _list(field(json, "data"), std::forward<F>(itemFromJson));
        page.currentPage = _int(field(meta, "current_page"), 1);
        page.lastPage = _int(field(meta, "last_page"), 1);
        page.total = _int(field(meta, "total"));
        return page;
    }
};

} // namespace shop

#pragma once
// The catalogue's read-only endpoints: home page, category tree, category
// page, product and search.
#include "core/api_client.h"
#include "models/catalog.h"
#include "models/catalog_query.h"
#include "models/home.h"
#include "models/product.h"

#include <QCoroTask>

namespace shop {

class CatalogRepository {
public:
    explicit CatalogRepository(ApiClient &api) : m_api(api) {}

    QCoro::Task<HomeData> home();
    QCoro::Task<QList<Category>> categories();
    QCoro::Task<CategoryPage> category(QString slug, CatalogQuery query);
    QCoro::Task<Product> product(QString slug);
    // Always the first page; "exact" asks the server not to correct the text.
    QCoro::Task<SearchPage> search(QString q, bool exact = false);

private:
    ApiClient &m_api;
};

} // namespace shop

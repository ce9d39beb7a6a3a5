/*
 * Fetches the catalogue for browsing, with GET requests alone. Home, category and search answers
 * are read from the body's top level after requireObject, while a product goes through _data and
 * the category tree through _listOf, which make that check themselves.
 */
#include "catalog_repository.h"

#include "data/responses.h"

namespace shop {

QCoro::Task<HomeData> CatalogRepository::home()
{
    const Json body = co_await m_api.get(QStringLiteral("/catalog/home"));
    requireObject(body, "home");
    co_return HomeData::fromJson(body);
}

QCoro::Task<QList<Category>> CatalogRepository::categories()
{
    const Json body = co_await m_api.get(QStringLiteral("/catalog/categories"));
    co_return _listOf(body, &Category::fromJson);
}

QCoro::Task<CategoryPage> CatalogRepository::category(QString slug, CatalogQuery query)
{
    // The slug passes through ApiClient::segment as one piece of the path; the filters travel
    // separately as the query.
    const Json body =
        co_await m_api.get(QStringLiteral("/catalog/categories/") + ApiClient::segment(slug), query.toQuery());
    requireObject(body, "category");
    co_return CategoryPage::fromJson(body);
}

QCoro::Task<Product> CatalogRepository::product(QString slug)
{
    const Json body = co_await m_api.get(QStringLiteral("/catalog/products/") + ApiClient::segment(slug));
    co_return Product::fromJson(_data(body));
}

QCoro::Task<SearchPage> CatalogRepository::search(QString q, bool exact)
{
    Json query = Json::object();
    query["q"] = utf8(q);
    query["page"] = 1;
    // Left out when false, not sent as 0.
    if (exact)
        query["exact"] = 1;
    const Json body = co_await m_api.get(QStringLiteral("/catalog/search"), std::move(query));
    requireObject(body, "search");
    co_return SearchPage::fromJson(body);
}

} // namespace shop

/*
 * Turns each catalogue call into a path and query, fetches it, reads the body into a model and,
 * when there is a store, files the body under the request's key. The same key later finds the
 * stored body, so a request must be built the same way for fetching and for looking up. Network
 * answers and stored ones go through the same read functions.
 */
#include "catalog_repository.h"

#include "core/catalog_store.h"
#include "data/responses.h"

namespace shop {

// The query is part of the key, so two searches or two filtered pages of one category are stored
// apart; without a query the key is the bare path, with no trailing question mark.
QString CatalogRequest::key() const
{
    const QByteArray encoded = ApiClient::encodeQuery(query);
    return encoded.isEmpty() ? path : path + QLatin1Char('?') + QString::fromUtf8(encoded);
}

CatalogRequest CatalogRequest::home() { return {QStringLiteral("/catalog/home")}; }
CatalogRequest CatalogRequest::categories() { return {QStringLiteral("/catalog/categories")}; }

CatalogRequest CatalogRequest::category(const QString &slug, const CatalogQuery &query)
{
    return {QStringLiteral("/catalog/categories/") + ApiClient::segment(slug), query.toQuery()};
}

CatalogRequest CatalogRequest::product(const QString &slug)
{
    return {QStringLiteral("/catalog/products/") + ApiClient::segment(slug)};
}

CatalogRequest CatalogRequest::search(const QString &q, bool exact)
{
    Json query = Json::object();
    query["q"] = utf8(q);
    query["page"] = 1;
    // Left out rather than sent as 0, so an exact and an ordinary search for one text have
    // different keys.
    if (exact)
        query["exact"] = 1;
    return {QStringLiteral("/catalog/search"), std::move(query)};
}

// Only an answer that reads is kept: a body of the wrong shape fails the
// request and leaves the stored one as it was.
template <class T>
QCoro::Task<T> CatalogRepository::fetch(CatalogRequest request, T (*read)(const Json &))
{
    // The request is held by value in the coroutine's frame because its key is needed after this
    // wait, when the caller's temporaries are gone. The repository itself must outlive the task.
    const Json body = co_await m_api.get(request.path, request.query);
    T value = read(body);
    if (m_store)
        m_store->write(request.key(), QByteArray::fromStdString(body.dump()));
    co_return value;
}

void CatalogRepository::warnUnreadable(const CatalogRequest &request, const char *why)
{
    // Only the path is logged, so the text of a search stays out of the log.
    qCWarning(lcCatalogStore).noquote() << "stored answer of" << request.path << "ignored:" << why;
}

std::optional<LastSeen<Json>> CatalogRepository::storedBody(const CatalogRequest &request) const
{
    if (!m_store)
        return std::nullopt;
    const auto entry = m_store->read(request.key());
    if (!entry)
        return std::nullopt;
    // With the last argument false a parse error gives a discarded value instead of an exception,
    // which the check below turns into no answer.
    Json body = Json::parse(entry->body.constData(), entry->body.constData() + entry->body.size(), nullptr, false);
    if (body.is_discarded()) {
        warnUnreadable(request, "not JSON");
        return std::nullopt;
    }
    return LastSeen<Json>{std::move(body), entry->savedAt, entry->digest};
}

QByteArray CatalogRepository::storedDigest(const CatalogRequest &request) const
{
    return m_store ? m_store->digestOf(request.key()) : QByteArray();
}

HomeData CatalogRepository::readHome(const Json &body)
{
    requireObject(body, "home");
    return HomeData::fromJson(body);
}

QList<Category> CatalogRepository::readCategories(const Json &body) { return _listOf(body, &Category::fromJson); }

CategoryPage CatalogRepository::readCategory(const Json &body)
{
    requireObject(body, "category");
    return CategoryPage::fromJson(body);
}

// No requireObject here, since _data makes that check itself, as _listOf does for the categories.
Product CatalogRepository::readProduct(const Json &body) { return Product::fromJson(_data(body)); }

SearchPage CatalogRepository::readSearch(const Json &body)
{
    requireObject(body, "search");
    return SearchPage::fromJson(body);
}

QCoro::Task<HomeData> CatalogRepository::home() { return fetch(CatalogRequest::home(), &readHome); }
QCoro::Task<QList<Category>> CatalogRepository::categories() { return fetch(CatalogRequest::categories(), &readCategories); }

QCoro::Task<CategoryPage> CatalogRepository::category(QString slug, CatalogQuery query)
{
    return fetch(CatalogRequest::category(slug, query), &readCategory);
}

QCoro::Task<Product> CatalogRepository::product(QString slug) { return fetch(CatalogRequest::product(slug), &readProduct); }

QCoro::Task<SearchPage> CatalogRepository::search(QString q, bool exact)
{
    return fetch(CatalogRequest::search(q, exact), &readSearch);
}

} // namespace shop

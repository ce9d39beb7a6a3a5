#pragma once
// The catalogue's read-only endpoints: home page, category tree, category
// page, product and search. With a store, every answer is also kept on disk
// under its request, and the answer last seen for a request can be read back
// without the shop. These answers are the same for every shopper (the shop
// reads no account for them), so they are stored whoever is signed in.
#include "core/api_client.h"
#include "core/state/last_seen.h"
#include "models/catalog.h"
#include "models/catalog_query.h"
#include "models/home.h"
#include "models/product.h"

#include <QCoroTask>
#include <optional>

namespace shop {

class CatalogStore;

// One catalogue GET: its path under the API and its query.
struct CatalogRequest {
    QString path;
    Json query = Json::object();
    // The request as the store files it: the path, then the encoded query.
    QString key() const;

    static CatalogRequest home();
    static CatalogRequest categories();
    static CatalogRequest category(const QString &slug, const CatalogQuery &query);
    static CatalogRequest product(const QString &slug);
    static CatalogRequest search(const QString &q, bool exact);
};

class CatalogRepository {
public:
    explicit CatalogRepository(ApiClient &api, CatalogStore *store = nullptr) : m_api(api), m_store(store) {}

    QCoro::Task<HomeData> home();
    QCoro::Task<QList<Category>> categories();
    QCoro::Task<CategoryPage> category(QString slug, CatalogQuery query);
    QCoro::Task<Product> product(QString slug);
    // Always the first page; "exact" asks the server not to correct the text.
    QCoro::Task<SearchPage> search(QString q, bool exact = false);

    // How each answer is read; they throw on a body of the wrong shape.
    static HomeData readHome(const Json &body);
    static QList<Category> readCategories(const Json &body);
    static CategoryPage readCategory(const Json &body);
    static Product readProduct(const Json &body);
    static SearchPage readSearch(const Json &body);

    // The answer last stored for `request`, read with `read`: none without a
    // store, or when the stored body no longer reads (a warning says so).
    template <class T>
    std::optional<LastSeen<T>> lastSeen(const CatalogRequest &request, T (*read)(const Json &)) const;
    // The digest of the answer stored for `request` now; empty if none.
    QByteArray storedDigest(const CatalogRequest &request) const;

private:
    template <class T>
    QCoro::Task<T> fetch(CatalogRequest request, T (*read)(const Json &));
    std::optional<LastSeen<Json>> storedBody(const CatalogRequest &request) const;
    static void warnUnreadable(const CatalogRequest &request, const char *why);

    ApiClient &m_api;
    CatalogStore *m_store;
};

template <class T>
std::optional<LastSeen<T>> CatalogRepository::lastSeen(const CatalogRequest &request, T (*read)(const Json &)) const
{
    const auto body = storedBody(request);
    if (!body)
        return std::nullopt;
    try {
        return LastSeen<T>{read(body->value), body->savedAt, body->digest};
    } catch (const std::exception &e) {
        warnUnreadable(request, e.what());
        return std::nullopt;
    }
}

} // namespace shop

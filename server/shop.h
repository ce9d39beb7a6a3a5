#pragma once
// What every area of the demo shop shares: the database, the options, the
// site's own address (known once listening) and a way to do things later.
#include "db.h"
#include "options.h"
#include "router.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

namespace demo {

struct CatalogSnapshot;

class Shop {
public:
    explicit Shop(Options options) : options(std::move(options)) {}

    Db db;
    const Options options;
    QString siteUrl; // "http://127.0.0.1:<port>", set once the server listens
    // The products as last loaded for the listings (see catalogSnapshot in products.h).
    std::shared_ptr<const CatalogSnapshot> catalog;

    QString site(const QString &path) const { return siteUrl + path; }
    // Runs `work` after `ms` milliseconds on the event loop.
    void later(int ms, std::function<void()> work) { QTimer::singleShot(ms, &m_context, std::move(work)); }

private:
    QObject m_context;
};

// Each area adds its API routes.
void addAuthRoutes(Router &router, Shop &shop);
void addCatalogRoutes(Router &router, Shop &shop);
void addFeedbackRoutes(Router &router, Shop &shop);
void addCartRoutes(Router &router, Shop &shop);
void addAccountRoutes(Router &router, Shop &shop);
void addChatRoutes(Router &router, Shop &shop);
void addCheckoutRoutes(Router &router, Shop &shop);
void addOrderRoutes(Router &router, Shop &shop);

// The shopper behind a request's bearer token (see Router::Authenticate).
std::optional<User> authenticate(Shop &shop, const Request &request, bool required);

// The shop's web pages (everything outside "/api/v1").
Response sitePage(Shop &shop, const Request &request);

// Fills an empty database with the demo catalogue and accounts.
void seed(Shop &shop);

} // namespace demo

#pragma once
// Dispatch of API requests on method and path segments. Patterns are written
// as "orders/#id/pay" (# takes digits only) or "catalog/products/:slug"
// (: takes any one segment).
#include "http.h"

#include <QHash>
#include <functional>
#include <optional>

namespace demo {

struct User {
    qint64 id = 0;
    qint64 tokenId = 0;
    QString name;
    QString email;
    std::optional<QString> phone;
    bool emailVerified = false;
    bool marketing = false;
    qint64 bonus = 0;
};

class Context {
public:
    explicit Context(const Request &request) : request(request) {}
    const Request &request;
    QHash<QString, QString> params;
    std::optional<User> user;

    // The request body as a JSON object (400 when it is not one).
    const Json &body();
    QString param(const QString &name) const { return params.value(name); }
    qint64 id(const QString &name) const { return params.value(name).toLongLong(); }
    const User &me() const { return *user; }

private:
    std::optional<Json> m_body;
};

// Public routes see the shopper when a valid token comes along and a guest
// otherwise; account routes answer 401 without one.
enum class Access { Public, Account };

class Router {
public:
    using Handler = std::function<Response(Context &)>;
    // Finds the shopper behind a request's token. With `required`, throws the
    // 401 (no or revoked token) or 403 (blocked account) itself.
    using Authenticate = std::function<std::optional<User>(const Request &, bool required)>;

    void setAuthenticator(Authenticate authenticate) { m_authenticate = std::move(authenticate); }
    void add(const char *method, const QString &pattern, Access access, Handler handler);
    // `segments` are the path segments after the API prefix.
    Response dispatch(const Request &request, const QStringList &segments) const;

private:
    struct Route {
        QByteArray method;
        QStringList pattern;
        Access access;
        Handler handler;
    };
    static bool match(const QStringList &pattern, const QStringList &segments, QHash<QString, QString> *params);

    QList<Route> m_routes;
    Authenticate m_authenticate;
};

} // namespace demo

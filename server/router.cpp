/*
 * Keeps routes in the order they were added and runs the first whose path and method both fit, so
 * a fixed path must be added before a ":" pattern that would also take it. The shopper is looked
 * up before the handler runs, so a refused token never reaches it.
 */
#include "router.h"

namespace demo {

const Json &Context::body()
{
    // Parsed on the first call and kept, so a handler that never asks for the body is not refused
    // over a malformed one.
    if (!m_body)
        m_body = parseBody(request);
    return *m_body;
}

void Router::add(const char *method, const QString &pattern, Access access, Handler handler)
{
    m_routes.append({QByteArray(method), pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts), access, std::move(handler)});
}

bool Router::match(const QStringList &pattern, const QStringList &segments, QHash<QString, QString> *params)
{
    if (pattern.size() != segments.size())
        return false;
    QHash<QString, QString> found;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QString &p = pattern[i];
        const QString &s = segments[i];
        if (p.startsWith(QLatin1Char(':'))) {
            found.insert(p.mid(1), s);
        } else if (p.startsWith(QLatin1Char('#'))) {
            // Fifteen digits fit a qint64, so Context::id cannot overflow on such a parameter.
            if (s.isEmpty() || s.size() > 15)
                return false;
            for (QChar c : s) {
                if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                    return false;
            }
            found.insert(p.mid(1), s);
        } else if (p != s) {
            return false;
        }
    }
    *params = found;
    return true;
}

Response Router::dispatch(const Request &request, const QStringList &segments) const
{
    const QByteArray method = request.method == "HEAD" ? QByteArray("GET") : request.method;
    bool pathKnown = false;
    for (const Route &route : m_routes) {
        QHash<QString, QString> params;
        if (!match(route.pattern, segments, &params))
            continue;
        // Remembers that the path exists under another method, which separates 405 from 404.
        pathKnown = true;
        if (route.method != method)
            continue;
        Context context(request);
        context.params = params;
        if (m_authenticate)
            context.user = m_authenticate(request, route.access == Access::Account);
        return route.handler(context);
    }
    if (pathKnown)
        fail(405, QStringLiteral("Метод не поддерживается."));
    notFound();
}

} // namespace demo

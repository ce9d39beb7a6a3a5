#include "redirect.h"
#include "location.h"

namespace shop {

namespace {

bool isDigitsOnly(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

std::optional<QString> redirectOnce(SessionPhase phase, const QString &location, const QString &startRoute)
{
    const Location loc = Location::parse(location);
    const QString &path = loc.path();
    const QString splash = QStringLiteral("/");

    if (path.size() > 1 && path.startsWith(QLatin1Char('/')) && isDigitsOnly(path.mid(1)))
        return QStringLiteral("/orders/") + path.mid(1);

    if (phase == SessionPhase::Loading)
        return path == splash ? std::nullopt : std::optional<QString>(splash);

    if (path == splash)
        return startRoute;

    if (phase == SessionPhase::Authenticated
        && (path == QLatin1String("/login") || path == QLatin1String("/register"))) {
        const std::optional<QString> next = loc.queryParameter(QStringLiteral("next"));
        if (next && next->startsWith(QLatin1Char('/')))
            return *next;
        return QStringLiteral("/home");
    }
    return std::nullopt;
}

std::optional<QString> resolveRedirects(SessionPhase phase, const QString &location, const QString &startRoute,
                                        int limit)
{
    QString current = location;
    for (int redirects = 0;; ++redirects) {
        const std::optional<QString> next = redirectOnce(phase, current, startRoute);
        if (!next || *next == current)
            return current;
        if (redirects == limit)
            return std::nullopt;
        current = *next;
    }
}

} // namespace shop

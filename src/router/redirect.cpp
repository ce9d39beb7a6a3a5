/*
 * Works out where a requested location really leads in a given session phase. redirectOnce()
 * applies the first rule that fits, and resolveRedirects() repeats it until the location settles
 * or the limit is passed. For a signed-in shopper "/login?next=%2F42" leads to "/42", then to
 * "/orders/42", where it stays: two redirects.
 */
#include "redirect.h"
#include "location.h"
#include "route_table.h"

namespace shop {

namespace {

// Accepts ASCII digits only; QChar::isDigit() would also let through the digits of other scripts.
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

bool isShortOrder(const QString &path)
{
    return path.size() > 1 && path.startsWith(QLatin1Char('/')) && isDigitsOnly(path.mid(1));
}

} // namespace

bool isAppLocation(const QString &location)
{
    // "//host/…" is read by browsers and URL parsers as another host; the
    // route matcher would see an empty first segment, but nothing that looks
    // like an address elsewhere is followed.
    if (!location.startsWith(QLatin1Char('/')) || location.startsWith(QLatin1String("//"))
        || location.startsWith(QLatin1String("/\\")))
        return false;
    // A short order such as "/42" fits no row of the route table, so it is tested separately, on
    // the path without its query.
    const Location loc = Location::parse(location);
    return isShortOrder(loc.path()) || !matchLocation(location).isError();
}

std::optional<QString> redirectOnce(SessionPhase phase, const QString &location, const QString &startRoute)
{
    const Location loc = Location::parse(location);
    const QString &path = loc.path();
    const QString splash = QStringLiteral("/");

    if (isShortOrder(path))
        return QStringLiteral("/orders/") + path.mid(1);

    if (phase == SessionPhase::Loading)
        return path == splash ? std::nullopt : std::optional<QString>(splash);

    if (path == splash)
        return startRoute;

    if (phase == SessionPhase::Authenticated
        && (path == QLatin1String("/login") || path == QLatin1String("/register"))) {
        const std::optional<QString> next = loc.queryParameter(QStringLiteral("next"));
        // An empty "next" fails the leading slash test and so falls through to "/home".
        if (next && isAppLocation(*next))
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
        // A redirect to the same text counts as staying; a start route of "/" would otherwise run
        // into the limit.
        if (!next || *next == current)
            return current;
        // Checked before the step is taken: with a limit of 5, five redirects are followed and a
        // sixth gives none.
        if (redirects == limit)
            return std::nullopt;
        current = *next;
    }
}

} // namespace shop

#include "deep_link.h"
#include "location.h"
#include "redirect.h"
#include "route_table.h"
#include "routes.h"

#include <QStringDecoder>
#include <QUrl>
#include <algorithm>
#include <cctype>
#include <optional>

namespace shop {

namespace {

// Longer than any address the shop writes; a longer one is not a shop link.
constexpr qsizetype kMaxLinkLength = 2048;

QString foreignLink() { return QStringLiteral("Эта ссылка ведёт не в наш магазин, приложение её не открывает."); }
QString brokenLink() { return QStringLiteral("Ссылка повреждена, открыть её нельзя."); }

DeepLink refused(const QString &reason) { return DeepLink{QString(), reason}; }

// The scheme, host and port of an http(s) origin; ports default by scheme.
struct Origin {
    QString scheme;
    QString host; // lower case; an IPv6 address keeps its brackets
    int port = -1;
};

int defaultPort(const QString &scheme) { return scheme == QLatin1String("https") ? 443 : 80; }

bool isControl(QChar c) { return c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() <= 0x9f); }

// A link is written in visible characters only: no spaces, no control
// characters, no backslash (which browsers read as a slash).
bool visibleOnly(const QString &text)
{
    for (const QChar c : text) {
        if (isControl(c) || c == QLatin1Char(' ') || c == QLatin1Char('\\'))
            return false;
    }
    return true;
}

bool validScheme(const QString &scheme)
{
    if (scheme.isEmpty() || !scheme.front().isLetter() || scheme.front().unicode() > 0x7f)
        return false;
    for (const QChar c : scheme) {
        const bool ascii = c.unicode() < 0x80;
        if (!ascii || !(c.isLetterOrNumber() || c == QLatin1Char('+') || c == QLatin1Char('.') || c == QLatin1Char('-')))
            return false;
    }
    return true;
}

// "host[:port]" of an authority (no user info); none when it is malformed.
std::optional<Origin> parseAuthority(const QString &scheme, const QString &authority)
{
    Origin origin{scheme, QString(), defaultPort(scheme)};
    QString portText;
    if (authority.startsWith(QLatin1Char('['))) {
        const qsizetype close = authority.indexOf(QLatin1Char(']'));
        if (close < 0)
            return std::nullopt;
        origin.host = authority.left(close + 1);
        const QString after = authority.mid(close + 1);
        if (!after.isEmpty() && !after.startsWith(QLatin1Char(':')))
            return std::nullopt;
        portText = after.mid(1);
        if (after.startsWith(QLatin1Char(':')) && portText.isEmpty())
            return std::nullopt;
    } else {
        const qsizetype colon = authority.indexOf(QLatin1Char(':'));
        origin.host = colon < 0 ? authority : authority.left(colon);
        if (colon >= 0) {
            portText = authority.mid(colon + 1);
            if (portText.isEmpty())
                return std::nullopt;
        }
    }
    if (origin.host.isEmpty())
        return std::nullopt;
    origin.host = origin.host.toLower();
    if (!portText.isEmpty()) {
        for (const QChar c : portText) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        }
        bool ok = false;
        origin.port = portText.toInt(&ok);
        if (!ok || origin.port > 65535)
            return std::nullopt;
    }
    return origin;
}

std::optional<Origin> siteOrigin(const QString &siteUrl)
{
    const qsizetype sep = siteUrl.indexOf(QLatin1String("://"));
    if (sep <= 0)
        return std::nullopt;
    const QString scheme = siteUrl.left(sep).toLower();
    return parseAuthority(scheme, siteUrl.mid(sep + 3));
}

// Every "%" starts two hexadecimal digits, and what they decode to is UTF-8.
bool wellEncoded(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('%'))
            continue;
        if (i + 2 >= text.size() || !isxdigit(text.at(i + 1).toLatin1()) || !isxdigit(text.at(i + 2).toLatin1()))
            return false;
        i += 2;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    [[maybe_unused]] const QString decoded = utf8.decode(QByteArray::fromPercentEncoding(text.toUtf8()));
    return !utf8.hasError();
}

bool hasControl(const QString &text)
{
    return std::any_of(text.begin(), text.end(), isControl);
}

// The path's segments, decoded, each one a real name: none empty, none "."
// or "..", none holding a slash, a backslash or a control character. A
// single trailing slash is allowed ("/cart/" is "/cart"). None when a
// segment is odd.
std::optional<QStringList> cleanSegments(QString path)
{
    if (path.isEmpty() || path == QLatin1String("/"))
        return QStringList();
    if (!path.startsWith(QLatin1Char('/')))
        return std::nullopt;
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    QStringList out;
    for (const QString &raw : path.mid(1).split(QLatin1Char('/'))) {
        if (raw.isEmpty() || !wellEncoded(raw))
            return std::nullopt;
        const QString segment = decodePathSegment(raw);
        if (segment == QLatin1String(".") || segment == QLatin1String("..") || hasControl(segment)
            || segment.contains(QLatin1Char('/')) || segment.contains(QLatin1Char('\\')))
            return std::nullopt;
        out << segment;
    }
    return out;
}

// The route for a clean path and its query, through the route table: the
// segments are encoded again one by one, matched as the router would match
// them, and the location is rebuilt by Routes from the typed parameters.
QString routeFor(const QStringList &segments, const Location &query)
{
    QString candidate;
    for (const QString &segment : segments)
        candidate += QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(segment));
    if (candidate.isEmpty())
        return Routes::home();
    // The short form of an order, "/<digits>", as the redirect reads it.
    if (const std::optional<QString> order = redirectOnce(SessionPhase::Guest, candidate, Routes::home()))
        candidate = *order;
    const RouteMatch match = matchLocation(candidate);
    const QString &name = match.name;
    if (name == QLatin1String("product"))
        return Routes::product(match.params.value(QStringLiteral("slug")).toString());
    if (name == QLatin1String("category"))
        return Routes::category(match.params.value(QStringLiteral("slug")).toString());
    if (name == QLatin1String("search"))
        return Routes::search(query.queryParameter(QStringLiteral("q")).value_or(QString()));
    if (name == QLatin1String("order")) {
        // Only a real order number: digits, not zero.
        const QString id = segments.constLast();
        const bool digits = std::all_of(id.begin(), id.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        const qint64 number = parseId(id);
        return digits && number > 0 ? Routes::order(number) : Routes::home();
    }
    const RouteDef *route = findRoute(name);
    if (!route || name == QLatin1String("splash") || QLatin1String(route->pattern).contains(QLatin1Char(':')))
        return Routes::home();
    // A route without parameters, taken without any query.
    return QLatin1String(route->pattern);
}

} // namespace

DeepLink mapDeepLink(const QString &link, const QString &siteUrl)
{
    if (link.isEmpty() || link.size() > kMaxLinkLength || !visibleOnly(link))
        return refused(brokenLink());
    const qsizetype colon = link.indexOf(QLatin1Char(':'));
    const QString scheme = colon > 0 ? link.left(colon).toLower() : QString();
    if (!validScheme(scheme))
        return refused(brokenLink());
    QString rest = link.mid(colon + 1);
    const qsizetype hash = rest.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        rest.truncate(hash);

    QString authority;
    const bool hasAuthority = rest.startsWith(QLatin1String("//"));
    if (hasAuthority) {
        rest = rest.mid(2);
        qsizetype end = 0;
        while (end < rest.size() && rest.at(end) != QLatin1Char('/') && rest.at(end) != QLatin1Char('?'))
            ++end;
        authority = rest.left(end);
        rest = rest.mid(end);
    }

    if (scheme == QLatin1String(kAppLinkScheme)) {
        // "ru.magazin.shop://p/slug" names the first segment where a host
        // would be; "ru.magazin.shop:/p/slug" and ":///p/slug" do not.
        if (!authority.isEmpty()) {
            const bool plainWord = std::all_of(authority.begin(), authority.end(), [](QChar c) {
                return c.unicode() < 0x80 && (c.isLetterOrNumber() || c == QLatin1Char('-'));
            });
            if (!plainWord)
                return refused(brokenLink());
            rest = QLatin1Char('/') + authority.toLower() + rest;
        } else if (!rest.isEmpty() && !rest.startsWith(QLatin1Char('/')) && !rest.startsWith(QLatin1Char('?'))) {
            return refused(brokenLink());
        }
    } else if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        const std::optional<Origin> site = siteOrigin(siteUrl);
        if (!hasAuthority || authority.contains(QLatin1Char('@')))
            return refused(foreignLink());
        const std::optional<Origin> origin = parseAuthority(scheme, authority);
        if (!origin)
            return refused(brokenLink());
        if (!site || origin->scheme != site->scheme || origin->host != site->host || origin->port != site->port)
            return refused(foreignLink());
    } else {
        return refused(foreignLink());
    }

    const qsizetype question = rest.indexOf(QLatin1Char('?'));
    const QString path = question >= 0 ? rest.left(question) : rest;
    const QString queryText = question >= 0 ? rest.mid(question + 1) : QString();
    const std::optional<QStringList> segments = cleanSegments(path);
    if (!segments || !wellEncoded(queryText))
        return refused(brokenLink());
    const Location query = Location::parse(QLatin1Char('?') + queryText);
    if (hasControl(query.queryParameter(QStringLiteral("q")).value_or(QString())))
        return refused(brokenLink());
    return DeepLink{routeFor(*segments, query), QString()};
}

} // namespace shop

/*
 * Decides which addresses may leave for the browser or be loaded as pictures, and cuts an address
 * down for logging; the functions are pure and keep no state.
 */
#include "url_policy.h"

namespace shop {

namespace {

const QString kHttps = QStringLiteral("https");
const QString kHttp = QStringLiteral("http");

int defaultPort(const QString &scheme)
{
    return scheme == kHttps ? 443 : 80;
}

} // namespace

bool isWebAddress(const QUrl &url)
{
    return url.isValid() && !url.isRelative() && !url.host().isEmpty()
           && (url.scheme() == kHttps || url.scheme() == kHttp);
}

bool mayOpenExternally(const QUrl &url, const QUrl &site)
{
    if (!isWebAddress(url))
        return false;
    if (url.scheme() == kHttps)
        return true;
    // Plain http only to the site itself: the same origin, port included.
    return isWebAddress(site) && url.scheme() == site.scheme() && url.host() == site.host()
           && url.port(defaultPort(url.scheme())) == site.port(defaultPort(site.scheme()));
}

QString loggableUrl(const QUrl &url)
{
    constexpr int kMaxLength = 120;
    QString text = url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment)
                       .toDisplayString();
    // A 300-character text becomes 120 characters plus the ellipsis, 121 in all.
    if (text.size() > kMaxLength)
        text = text.left(kMaxLength) + QChar(0x2026);
    return text;
}

} // namespace shop

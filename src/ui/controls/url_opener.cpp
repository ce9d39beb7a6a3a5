/*
 * Opens an address in the system's browser only after the link policy accepts it for the site; a
 * refused one is logged and answered with false.
 */
#include "url_opener.h"
#include "core/env.h"
#include "core/url_policy.h"

#include <QDesktopServices>
#include <QLoggingCategory>

namespace shop {

namespace {
Q_LOGGING_CATEGORY(lcLinks, "shop.links")
}

UrlOpener::UrlOpener(const QUrl &site, QObject *parent) : QObject(parent), m_site(site) {}

UrlOpener *UrlOpener::create(QQmlEngine *, QJSEngine *)
{
    return new UrlOpener(QUrl(Env::siteUrl()));
}

bool UrlOpener::open(const QString &address) const
{
    // Trimmed before parsing, so surrounding spaces never reach the policy check.
    const QUrl url(address.trimmed());
    if (!mayOpenExternally(url, m_site)) {
        qCInfo(lcLinks, "link not opened: %s", qUtf8Printable(loggableUrl(url)));
        return false;
    }
    return QDesktopServices::openUrl(url);
}

} // namespace shop

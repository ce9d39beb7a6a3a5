#pragma once
// Which addresses that arrive in the shop's data (banner links and the like)
// may be handed to the system's browser.
#include <QString>
#include <QUrl>

namespace shop {

// True for an absolute https address with a host, anywhere; and for a plain
// http address on the configured site's own origin (same scheme, host and
// port). Everything else is refused: other schemes (javascript:, file:,
// data:, mailto:, …), http to any other origin, relative or empty addresses.
// User info does not change the verdict: "https://site@elsewhere" goes to
// "elsewhere" over https, which is allowed; "http://site@elsewhere" is plain
// http to another origin, which is not.
bool mayOpenExternally(const QUrl &url, const QUrl &site);

// Pictures from the shop's data (photos, banners, category images) load by
// the same rule as links open: see mayOpenExternally.
inline bool mayLoadPicture(const QUrl &url, const QUrl &site) { return mayOpenExternally(url, site); }

// An absolute http or https address with a host: what a record keeps of a
// picture's address (the site's origin is checked where it is loaded).
bool isWebAddress(const QUrl &url);

// The address as it may be written to a log: scheme, host, port and path,
// without user info, query or fragment (which can carry tokens), shortened
// when very long.
QString loggableUrl(const QUrl &url);

} // namespace shop

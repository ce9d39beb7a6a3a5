#pragma once
// Links from outside the program (the command line, the desktop's handler of
// the app's own scheme) mapped onto the client's routes. Two forms are taken:
// the shop site's own web addresses ("https://<site host>/p/<slug>") and the
// app scheme with the same paths ("ru.magazin.shop://p/<slug>",
// "ru.magazin.shop:/cart"). Everything else is refused with a Russian reason,
// and a refused link opens nothing. The route is rebuilt from the decoded
// parts by Routes, so a slug from outside stays one segment and nothing in a
// link can reach a route other than the one its path names.
#include <QString>

namespace shop {

// The app's own URL scheme.
inline constexpr char kAppLinkScheme[] = "ru.magazin.shop";

struct DeepLink {
    QString route;   // the location to open; empty when refused
    QString refusal; // why it was refused, in Russian; empty when taken

    bool accepted() const { return !route.isEmpty(); }
};

// Maps `link` onto a route. `siteUrl` is the shop's site (scheme, host and an
// optional port, no path), as Env::siteUrl() gives it.
//  - "/p/<slug>", "/c/<slug>": the product and the category.
//  - "/search?q=<text>": the search (only "q" is read; without it, the bare
//    search page).
//  - "/orders/<digits>" and the short form "/<digits>": the order.
//  - every parameterless route of the route table but the splash ("/cart",
//    "/orders", "/catalog", …), without its query.
//  - "" or "/": the home; any other path of the site opens the home too.
// Refused: another scheme or host, another port, user info, plain http for
// an https site, a path with empty, "." or ".." segments, bad
// percent-encoding, control characters or spaces, over-long links.
DeepLink mapDeepLink(const QString &link, const QString &siteUrl);

} // namespace shop

#pragma once
#include <QString>
#include <optional>

namespace shop {

// What the router knows of the session: still being restored, a guest, or a
// signed-in shopper.
enum class SessionPhase { Loading, Guest, Authenticated };

inline constexpr int kRedirectLimit = 5;

// Whether a sign-in may lead on to `location`: a page of this application (a
// location one of its routes matches, or the short form of an order), never
// an address elsewhere ("https://host", "//host") or a path no route knows.
bool isAppLocation(const QString &location);

// One evaluation of the global redirect for `location`. None means "stay".
//  1. "/" followed by digits only is the short form of an order: "/orders/<digits>".
//  2. While the session loads everything waits on the splash "/".
//  3. Once the session is known the splash gives way to the start route.
//  4. A signed-in shopper never sees the sign-in pages: they go on to "next"
//     (or "/home" when it is absent, empty or not a page of this application).
std::optional<QString> redirectOnce(SessionPhase phase, const QString &location, const QString &startRoute);

// Follows redirects from `location` until one says "stay". More than `limit`
// redirects in a row abandon the navigation: the result is none, and the
// caller stays where it was.
std::optional<QString> resolveRedirects(SessionPhase phase, const QString &location, const QString &startRoute,
                                        int limit = kRedirectLimit);

} // namespace shop

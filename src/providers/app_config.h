#pragma once
// What one run of the application is built from. The program uses the
// defaults; tests point it at a loopback server, a temporary preferences file
// and a keychain service of their own, so no two runs share state.
#include "core/env.h"
#include "core/state/loader.h"
#include "providers/chat_notifier.h"
#include "providers/connectivity.h"
#include "providers/favorite_watch.h"
#include "providers/shop_alerts.h"

#include <QString>

namespace shop {

struct AppConfig {
    QString apiUrl = Env::apiUrl();
    QString settingsFile; // empty: the user's own preferences
    QString keychainService = QStringLiteral("shop");
    QString photoCacheDir; // empty: "photos" in the user's cache folder
    QString catalogStoreDir; // the last-seen catalogue; empty: "catalog" in the user's cache folder
    RetryPolicy retry;
    // How often the shop is asked whether it answers again, while it does not.
    ProbeBackoff probeBackoff;
    int chatPollIntervalMs = ChatNotifier::defaultPollIntervalMs;
    // The chat's pace while no chat screen is shown.
    int chatIdlePollIntervalMs = ChatNotifier::defaultIdlePollIntervalMs;
    // How often the order statuses are read for the desktop's alerts; 0: never.
    int orderPollIntervalMs = ShopAlerts::defaultOrderPollIntervalMs;
    // How often the favourites' cards are read afresh for their price and
    // stock; 0: never by themselves.
    int favoriteRefreshIntervalMs = FavoriteWatch::defaultRefreshIntervalMs;
    // The chat is started at sign-in so that the shop's answers reach the
    // desktop; false leaves it to its first screen.
    bool chatInBackground = true;
    QString startRoute = shop::startRoute(); // where the splash leads once the session is known
};

} // namespace shop

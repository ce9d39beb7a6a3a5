#pragma once
// What one run of the application is built from. The program uses the
// defaults; tests point it at a loopback server, a temporary preferences file
// and a keychain service of their own, so no two runs share state.
#include "core/env.h"
#include "core/state/loader.h"
#include "providers/chat_notifier.h"

#include <QString>

namespace shop {

struct AppConfig {
    QString apiUrl = Env::apiUrl();
    QString settingsFile; // empty: the user's own preferences
    QString keychainService = QStringLiteral("shop");
    RetryPolicy retry;
    int chatPollIntervalMs = ChatNotifier::defaultPollIntervalMs;
    QString startRoute = shop::startRoute(); // where the splash leads once the session is known
};

} // namespace shop

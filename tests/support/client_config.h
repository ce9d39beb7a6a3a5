#pragma once
// How a test runs the client: against the given shop, with a preferences file
// in the test's temporary folder, photos kept in it and a keychain service of its own, so that no
// test shares stored state with another or with the program; it opens on
// "/home".
#include "providers/app_config.h"

#include <QTemporaryDir>
#include <QUrl>
#include <QUuid>

namespace shop::test {

inline AppConfig clientConfig(const QUrl &apiUrl, const QTemporaryDir &dir)
{
    AppConfig config;
    config.apiUrl = apiUrl.toString();
    config.settingsFile = dir.filePath(QStringLiteral("settings.ini"));
    config.keychainService = QStringLiteral("shop-client-test-") + QUuid::createUuid().toString(QUuid::Id128);
    config.photoCacheDir = dir.filePath(QStringLiteral("photos"));
    config.catalogStoreDir = dir.filePath(QStringLiteral("catalog"));
    config.startRoute = QStringLiteral("/home");
    return config;
}

} // namespace shop::test

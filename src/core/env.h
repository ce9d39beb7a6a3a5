#pragma once
#include <QString>
#include <QStringList>

namespace shop {

// The fixed addresses the program relies on, set at build time.
class Env {
public:
    Env() = delete;
    static QString siteUrl();  // scheme and host, no trailing slash
    static QString apiUrl();   // siteUrl + "/api/v1"
    static QString host();     // host part of siteUrl
    static QString version();  // shown in the profile footer
};

// The route the window opens on; written once by main before the root exists.
QString &startRoute();

// Applies every "--route=" argument in order (the last one wins); everything
// else is ignored. `arguments` excludes the program name.
QString routeFromArguments(const QStringList &arguments, const QString &fallback = QStringLiteral("/home"));

} // namespace shop

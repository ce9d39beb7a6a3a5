#include "screen_urls.h"

#include <QFile>
#include <QHash>

namespace shop {

namespace {

const QHash<QString, QString> &screenTable()
{
    static const QHash<QString, QString> table{
        {QStringLiteral("splash"), QStringLiteral("App/SplashScreen.qml")},
        {QStringLiteral("login"), QStringLiteral("Features/Auth/LoginScreen.qml")},
        {QStringLiteral("register"), QStringLiteral("Features/Auth/RegisterScreen.qml")},
        {QStringLiteral("category"), QStringLiteral("Features/Catalog/CategoryScreen.qml")},
        {QStringLiteral("product"), QStringLiteral("Features/Catalog/ProductScreen.qml")},
        {QStringLiteral("search"), QStringLiteral("Features/Catalog/SearchScreen.qml")},
        {QStringLiteral("checkout"), QStringLiteral("Features/Cart/CheckoutScreen.qml")},
        {QStringLiteral("orders"), QStringLiteral("Features/Orders/OrdersScreen.qml")},
        {QStringLiteral("order"), QStringLiteral("Features/Orders/OrderScreen.qml")},
        {QStringLiteral("addresses"), QStringLiteral("Features/Profile/AddressesScreen.qml")},
        {QStringLiteral("chat"), QStringLiteral("Features/Profile/ChatScreen.qml")},
        {QStringLiteral("notifications"), QStringLiteral("Features/Profile/NotificationsScreen.qml")},
        {QStringLiteral("settings"), QStringLiteral("Features/Profile/SettingsScreen.qml")},
        {QStringLiteral("home"), QStringLiteral("Features/Home/HomeScreen.qml")},
        {QStringLiteral("catalog"), QStringLiteral("Features/Catalog/CatalogScreen.qml")},
        {QStringLiteral("favorites"), QStringLiteral("Features/Favorites/FavoritesScreen.qml")},
        {QStringLiteral("cart"), QStringLiteral("Features/Cart/CartScreen.qml")},
        {QStringLiteral("profile"), QStringLiteral("Features/Profile/ProfileScreen.qml")},
    };
    return table;
}

const QString kPrefix = QStringLiteral("/qt/qml/Shop/");

} // namespace

QString screenResource(const QString &routeName)
{
    const auto it = screenTable().constFind(routeName);
    return it == screenTable().constEnd() ? QString() : QStringLiteral(":") + kPrefix + *it;
}

QUrl placeholderScreenUrl()
{
    return QUrl(QStringLiteral("qrc:") + kPrefix + QStringLiteral("App/PlaceholderScreen.qml"));
}

QUrl screenUrl(const QString &routeName)
{
    return screenUrl(routeName, [](const QString &resource) { return QFile::exists(resource); });
}

QUrl screenUrl(const QString &routeName, const std::function<bool(const QString &)> &resourceExists)
{
    const QString resource = screenResource(routeName);
    if (resource.isEmpty() || !resourceExists(resource))
        return placeholderScreenUrl();
    return QUrl(QStringLiteral("qrc") + resource);
}

} // namespace shop

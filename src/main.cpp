/*
 * Reads the start route from the command line, then creates the application and runs its event
 * loop; a failed start exits with 1.
 */
#include "app/shop_app.h"
#include "app/qml_plugins.h"
#include "core/env.h"

#include <QGuiApplication>

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    shop::startRoute() = shop::routeFromArguments(arguments);

    QGuiApplication app(argc, argv);
    shop::ShopApp shopApp;
    if (!shopApp.start())
        return 1;
    return app.exec();
}

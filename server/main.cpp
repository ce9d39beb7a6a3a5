// Placeholder until the demo shop lands: listens on loopback and answers 404.
#include <QCoreApplication>
#include <QHttpServer>
#include <QHostAddress>
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QHttpServer server;
    if (server.listen(QHostAddress::LocalHost, SHOP_DEMO_DEFAULT_PORT) == 0)
        return 1;
    return app.exec();
}

// shop-demo-server: the shop API and web pages of a demo shop on loopback.
#include "http_server.h"
#include "photos.h"
#include "products.h"
#include "shop.h"

#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <cstdio>

using namespace demo;

namespace {

// The suffixes name the side files SQLite keeps next to a database; a leftover journal could
// otherwise be applied to the new file. Missing files are no error: the result of remove() is
// ignored.
void removeDatabase(const QString &file)
{
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(file + QLatin1String(suffix));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("shop-demo-server"));

    const ParsedOptions parsed = parseOptions(app.arguments().mid(1));
    if (!parsed.options) {
        std::fprintf(stderr, "shop-demo-server: %s\nRun with --help for the options.\n", qPrintable(parsed.error));
        return 2;
    }
    Options options = *parsed.options;
    if (options.help) {
        std::fputs(helpText().toUtf8().constData(), stdout);
        return 0;
    }
    if (options.dataFile.isEmpty())
        options.dataFile = defaultDataFile();
    if (options.reset)
        removeDatabase(options.dataFile);

    // Declared before the router and the server, whose callbacks hold references to it, so it is
    // destroyed after them.
    Shop shop(options);
    QString error;
    if (!shop.db.open(options.dataFile, &error)) {
        std::fprintf(stderr, "shop-demo-server: cannot open %s: %s\nRun with --reset to start again from the seed.\n",
                     qPrintable(options.dataFile), qPrintable(error));
        return 1;
    }
    if (shop.db.restarted())
        std::fprintf(stderr, "shop-demo-server: %s was written by another version; starting again from the seed\n", qPrintable(options.dataFile));
    // Seeding runs only on an empty catalogue, so a restart keeps earlier data. A failure here
    // ends the program before the port is opened.
    try {
        if (shop.db.isEmpty())
            seed(shop);
        // The listed products are loaded now rather than by the first request.
        catalogSnapshot(shop);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "shop-demo-server: seeding failed: %s\n", e.what());
        return 1;
    }

    Router router;
    router.setAuthenticator([&shop](const Request &r, bool required) { return authenticate(shop, r, required); });
    addAuthRoutes(router, shop);
    addCatalogRoutes(router, shop);
    addFeedbackRoutes(router, shop);
    addCartRoutes(router, shop);
    addAccountRoutes(router, shop);
    addChatRoutes(router, shop);
    addCheckoutRoutes(router, shop);
    addOrderRoutes(router, shop);

    Faults faults(options);
    HttpServer server(
        [&](const Request &request) {
            // API paths lose their first two segments, so the router sees "auth/me" for
            // "/api/v1/auth/me". Elsewhere media gets the first say, and what it declines goes to
            // the site pages.
            if (request.segments.size() >= 2 && request.segments[0] == QLatin1String("api")
                && request.segments[1] == QLatin1String("v1"))
                return router.dispatch(request, request.segments.mid(2));
            if (auto media = mediaResponse(request))
                return *media;
            return sitePage(shop, request);
        },
        &faults);
    server.setSignInLimit(options.signInsPerMinute);
    const quint16 port = server.open(QHostAddress::LocalHost, options.port);
    if (port == 0) {
        std::fprintf(stderr, "shop-demo-server: cannot listen on 127.0.0.1:%d\n", int(options.port));
        return 1;
    }
    const QString listening = QStringLiteral("http://127.0.0.1:%1").arg(port);
    // Set after open() because the address needs the real port. No handler runs before it, as
    // requests are served only once app.exec() starts the event loop.
    shop.siteUrl = options.siteUrl.isEmpty() ? listening : options.siteUrl;
    std::printf("shop-demo-server listening on %s\n", qPrintable(listening));
    // Output to a pipe is buffered in blocks, so a program that waits for this line would not see
    // it without the flush.
    std::fflush(stdout);
    return app.exec();
}

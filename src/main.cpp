/*
 * Reads the command line first, then either answers it on the console or runs the graphical
 * client. Everything that names the application to the desktop is settled before QApplication is
 * built. After that the launch claims the single instance, turns links into a start route, stores
 * that route and starts the shop. Later launches are served only after that start has succeeded.
 */
#include "app/command_line.h"
#include "app/qml_plugins.h"
#include "app/qt_translations.h"
#include "app/shop_app.h"
#include "app/single_instance.h"
#include "core/env.h"
#include "router/deep_link.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

void print(FILE *stream, const QString &text)
{
    // The temporary byte array lives until the end of this full expression, so the pointer stays
    // valid during fputs.
    std::fputs(text.toLocal8Bit().constData(), stream);
    if (!text.endsWith(QLatin1Char('\n')))
        std::fputc('\n', stream);
}

// "--help", "--version" and a wrong command line need no window system.
int answerWithoutWindows(int argc, char *argv[], const shop::CommandLine &line)
{
    QCoreApplication core(argc, argv);
    shop::installQtTranslations();
    switch (line.action) {
    case shop::CommandLine::ShowHelp:
        print(stdout, shop::commandLineHelp());
        return 0;
    case shop::CommandLine::ShowVersion:
        print(stdout, shop::versionText());
        return 0;
    // Any other action is treated as an error, and exit code 1 lets a script tell it from help and
    // version.
    default:
        print(stderr, line.error + QStringLiteral("\nСправка: magazin --help"));
        return 1;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const shop::CommandLine line = shop::parseCommandLine(arguments);
    if (line.action != shop::CommandLine::Run)
        return answerWithoutWindows(argc, argv, line);

    QGuiApplication::setDesktopFileName(QLatin1String(shop::kApplicationId));
    // The X11 window class names the application by its id too, unless the
    // command line names it otherwise.
    std::vector<char *> qtArguments(argv, argv + argc);
    // QApplication keeps using the argument strings for its whole lifetime and takes them as
    // non-const char pointers, hence writable static arrays instead of literals.
    static char nameOption[] = "-name";
    static char applicationId[sizeof shop::kApplicationId];
    std::memcpy(applicationId, shop::kApplicationId, sizeof applicationId);
    if (!arguments.contains(QLatin1String("-name")) && !arguments.contains(QLatin1String("--name"))) {
        // The program name must stay first: {"magazin", "x"} becomes {"magazin", "-name", id,
        // "x"}.
        qtArguments.insert(qtArguments.begin() + 1, {nameOption, applicationId});
    }
    // The closing null follows the argv convention and is not counted: four arguments make a
    // vector of five and a qtArgc of 4.
    qtArguments.push_back(nullptr);
    int qtArgc = int(qtArguments.size()) - 1;
    // Widgets' application: the receipt's print dialog is a widget.
    QApplication app(qtArgc, qtArguments.data());

    // A client that already runs takes the request, and this launch ends:
    // two processes never write the same preferences.
    shop::SingleInstance instance;
    const shop::LaunchRequest request{line.route, line.links, line.newWindow};
    switch (instance.claimOrHandOver(request)) {
    case shop::SingleInstance::HandedOver:
        return 0;
    case shop::SingleInstance::NoAnswer:
        print(stderr, QStringLiteral("Магазин уже запущен, но не отвечает. Закройте его и попробуйте снова."));
        return 1;
    case shop::SingleInstance::First:
    case shop::SingleInstance::NoBus:
        break;
    }

    QString route = line.route.isEmpty() ? shop::startRoute() : line.route;
    // An accepted link overrides the explicit route, and with several links the last one wins; one
    // refused link ends the launch.
    for (const QString &link : line.links) {
        const shop::DeepLink mapped = shop::mapDeepLink(link, shop::Env::siteUrl());
        if (!mapped.accepted()) {
            print(stderr, mapped.refusal);
            return 1;
        }
        route = mapped.route;
    }
    shop::startRoute() = route;

    shop::ShopApp shopApp;
    if (!shopApp.start())
        return 1;
    instance.serve([&shopApp](const shop::LaunchRequest &later) { shop::openLaunch(shopApp, later); });
    return app.exec();
}

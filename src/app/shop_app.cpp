#include "shop_app.h"
#include "photo_network.h"
#include "desktop_notifications.h"
#include "qt_translations.h"
#include "router/deep_link.h"
#include "router/routes.h"
#include "ui/feedback/toast.h"
#include "window_geometry.h"
#include "core/env.h"
#include "providers/session_notifier.h"
#include "providers/app_scope.h"
#include "memory_setup.h"
#include "render_setup.h"
#include "router/router.h"
#include "startup_marks.h"
#include "ui/brand/fonts.h"
#include "window_navigation.h"

#include <QCoreApplication>
#include <QCoroQml>
#include <QDebug>
#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QQmlComponent>
#include <QQmlError>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QScreen>
#include <QSettings>
#include <QTranslator>
#include <QUrl>
#include <algorithm>
#include <memory>

namespace shop {

namespace {

// Where the first window's size and position are kept. Other windows open
// cascaded from it, this far down and to the right, and are not kept.
const QString kGeometryKey = QStringLiteral("window/geometry");
constexpr int kCascadeStep = 32;

void bringToFront(QQuickWindow *window)
{
    if (window->visibility() == QWindow::Minimized)
        window->showNormal();
    else
        window->show();
    window->raise();
    window->requestActivate();
}

} // namespace

ShopApp::ShopApp(AppConfig config, QObject *parent) : QObject(parent), m_config(std::move(config))
{
    m_settledAfterNavigation.setSingleShot(true);
    m_settledAfterNavigation.setInterval(1500);
    // What a closed page held is free once the script engine has let go of
    // it too: its collection runs first, the objects it drops are deleted on
    // the next turn of the event loop, and only then is the heap trimmed.
    connect(&m_settledAfterNavigation, &QTimer::timeout, this, [this] {
        if (m_engine)
            m_engine->collectGarbage();
        QTimer::singleShot(200, this, [] { giveBackFreeMemory(); });
    });
}

ShopApp::~ShopApp()
{
    // The windows go before the routers and the state they show.
    m_windows.clear();
    m_windowComponent.reset();
    m_engine.reset();
    if (AppScope::current() == m_scope.get())
        AppScope::setCurrent(nullptr);
}

void ShopApp::prepareApplication()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    QGuiApplication::setOrganizationName(QStringLiteral("shop"));
    QGuiApplication::setApplicationName(QStringLiteral("shop"));
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/shop/icons/ru.magazin.Shop.svg")));
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // The actions QML starts answer through QCoro's task type.
    QCoro::Qml::registerTypes();

    installQtTranslations();

    QQuickStyle::setStyle(QStringLiteral("Basic"));
    loadFonts();
}

QQuickWindow *ShopApp::window() const { return m_windows.empty() ? nullptr : m_windows.front().window.get(); }

Router *ShopApp::router() const { return m_windows.empty() ? nullptr : m_windows.front().navigation->router(); }

Router *ShopApp::router(const QQuickWindow *window) const
{
    for (const AppWindow &entry : m_windows) {
        if (entry.window.get() == window)
            return entry.navigation->router();
    }
    return nullptr;
}

bool ShopApp::start()
{
    prepareApplication();
    chooseSceneGraphBackend();
    m_scope = std::make_unique<AppScope>(m_config);
    AppScope::setCurrent(m_scope.get());
    // The first window's router stands before its QML is loaded, so that the
    // home data can be asked for as soon as the session is known.
    auto navigation = std::make_unique<WindowNavigation>(m_config.startRoute, m_scope->session());
    prefetchHome(navigation->router());
    // The keychain is asked while the window's QML loads.
    m_scope->session()->restoreNow();

    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_photoNetwork = std::make_unique<PhotoNetworkFactory>(
        QUrl(m_config.apiUrl).adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment),
        m_config.photoCacheDir.isEmpty() ? photoCacheDir() : m_config.photoCacheDir);
    m_engine->setNetworkAccessManagerFactory(m_photoNetwork.get());
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    // Qt.quit() (Ctrl+Q) ends the program once the current event is done.
    connect(m_engine.get(), &QQmlEngine::quit, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    // One component for every window: each is made with its own router.
    m_windowComponent =
        std::make_unique<QQmlComponent>(m_engine.get(), QUrl(QStringLiteral("qrc:/qt/qml/Shop/App/Main.qml")));
    QQuickWindow *w = addWindow(std::move(navigation), savedGeometry(m_config.settingsFile, kGeometryKey));
    if (!w)
        return false;
    // Only the first window's place is kept between runs.
    new WindowGeometryKeeper(w, m_config.settingsFile, kGeometryKey, w);
    if (StartupMarks::enabled())
        new StartupMarks(w, m_scope->catalogLoaders().home, this);
    // A notification's "Открыть" shows its order, the chat or the product in the window
    // the shopper used last, brought to the front.
    auto *desktop = new DesktopNotifications([this](const QString &route) { openRoute(route, false); },
                                             QDBusConnection::sessionBus(), this);
    connect(m_scope->alerts(), &ShopAlerts::alert, desktop, &DesktopNotifications::show);
    // A favourite's lower price or return to stock is told only while no
    // window of the program is in front: in front, its tile shows it.
    connect(m_scope->favoriteWatch(), &FavoriteWatch::alert, desktop, &DesktopNotifications::show);
    m_scope->favoriteWatch()->setInBackground(
        [] { return QGuiApplication::applicationState() != Qt::ApplicationActive; });
    return true;
}

QQuickWindow *ShopApp::openWindow(const QString &route)
{
    const QQuickWindow *first = window();
    if (!first)
        return nullptr;
    return addWindow(std::make_unique<WindowNavigation>(route, m_scope->session()),
                     QRect(first->position() + QPoint(kCascadeStep, kCascadeStep), first->size()));
}

QQuickWindow *ShopApp::activeWindow() const
{
    for (const AppWindow &entry : m_windows) {
        if (entry.window.get() == m_lastActive)
            return m_lastActive;
    }
    return window();
}

QQuickWindow *ShopApp::openRoute(const QString &route, bool newWindow)
{
    QQuickWindow *target = newWindow ? openWindow(route) : activeWindow();
    if (!target)
        return nullptr;
    if (!newWindow && !route.isEmpty())
        showRoute(router(target), route);
    bringToFront(target);
    return target;
}

QQuickWindow *ShopApp::openLink(const QString &link, bool newWindow)
{
    const DeepLink mapped = mapDeepLink(link, Env::siteUrl());
    if (mapped.accepted())
        return openRoute(mapped.route, newWindow);
    QQuickWindow *target = activeWindow();
    if (!target)
        return nullptr;
    showToast(target->contentItem(), mapped.refusal, ToastTone::Error);
    bringToFront(target);
    return target;
}

void ShopApp::showRoute(Router *router, const QString &route)
{
    // While the session loads every page waits on the splash; the route is
    // shown once the window has left it.
    if (router->sessionPhase() == SessionPhase::Loading) {
        auto once = std::make_shared<QMetaObject::Connection>();
        *once = connect(
            m_scope->session(), &SessionNotifier::stateChanged, router,
            [this, router, route, once] {
                if (router->sessionPhase() == SessionPhase::Loading)
                    return;
                disconnect(*once);
                showRoute(router, route);
            },
            Qt::QueuedConnection);
        return;
    }
    // A tab is switched to; any other page goes on top, so that back returns.
    if (matchLocation(route).kind == RouteKind::Tab)
        router->go(route);
    else
        router->push(route);
}

QQuickWindow *ShopApp::addWindow(std::unique_ptr<WindowNavigation> navigation, std::optional<QRect> geometry)
{
    QVariantMap properties{{QStringLiteral("router"), QVariant::fromValue(navigation->router())}};
    // Placed before it is first shown, so that it does not jump.
    if (geometry) {
        properties.insert(QStringLiteral("x"), geometry->x());
        properties.insert(QStringLiteral("y"), geometry->y());
        properties.insert(QStringLiteral("width"), geometry->width());
        properties.insert(QStringLiteral("height"), geometry->height());
    }
    std::unique_ptr<QObject> root(m_windowComponent->createWithInitialProperties(properties));
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    if (!window) {
        for (const QQmlError &error : m_windowComponent->errors())
            qWarning().noquote() << error.toString();
        return nullptr;
    }
    root.release();
    // A closed page is destroyed after its leave animation.
    connect(navigation->router(), &Router::stackChanged, &m_settledAfterNavigation, qOverload<>(&QTimer::start));
    connect(navigation->router(), &Router::newWindowRequested, this,
            [this](const QString &location) { openRoute(location, true); });
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, window, [this, window](QWindow *focused) {
        if (focused == window)
            m_lastActive = window;
    });
    // A closed window goes, with its router, once the close is done; the
    // last one closing ends the program.
    connect(window, &QWindow::visibleChanged, this, [this, window](bool visible) {
        if (!visible)
            QTimer::singleShot(0, this, [this, window] { dropWindow(window); });
    });
    m_windows.push_back(AppWindow{std::move(navigation), std::unique_ptr<QQuickWindow>(window)});
    return window;
}

void ShopApp::dropWindow(QQuickWindow *window)
{
    const auto closed = std::find_if(m_windows.begin(), m_windows.end(), [window](const AppWindow &entry) {
        return entry.window.get() == window && !window->isVisible();
    });
    if (closed == m_windows.end())
        return;
    // The window goes before the router it shows (moving the later entries
    // up would otherwise replace this router first).
    closed->window.reset();
    m_windows.erase(closed);
}

void ShopApp::prefetchHome(const Router *router)
{
    // A window that opens on the home screen asks for its data as soon as the
    // session is known, while the shell and the screen are still being built.
    AppScope *scope = m_scope.get();
    auto start = [scope, router] {
        if (scope->session()->phase() != SessionNotifier::Loading && router->shellActive()
            && router->routeName() == QLatin1String("home"))
            scope->catalogLoaders().home->ensureStarted();
    };
    // After the loaders have taken in the new identity, so this first load is
    // not marked out of date by the same change.
    connect(scope->session(), &SessionNotifier::identityChanged, router, start);
    start();
}


} // namespace shop

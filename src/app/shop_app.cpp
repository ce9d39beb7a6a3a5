#include "shop_app.h"
#include "desktop_notifications.h"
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

namespace shop {

namespace {

// Where the first window's size and position are kept. Other windows open
// cascaded from it, this far down and to the right, and are not kept.
const QString kGeometryKey = QStringLiteral("window/geometry");
constexpr int kCascadeStep = 32;

void restoreGeometry(QQuickWindow *window, const QString &key)
{
    const QRect saved = QSettings().value(key).toRect();
    if (!saved.isValid() || saved.width() < 360 || saved.height() < 480)
        return;
    // Only where it is still on a screen (a monitor may have gone away).
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().intersects(saved)) {
            window->setGeometry(saved);
            return;
        }
    }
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
    saveGeometry();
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

    auto *qtTranslator = new QTranslator(qApp);
    if (qtTranslator->load(QLocale(QLocale::Russian), QStringLiteral("qt"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTranslator);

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
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    // One component for every window: each is made with its own router.
    m_windowComponent =
        std::make_unique<QQmlComponent>(m_engine.get(), QUrl(QStringLiteral("qrc:/qt/qml/Shop/App/Main.qml")));
    QQuickWindow *w = addWindow(std::move(navigation), kGeometryKey);
    if (!w)
        return false;
    restoreGeometry(w, kGeometryKey);
    if (StartupMarks::enabled())
        new StartupMarks(w, m_scope->catalogLoaders().home, this);
    // A notification's "Открыть" shows its order or the chat in the first
    // window, brought to the front.
    auto *desktop = new DesktopNotifications(
        [this](const QString &route) {
            QQuickWindow *first = window();
            if (!first)
                return;
            router()->push(route);
            first->show();
            first->raise();
            first->requestActivate();
        },
        QDBusConnection::sessionBus(), this);
    connect(m_scope->alerts(), &ShopAlerts::alert, desktop, &DesktopNotifications::show);
    return true;
}

QQuickWindow *ShopApp::openWindow(const QString &route)
{
    const QQuickWindow *first = window();
    if (!first)
        return nullptr;
    QQuickWindow *opened = addWindow(std::make_unique<WindowNavigation>(route, m_scope->session()), QString());
    if (opened)
        opened->setGeometry(QRect(first->position() + QPoint(kCascadeStep, kCascadeStep), first->size()));
    return opened;
}

QQuickWindow *ShopApp::addWindow(std::unique_ptr<WindowNavigation> navigation, const QString &geometryKey)
{
    const QVariantMap properties{{QStringLiteral("router"), QVariant::fromValue(navigation->router())}};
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
    m_windows.push_back(AppWindow{std::move(navigation), std::unique_ptr<QQuickWindow>(window), geometryKey});
    return window;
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

void ShopApp::saveGeometry() const
{
    for (const AppWindow &entry : m_windows) {
        if (!entry.geometryKey.isEmpty() && entry.window->visibility() == QWindow::Windowed)
            QSettings().setValue(entry.geometryKey, entry.window->geometry());
    }
}

} // namespace shop

#pragma once
#include "providers/app_config.h"

#include <QObject>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QString>
#include <QTimer>
#include <QRect>
#include <memory>
#include <optional>
#include <vector>

class QQmlComponent;
class QQmlNetworkAccessManagerFactory;
class QQuickWindow;

namespace shop {

class AppScope;
class Router;
class WindowNavigation;

// The application root: locale, fonts, translations, the state container
// (AppScope) and the QML windows. The state belongs to the application and is
// shared by every window; each window has its own navigation (router, tab
// stacks, toasts) and geometry. The first window opens on the start route and
// keeps its size and position between runs.
class ShopApp : public QObject {
    Q_OBJECT
public:
    explicit ShopApp(AppConfig config = {}, QObject *parent = nullptr);
    ~ShopApp() override;
    // Loads the first window; false when the QML could not be loaded.
    bool start();
    QQmlApplicationEngine *engine() const { return m_engine.get(); }
    AppScope *scope() const { return m_scope.get(); }
    // The first window.
    QQuickWindow *window() const;
    // Opens another window on the same state, with a router of its own
    // standing on `route`, cascaded from the first; null before start() or
    // when the QML could not be made. Its geometry is not kept.
    QQuickWindow *openWindow(const QString &route);
    // The window the shopper used last; the first one before any was active.
    QQuickWindow *activeWindow() const;
    // Shows `route` in the last used window (a tab's route switches to the
    // tab, any other page goes on top of it) or, with `newWindow`, in a new
    // window, and brings that window to the front; an empty route only
    // brings the last used window to the front. Null before start().
    QQuickWindow *openRoute(const QString &route, bool newWindow);
    // A link from outside (router/deep_link.h): opened as its route, or
    // refused with a toast in the last used window, which comes to the front
    // either way. Null before start().
    QQuickWindow *openLink(const QString &link, bool newWindow);
    // The router of the first window, or of `window` (null for a window that
    // is not one of this application's).
    Router *router() const;
    Router *router(const QQuickWindow *window) const;

    // Process-wide set-up shared with the tests that open windows: locale "ru",
    // the toolkit's Russian texts, the bundled fonts and the font family list.
    static void prepareApplication();

private:
    // One window and what belongs to it alone. The window goes before the
    // navigation it shows.
    struct AppWindow {
        std::unique_ptr<WindowNavigation> navigation;
        std::unique_ptr<QQuickWindow> window;
    };

    // Makes a window from Main.qml showing `navigation`'s router, placed at
    // `geometry` when given, and keeps both; null when the QML could not be
    // made.
    QQuickWindow *addWindow(std::unique_ptr<WindowNavigation> navigation, std::optional<QRect> geometry);
    // Forgets a window that has been closed.
    void dropWindow(QQuickWindow *window);
    void showRoute(Router *router, const QString &route);
    void prefetchHome(const Router *router);

    AppConfig m_config;
    std::unique_ptr<AppScope> m_scope;
    // The engine's picture loads (photo_network.h); it outlives the engine.
    std::unique_ptr<QQmlNetworkAccessManagerFactory> m_photoNetwork;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    std::unique_ptr<QQmlComponent> m_windowComponent;
    std::vector<AppWindow> m_windows; // the first one first
    QPointer<QQuickWindow> m_lastActive;
    // Gives the heap's free pages back once a page change has settled.
    QTimer m_settledAfterNavigation;
};

} // namespace shop

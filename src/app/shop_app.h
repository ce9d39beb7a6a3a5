#pragma once
#include "providers/app_config.h"

#include <QObject>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QString>
#include <QTimer>
#include <memory>
#include <vector>

class QQmlComponent;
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
        QString geometryKey; // where its geometry is kept; empty: not kept
    };

    // Makes a window from Main.qml showing `navigation`'s router and keeps
    // both; null when the QML could not be made.
    QQuickWindow *addWindow(std::unique_ptr<WindowNavigation> navigation, const QString &geometryKey);
    void prefetchHome(const Router *router);
    void saveGeometry() const;

    AppConfig m_config;
    std::unique_ptr<AppScope> m_scope;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    std::unique_ptr<QQmlComponent> m_windowComponent;
    std::vector<AppWindow> m_windows; // the first one first
    // Gives the heap's free pages back once a page change has settled.
    QTimer m_settledAfterNavigation;
};

} // namespace shop

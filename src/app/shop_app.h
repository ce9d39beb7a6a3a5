#pragma once
#include "providers/app_config.h"

#include <QObject>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <memory>

class QQuickWindow;

namespace shop {

class AppScope;

// The application root: locale, fonts, translations, the state container
// (AppScope) and the QML window, opened on the start route. The window keeps
// its size and position between runs.
class ShopApp : public QObject {
    Q_OBJECT
public:
    explicit ShopApp(AppConfig config = {}, QObject *parent = nullptr);
    ~ShopApp() override;
    // Loads the window; false when the QML could not be loaded.
    bool start();
    QQmlApplicationEngine *engine() const { return m_engine.get(); }
    AppScope *scope() const { return m_scope.get(); }
    QQuickWindow *window() const;

    // Process-wide set-up shared with the tests that open windows: locale "ru",
    // the toolkit's Russian texts, the bundled fonts and the font family list.
    static void prepareApplication();

private:
    void prefetchHome();
    void restoreGeometry(QQuickWindow *window) const;
    void saveGeometry() const;

    AppConfig m_config;
    std::unique_ptr<AppScope> m_scope;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
};

} // namespace shop

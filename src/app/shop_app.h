#pragma once
#include <QObject>
#include <QQmlApplicationEngine>
#include <memory>

namespace shop {

// The application root: locale, fonts, translations, the QML engine and the
// window, opened on the start route.
class ShopApp : public QObject {
    Q_OBJECT
public:
    explicit ShopApp(QObject *parent = nullptr);
    ~ShopApp() override;
    // Loads the window; false when the QML could not be loaded.
    bool start();
    QQmlApplicationEngine *engine() const { return m_engine.get(); }

    // Process-wide set-up shared with the tests that open windows: locale "ru",
    // the toolkit's Russian texts, the bundled fonts and the font family list.
    static void prepareApplication();

private:
    std::unique_ptr<QQmlApplicationEngine> m_engine;
};

} // namespace shop

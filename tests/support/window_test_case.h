#pragma once
// What every window test shares: the test object's set-up (the application
// prepared, QML warnings caught, each one failing the test that printed it),
// the demo shopper signed in, the window pictured at both widths, and the
// client reached its start page.
#include "app/shop_app.h"
#include "qml_warning_log.h"

#include <QObject>
#include <QQuickWindow>
#include <QString>
#include <memory>

namespace shop::test {

// The demo shop's seeded shopper.
inline const QString demoEmail = QStringLiteral("demo@example.com");
inline const QString demoPassword = QStringLiteral("demo12345");

// Base of the window tests' test objects. A QML warning is a fault of a view:
// one printed during a test fails it.
class WindowTestCase : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

private:
    std::unique_ptr<QmlWarningLog> m_qmlWarnings;
};

// Signs the demo shopper in through the client's session; the test fails
// when the shop does not answer in time.
void signInAsDemo(ShopApp &app);
// Signs the demo shopper in over the API of `config` and stores the token
// where a client of that configuration reads it, as an earlier run left it;
// false when no token came.
bool storeDemoToken(const AppConfig &config);

// Opens the client `width` px wide and waits until it shows `route` (the
// home page unless it was started elsewhere); null, with the failure
// recorded, when it does not get there.
QQuickWindow *openOn(ShopApp &app, int width, const QString &route = QStringLiteral("/home"));

// The same, then signs the demo shopper in there.
QQuickWindow *openSignedIn(ShopApp &app, int width, const QString &route = QStringLiteral("/home"));

// Opens the client `width` px wide as the active window, so that the
// keyboard reaches it; null when it did not open or was never activated.
QQuickWindow *openActive(ShopApp &app, int width);

// Screenshots `window` at 1280 and at 480 px as "<name>-<width>", each after
// the layout has settled, and leaves it 1280 px wide again.
void shoot(QQuickWindow *window, const QString &name);

} // namespace shop::test

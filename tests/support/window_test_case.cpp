/*
 * Takes a window test from a prepared application to an open client, signed in where needed. The
 * openers build on each other: openSignedIn calls openOn, which waits for the route before the
 * session logs in. A step that fails ends in a null window, so callers check the pointer before
 * going on.
 */
#include "window_test_case.h"

#include "await.h"
#include "client_window.h"
#include "core/api_client.h"
#include "core/local_store.h"
#include "core/token_storage.h"
#include "data/auth_repository.h"
#include "providers/app_scope.h"
#include "quick_probe.h"
#include "router/router.h"

#include <QTest>

namespace shop::test {

void WindowTestCase::initTestCase()
{
    ShopApp::prepareApplication();
    m_qmlWarnings = std::make_unique<QmlWarningLog>();
}

void WindowTestCase::cleanupTestCase() { m_qmlWarnings.reset(); }

// Qt Test runs this after each test function and data row, so a failure here counts against the
// one just run.
void WindowTestCase::cleanup()
{
    const QStringList printed = m_qmlWarnings->take();
    QVERIFY2(printed.isEmpty(), qPrintable(QStringLiteral("QML warnings:\n") + printed.join(QLatin1Char('\n'))));
}

void signInAsDemo(ShopApp &app) { await(app.scope()->session()->login(demoEmail, demoPassword), contentTimeoutMs); }

bool storeDemoToken(const AppConfig &config)
{
    LocalStore store(config.settingsFile);
    TokenStorage tokens(config.keychainService, &store);
    // Logging in is what fetches the token, so this client's token source has none to give.
    ApiClient api(QUrl(config.apiUrl), []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; });
    AuthRepository auth(api);
    const SignInResult signedIn = await(auth.login(demoEmail, demoPassword), contentTimeoutMs);
    await(tokens.write(signedIn.token), contentTimeoutMs);
    return !signedIn.token.isEmpty();
}

QQuickWindow *openOn(ShopApp &app, int width, const QString &route)
{
    QQuickWindow *window = openClient(app, width);
    // The Qt Test macros return from the enclosing function without a value; inside a lambda they
    // leave only the lambda, and currentTestFailed tells the outcome.
    [&] {
        QVERIFY2(window, "the window did not open");
        QTRY_COMPARE_WITH_TIMEOUT(app.router()->location(), route, contentTimeoutMs);
    }();
    return QTest::currentTestFailed() ? nullptr : window;
}

QQuickWindow *openSignedIn(ShopApp &app, int width, const QString &route)
{
    QQuickWindow *window = openOn(app, width, route);
    if (!window)
        return nullptr;
    signInAsDemo(app);
    [&] { QVERIFY2(app.scope()->session()->signedIn(), "the demo shopper was not signed in"); }();
    return QTest::currentTestFailed() ? nullptr : window;
}

QQuickWindow *openActive(ShopApp &app, int width)
{
    QQuickWindow *window = openClient(app, width);
    if (!window)
        return nullptr;
    window->requestActivate();
    return QTest::qWaitForWindowActive(window) ? window : nullptr;
}

void shoot(QQuickWindow *window, const QString &name)
{
    for (int width : {1280, 480}) {
        window->resize(width, 860);
        // A resize may take effect only after events are handled, so the width is waited for.
        QTRY_COMPARE(window->width(), width);
        QTest::qWait(500);
        QVERIFY(!saveScreenshot(window, QStringLiteral("%1-%2").arg(name).arg(width)).isEmpty());
    }
    window->resize(1280, 860);
    QTRY_COMPARE(window->width(), 1280);
}

} // namespace shop::test

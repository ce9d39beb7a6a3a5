#pragma once
// The real client in a real window against a demo shop of the test's own:
// the fixture every window test starts from, the window opened at a width,
// and the screen on top of the pages shown over the shell.
#include "app/shop_app.h"
#include "client_config.h"
#include "demo_server.h"
#include "quick_probe.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

namespace shop::test {

// How long content may take to arrive. Every request first reads the token
// from the keyring daemon, which under the full parallel test run has been
// seen to answer a D-Bus call only after that call's 25 s timeout.
inline constexpr int contentTimeoutMs = 40000;

// The demo shop and the client against it, each test's own.
struct ClientOnDemoShop {
    DemoServer server;
    QTemporaryDir dir;
    ShopApp app{clientConfig(server.apiUrl(), dir)};
};

// Starts `app` and shows its window `width` px wide and 860 px high; null
// when the window did not start or was never exposed.
inline QQuickWindow *openClient(ShopApp &app, int width)
{
    if (!app.start())
        return nullptr;
    QQuickWindow *window = app.window();
    window->resize(width, 860);
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

// The screen of the page on top of the top-level stack (the pages shown over
// the shell), or null when there is none.
inline QQuickItem *topScreen(QQuickWindow *window)
{
    const auto views = findItems(window->contentItem(), [](QQuickItem *i) { return i->property("topView").isValid(); });
    auto *stack = views.isEmpty() ? nullptr : views.constFirst()->property("topView").value<QQuickItem *>();
    auto *page = stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
    return page ? page->property("screen").value<QQuickItem *>() : nullptr;
}

} // namespace shop::test

// Where the real client leads the shopper, against the demo shop on loopback
// behind a counting relay: a start route with nothing under it goes back to
// the shell's home (Esc, Alt+Left, the page's back arrow); a guest's order
// link shows the sign-in prompt and asks the shop for nothing, and signing in
// there comes back to the order; a session the shop ends (a revoked token, a
// blocked account) says so in a toast; signing in from a product's question
// returns to that product as it was left. Screenshots go to
// <build>/screenshots; a QML warning fails the test.
#include "app/shop_app.h"
#include "await.h"
#include "client_window.h"
#include "core/api_client.h"
#include "features/product/product_model.h"
#include "providers/app_scope.h"
#include "quick_probe.h"
#include "relayed_client.h"
#include "router/router.h"
#include "router/routes.h"
#include "ui/feedback/toast.h"
#include "window_test_case.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>

using namespace shop;
using namespace shop::test;

namespace {

// The shell's navigation on screen: the floating bar of a narrow window or
// the rail of a wide one, told by their QML type.
QQuickItem *shownNavigation(QQuickWindow *window)
{
    return findItems(window->contentItem(), [](QQuickItem *i) {
               const QString type = QString::fromLatin1(i->metaObject()->className());
               return (type.startsWith(QLatin1String("GlassNavBar")) || type.startsWith(QLatin1String("ShellRail")))
                   && isShown(i);
           })
        .value(0);
}

// How many requests for the shopper's orders went through the relay.
int orderRequests(const RelayedClient &client)
{
    int count = 0;
    for (const QString &request : client.relay.requests())
        count += request.section(QLatin1Char(' '), 1).startsWith(QLatin1String("/api/v1/orders")) ? 1 : 0;
    return count;
}

// How many pixels of `area` in the window's frame are not `ground`: what
// shows through a page that should be opaque there. What showed through
// after a sign-in was one step of grey off the ground, so no step is allowed.
int strayPixels(QQuickWindow *window, const QRect &area, const QColor &ground)
{
    const QImage frame = window->grabWindow();
    const QRect inside = area.intersected(frame.rect());
    int stray = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            stray += frame.pixelColor(x, y).rgb() != ground.rgb() ? 1 : 0;
    return stray;
}

// Opens `client` active (the keys reach it) and `width` px wide, on `route`.
QQuickWindow *openActiveOn(RelayedClient &client, int width, const QString &route)
{
    QQuickWindow *window = openActive(client.app, width);
    [&] {
        QVERIFY2(window, "the window did not open");
        QTRY_COMPARE_WITH_TIMEOUT(client.app.router()->location(), route, contentTimeoutMs);
    }();
    return QTest::currentTestFailed() ? nullptr : window;
}

} // namespace

class WindowNavigationTest : public WindowTestCase {
    Q_OBJECT

private slots:
    // A guest opened on an account page over nothing: back, by each of the
    // window's ways, shows the shell's home with its tab bar or rail.
    void startRouteGoesBackHome_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("width");
        QTest::newRow("checkout, Esc, wide") << "/checkout" << "esc" << 1280;
        QTest::newRow("checkout, Alt+Left, narrow") << "/checkout" << "alt-left" << 480;
        QTest::newRow("checkout, back arrow, narrow") << "/checkout" << "arrow" << 480;
        QTest::newRow("orders, Esc, narrow") << "/orders" << "esc" << 480;
        QTest::newRow("orders, Alt+Left, wide") << "/orders" << "alt-left" << 1280;
        QTest::newRow("orders, back arrow, wide") << "/orders" << "arrow" << 1280;
    }
    void startRouteGoesBackHome()
    {
        QFETCH(QString, route);
        QFETCH(QString, way);
        QFETCH(int, width);
        RelayedClient client(route);
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        QVERIFY(client.relaying);
        QQuickWindow *window = openActiveOn(client, width, route);
        QVERIFY(window);
        Router *router = client.app.router();
        QQuickItem *screen = nullptr;
        QTRY_VERIFY((screen = topScreen(window)) && shownText(screen, QStringLiteral("Войти")));
        QVERIFY(!shownNavigation(window));
        QTest::qWait(400); // the page's entrance settles

        if (way == QLatin1String("esc")) {
            QTest::keyClick(window, Qt::Key_Escape);
        } else if (way == QLatin1String("alt-left")) {
            QTest::keyClick(window, Qt::Key_Left, Qt::AltModifier);
        } else {
            QQuickItem *arrow = findItems(screen, [](QQuickItem *i) {
                                    return i->property("tooltip").toString() == QStringLiteral("Назад") && isShown(i);
                                }).value(0);
            QVERIFY(arrow);
            click(window, arrow);
        }
        QTRY_COMPARE(router->location(), QStringLiteral("/home"));
        QVERIFY(router->shellActive());
        QTRY_VERIFY(!topScreen(window));
        QTRY_VERIFY(shownNavigation(window));
        QTRY_VERIFY_WITH_TIMEOUT(isShown(findNamed(window, QStringLiteral("homePage"))), contentTimeoutMs);
        QTest::qWait(400);
        saveScreenshot(window, QStringLiteral("back-from-start-%1-%2").arg(route.mid(1)).arg(width));
    }

    // Esc in a field being typed in leaves the page alone with the text;
    // out of the field it goes back as anywhere else.
    void escapeKeepsWhatIsBeingTyped()
    {
        RelayedClient client(QStringLiteral("/login"));
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        QQuickWindow *window = openActiveOn(client, 480, QStringLiteral("/login"));
        QVERIFY(window);
        QQuickItem *email = nullptr;
        QTRY_VERIFY((email = shownNamed(topScreen(window), QStringLiteral("emailField"))));
        auto *field = email->property("field").value<QQuickItem *>();
        QVERIFY(field);
        QTest::qWait(400);
        field->forceActiveFocus();
        QTRY_VERIFY(field->hasActiveFocus());
        commitText(window, QStringLiteral("demo@"));
        QTest::keyClick(window, Qt::Key_Escape);
        QTest::qWait(300);
        QCOMPARE(client.app.router()->location(), QStringLiteral("/login"));
        QCOMPARE(field->property("text").toString(), QStringLiteral("demo@"));

        shownNamed(topScreen(window), QStringLiteral("authPage"))->forceActiveFocus();
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_COMPARE(client.app.router()->location(), QStringLiteral("/home"));
    }

    // An order link opened by a guest: the sign-in prompt leading back to
    // that order, and not one request for it. Signing in there returns to
    // the order page, which then asks for the order once.
    void guestOrderLinkAsksToSignIn_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("width");
        QTest::newRow("order page, narrow") << "/orders/5" << 480;
        QTest::newRow("short form, wide") << "/5" << 1280;
    }
    void guestOrderLinkAsksToSignIn()
    {
        QFETCH(QString, link);
        QFETCH(int, width);
        RelayedClient client(link);
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        QVERIFY(client.relaying);
        const QString order = Routes::order(5);
        QQuickWindow *window = openActiveOn(client, width, order);
        QVERIFY(window);
        Router *router = client.app.router();

        QQuickItem *prompt = nullptr;
        QTRY_VERIFY((prompt = shownNamed(topScreen(window), QStringLiteral("orderSignIn"))));
        QVERIFY(shownText(topScreen(window), QStringLiteral("Заказ №5")));
        QCOMPARE(prompt->property("next").toString(), order);
        QVERIFY(!shownNamed(topScreen(window), QStringLiteral("orderError")));
        // A retry of a refused load would come within a few seconds.
        QTest::qWait(3000);
        QCOMPARE(orderRequests(client), 0);
        QVERIFY(!shownText(topScreen(window), QStringLiteral("Нужно войти заново.")));
        saveScreenshot(window, QStringLiteral("order-guest-%1").arg(width));

        click(window, shownNamed(prompt, QStringLiteral("signInButton")));
        QTRY_COMPARE(router->location(), Routes::login(order));
        signInAsDemo(client.app);
        QTRY_COMPARE(router->location(), order);
        QCOMPARE(router->topPages().size(), qsizetype(1));
        QTRY_VERIFY_WITH_TIMEOUT(shownText(topScreen(window), QStringLiteral("Состав")), contentTimeoutMs);
        QVERIFY(!shownNamed(topScreen(window), QStringLiteral("orderSignIn")));
        QCOMPARE(client.relay.requests().count(QStringLiteral("GET /api/v1/orders/5")), 1);
    }

    // The shop ends a signed-in session: another device changed the password
    // (which revokes this token), or the shop blocked the account. The next
    // request ends the session, and the page in front says why.
    void sessionEndedByTheShopIsTold_data()
    {
        QTest::addColumn<bool>("blocked");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("message");
        QTest::newRow("token revoked, narrow") << false << 480 << "Сеанс завершён. Войдите снова.";
        QTest::newRow("account blocked, wide") << true << 1280
                                               << "Аккаунт заблокирован. Напишите нам на почту магазина.";
    }
    void sessionEndedByTheShopIsTold()
    {
        QFETCH(bool, blocked);
        QFETCH(int, width);
        QFETCH(QString, message);
        RelayedClient client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        QVERIFY(client.relaying);
        QQuickWindow *window = openSignedIn(client.app, width);
        QVERIFY(window);
        Router *router = client.app.router();

        if (blocked) {
            const QString name = QUuid::createUuid().toString();
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                db.setDatabaseName(client.server.dataFile());
                QVERIFY(db.open());
                QSqlQuery q(db);
                q.prepare(QStringLiteral("UPDATE users SET blocked = 1 WHERE email = ?"));
                q.addBindValue(demoEmail);
                QVERIFY(q.exec());
                QCOMPARE(q.numRowsAffected(), 1);
            }
            QSqlDatabase::removeDatabase(name);
        } else {
            std::optional<QString> otherToken;
            ApiClient other(client.server.apiUrl(), [&otherToken]() -> QCoro::Task<std::optional<QString>> {
                co_return otherToken;
            });
            const Json login = await(other.post(QStringLiteral("/auth/login"),
                                                Json{{"email", demoEmail.toStdString()},
                                                     {"password", demoPassword.toStdString()},
                                                     {"device_name", "other"}}),
                                     contentTimeoutMs);
            otherToken = QString::fromStdString(login.value("token", std::string()));
            QVERIFY(!otherToken->isEmpty());
            await(other.put(QStringLiteral("/auth/password"),
                            Json{{"current_password", demoPassword.toStdString()},
                                 {"password", "another12345"},
                                 {"password_confirmation", "another12345"}}),
                  contentTimeoutMs);
        }
        QVERIFY(client.app.scope()->session()->signedIn());

        // The shopper opens an order: the shop refuses, the session ends.
        router->push(Routes::order(5));
        QTRY_VERIFY_WITH_TIMEOUT(!client.app.scope()->session()->signedIn(), contentTimeoutMs);
        // The toast of the page in front: the order page's own host.
        QQuickItem *toast = nullptr;
        QTRY_VERIFY((toast = findText(window, message)));
        QCOMPARE(Toast().hostOf(toast), Toast().hostOf(topScreen(window)));
        QTRY_VERIFY(shownNamed(topScreen(window), QStringLiteral("orderSignIn")));
        QTest::qWait(400);
        saveScreenshot(window, QStringLiteral("session-ended-%1-%2").arg(blocked ? "blocked" : "revoked").arg(width));
        // One toast, however many requests the shop refused.
        QCOMPARE(findItems(window->contentItem(), [&message](QQuickItem *i) {
                     return i->property("text").toString() == message && isShown(i);
                 }).size(),
                 1);
    }

    // A guest on the catalogue tab opens a product and asks a question,
    // scrolled down, a variant picked: signing in comes back to that very
    // page, at the same place with the same variant, drawn whole over the
    // tab (nothing of the tab shows through), and one step back leaves the
    // product for the tab.
    void signInFromAQuestionReturnsToTheProduct()
    {
        ClientOnDemoShop client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        QQuickWindow *window = openActive(client.app, 1280);
        QVERIFY(window);
        QTRY_COMPARE_WITH_TIMEOUT(client.app.router()->location(), QStringLiteral("/home"), contentTimeoutMs);
        Router *router = client.app.router();
        router->switchBranch(1);
        QTRY_VERIFY_WITH_TIMEOUT(isShown(findNamed(window, QStringLiteral("catalogBottomSpacer"))), contentTimeoutMs);
        const QString product = Routes::product(QStringLiteral("sviter-8"));
        router->push(product);
        ProductModel *model = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((model = topScreen(window) ? topScreen(window)->findChild<ProductModel *>() : nullptr)
                                     && model->hasContent(),
                                 contentTimeoutMs);
        QQuickItem *screen = topScreen(window);
        QTest::qWait(500);
        click(window, shownText(shownNamed(screen, QStringLiteral("productInfo")), QStringLiteral("L")));
        QTRY_VERIFY(model->selectedVariantIdValue().isValid());
        const QVariant variant = model->selectedVariantIdValue();

        QQuickItem *page = shownNamed(screen, QStringLiteral("productPage"));
        QQuickItem *ask = findItems(screen, [](QQuickItem *i) {
                              return i->objectName() == QLatin1String("askQuestionButton");
                          }).value(0);
        QVERIFY(page && ask);
        const double y = scrollToMiddle(page, ask);
        QVERIFY(y > 200);
        QTest::qWait(300);
        click(window, ask);
        QTRY_COMPARE(router->location(), Routes::login(product));

        signInAsDemo(client.app);
        QTRY_COMPARE(router->location(), product);
        QCOMPARE(router->topPages().size(), qsizetype(1));
        QTRY_COMPARE(topScreen(window), screen);
        QTRY_VERIFY_WITH_TIMEOUT(!model->busy() && model->hasContent(), contentTimeoutMs);
        QTest::qWait(600);
        QCOMPARE(model->selectedVariantIdValue(), variant);
        QCOMPARE(page->property("contentY").toDouble(), y);
        QVERIFY(isShown(ask));
        saveScreenshot(window, QStringLiteral("product-after-sign-in-1280"));

        // The blank strip at the end of the page is the page's own ground
        // (on a wide window: a narrow one floats its bar over the strip).
        page->setProperty("contentY", page->property("contentHeight").toDouble() - page->height());
        QTest::qWait(600);
        const double end = ask->mapToScene(QPointF(0, ask->height())).y() + 24;
        QVERIFY(end < window->height() - 40);
        const QRect strip(0, int(end), window->width() - 16, window->height() - int(end));
        saveScreenshot(window, QStringLiteral("product-after-sign-in-end-1280"));
        QVERIFY2(strayPixels(window, strip, window->color()) == 0,
                 "the tab under the page shows through: see product-after-sign-in-end-1280");
        window->resize(480, 860);
        QTest::qWait(600);
        saveScreenshot(window, QStringLiteral("product-after-sign-in-480"));

        QTest::keyClick(window, Qt::Key_Left, Qt::AltModifier);
        QTRY_COMPARE(router->location(), QStringLiteral("/catalog"));
        QTRY_VERIFY(!topScreen(window));
    }
};

QTEST_MAIN(WindowNavigationTest)
#include "window_navigation_test.moc"

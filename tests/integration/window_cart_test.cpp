// The cart and favourites tabs in the real client against the demo shop on
// loopback: a guest's lines with their counts, sums and note, a quantity
// changed with the mouse and with the keys, lines removed by their bin, by
// Delete, by a drag and from the right-click menu, the cart cleared through
// its dialog, the empty cart with the recently viewed products and the
// guest's way to the checkout; a signed-in
// shopper's change the shop refuses, rolled back with the shop's message; the
// favourites grid and a heart taken off it. Screenshots of each form at 480
// and 1280 px go to <build>/screenshots. A QML warning fails the test.
#include "app/shop_app.h"
#include "await.h"
#include "client_window.h"
#include "core/local_store.h"
#include "photo_check.h"
#include "providers/app_scope.h"
#include "quick_probe.h"
#include "providers/action_result.h"
#include "router/router.h"
#include "router/routes.h"
#include "window_test_case.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>

using namespace shop;
using namespace shop::test;

namespace {

constexpr int kCartTab = 3;
constexpr int kFavoritesTab = 2;

// Purchasable cards of the home page's rails with a variant of their own, of
// distinct products.
QList<ProductCard> homeCards(ShopApp &app, int count)
{
    QList<ProductCard> out;
    const HomeData home = await(app.scope()->catalogLoaders().home->future(), contentTimeoutMs);
    for (const Rail &rail : home.rails) {
        for (const ProductCard &card : rail.products) {
            const bool known = std::any_of(out.cbegin(), out.cend(), [&](const ProductCard &c) { return c.id == card.id; });
            if (out.size() < count && !known && card.purchasable && card.variantId)
                out << card;
        }
    }
    return out;
}

QQuickItem *child(QQuickItem *root, const QString &objectName)
{
    const auto found = findItems(root, [&](QQuickItem *i) { return i->objectName() == objectName; });
    return found.isEmpty() ? nullptr : found.first();
}

QQuickItem *row(QQuickWindow *window, std::int64_t variantId)
{
    return findNamed(window, QStringLiteral("cart-%1").arg(variantId));
}

// The demo shop's own database, to change a stock behind the client's back.
struct ShopData {
    QString name = QStringLiteral("shop-data-") + QUuid::createUuid().toString(QUuid::Id128);
    explicit ShopData(const QString &file)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        db.open();
    }
    ~ShopData() { QSqlDatabase::removeDatabase(name); }
    QSqlDatabase db() const { return QSqlDatabase::database(name); }
    // A variant of `cards` sold from stock (not made to order) with at least
    // `stock` units, or 0.
    std::int64_t stockedVariant(const QList<ProductCard> &cards, int stock) const
    {
        for (const ProductCard &card : cards) {
            QSqlQuery q(db());
            q.prepare(QStringLiteral("SELECT v.stock, p.made_to_order FROM variants v JOIN products p ON p.id = v.product_id "
                                     "WHERE v.id = ?"));
            q.addBindValue(qint64(*card.variantId));
            if (q.exec() && q.next() && q.value(0).toInt() >= stock && !q.value(1).toBool())
                return *card.variantId;
        }
        return 0;
    }
    bool setStock(std::int64_t variantId, int stock) const
    {
        QSqlQuery q(db());
        q.prepare(QStringLiteral("UPDATE variants SET stock = ? WHERE id = ?"));
        q.addBindValue(stock);
        q.addBindValue(qint64(variantId));
        return q.exec() && q.numRowsAffected() == 1;
    }
};

} // namespace

class WindowCartTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void guestCartFromLinesToEmpty()
    {
        ClientOnDemoShop client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        ShopApp &app = client.app;
        QQuickWindow *window = openOn(app, 1280);
        QVERIFY(window);
        Router *router = app.router();
        const QList<ProductCard> cards = homeCards(app, 2);
        QCOMPARE(cards.size(), 2);
        CartNotifier *cart = app.scope()->cart();
        for (const ProductCard &card : cards)
            await(cart->add(card));
        const std::int64_t first = *cards[0].variantId, second = *cards[1].variantId;

        router->switchBranch(kCartTab);
        QTRY_COMPARE(router->location(), QStringLiteral("/cart"));
        QTRY_VERIFY(isShown(findText(window, QStringLiteral("Корзина · 2"))));
        QTRY_VERIFY(isShown(row(window, first)));
        QVERIFY(isShown(row(window, second)));
        QVERIFY(isShown(findText(window, QStringLiteral("2 товара"))));
        QVERIFY(isShown(findText(window, QStringLiteral("Войти и оформить"))));
        QTRY_VERIFY(isShown(findNamed(window, QStringLiteral("guestNote"))));

        // The mouse: "+" on the first line.
        click(window, child(row(window, first), QStringLiteral("increaseButton")));
        QTRY_COMPARE(cart->quantityOf(first), qint64(2));
        QTRY_VERIFY(isShown(findText(window, QStringLiteral("Корзина · 3"))));
        QTRY_VERIFY(child(row(window, first), QStringLiteral("cartRowUnitPrice"))->property("text").toString().endsWith(
            QStringLiteral(" × 2")));

        // The keys: Up and "+" raise, Down and "−" lower while the stepper has the focus.
        QQuickItem *stepper = child(row(window, first), QStringLiteral("cartRowStepper"));
        QVERIFY(stepper);
        stepper->forceActiveFocus();
        QTRY_VERIFY(stepper->hasActiveFocus());
        QTest::keyClick(window, Qt::Key_Up);
        QTRY_COMPARE(cart->quantityOf(first), qint64(3));
        QTest::keyClick(window, Qt::Key_Plus);
        QTRY_COMPARE(cart->quantityOf(first), qint64(4));
        QTest::keyClick(window, Qt::Key_Down);
        QTRY_COMPARE(cart->quantityOf(first), qint64(3));
        QTest::keyClick(window, Qt::Key_Minus);
        QTRY_COMPARE(cart->quantityOf(first), qint64(2));
        shoot(window, QStringLiteral("cart-guest"));

        // The bin button removes the second line.
        click(window, child(row(window, second), QStringLiteral("cartRowRemove")));
        QTRY_COMPARE(cart->quantityOf(second), qint64(0));
        QTRY_VERIFY(!row(window, second));
        // Back again, then Delete on the focused row.
        await(cart->add(cards[1]));
        QTRY_VERIFY(isShown(row(window, second)));
        row(window, second)->forceActiveFocus();
        QTRY_VERIFY(row(window, second)->hasActiveFocus());
        QTest::keyClick(window, Qt::Key_Delete);
        QTRY_COMPARE(cart->quantityOf(second), qint64(0));
        QTRY_VERIFY(!row(window, second));
        QCOMPARE(await(app.scope()->localStore().readCart()).size(), 1);

        // A drag towards the start: a short one springs back, a long one removes.
        await(cart->add(cards[1]));
        QTRY_VERIFY(isShown(row(window, second)));
        QTest::qWait(300);
        const auto drag = [&](double share) {
            QQuickItem *r = row(window, second);
            const QPointF start = r->mapToScene(QPointF(r->width() * 0.7, 20));
            QTest::mousePress(window, Qt::LeftButton, {}, start.toPoint());
            for (int step = 1; step <= 12; ++step)
                QTest::mouseMove(window, (start - QPointF(r->width() * share * step / 12, 0)).toPoint(), 16);
            // The row follows the pointer before it is let go.
            QVERIFY(r->property("offset").toDouble() < -r->width() * share / 2);
            QTest::mouseRelease(window, Qt::LeftButton, {}, (start - QPointF(r->width() * share, 0)).toPoint(), 16);
        };
        drag(0.15);
        QTest::qWait(400);
        QCOMPARE(cart->quantityOf(second), qint64(1));
        QTRY_COMPARE(row(window, second)->property("offset").toDouble(), 0.0);
        drag(0.6);
        QTRY_COMPARE(cart->quantityOf(second), qint64(0));
        QTRY_VERIFY(!row(window, second));

        // The right-click menu's "Удалить".
        await(cart->add(cards[1]));
        QTRY_VERIFY(isShown(row(window, second)));
        QTest::qWait(300);
        {
            QQuickItem *r = row(window, second);
            QTest::mouseClick(window, Qt::RightButton, {}, r->mapToScene(QPointF(r->width() * 0.7, 20)).toPoint());
        }
        QTRY_VERIFY(findText(window, QStringLiteral("Удалить")));
        QTest::qWait(300);
        click(window, findText(window, QStringLiteral("Удалить")));
        QTRY_COMPARE(cart->quantityOf(second), qint64(0));
        QTRY_VERIFY(!row(window, second));

        // "Очистить": "Отмена" keeps the lines, "Очистить" empties the cart.
        click(window, findNamed(window, QStringLiteral("clearCartButton")));
        QTRY_VERIFY(isShown(findText(window, QStringLiteral("Очистить корзину?"))));
        QTest::qWait(300);
        click(window, findNamed(window, QStringLiteral("clearCartCancel")));
        QTRY_VERIFY(!findText(window, QStringLiteral("Очистить корзину?")));
        QCOMPARE(cart->count(), 2);
        click(window, findNamed(window, QStringLiteral("clearCartButton")));
        QTRY_VERIFY(isShown(findText(window, QStringLiteral("Очистить корзину?"))));
        QTest::qWait(300);
        click(window, findNamed(window, QStringLiteral("clearCartConfirm")));
        QTRY_VERIFY(cart->isEmpty());
        QTRY_VERIFY(isShown(findText(window, QStringLiteral("Корзина пуста"))));
        QVERIFY(!findNamed(window, QStringLiteral("cartSummary")));
        QVERIFY(await(app.scope()->localStore().readCart()).isEmpty());

        // The empty cart shows the recently viewed products.
        app.scope()->recent()->remember(cards[0]);
        app.scope()->recent()->remember(cards[1]);
        QTRY_VERIFY(isShown(findText(window, QStringLiteral("Недавно смотрели"))));
        shoot(window, QStringLiteral("cart-empty"));

        // A guest's checkout goes through the sign-in page.
        await(cart->add(cards[0]));
        QTRY_VERIFY(isShown(findNamed(window, QStringLiteral("checkoutButton"))));
        QTest::qWait(300);
        click(window, findNamed(window, QStringLiteral("checkoutButton")));
        QTRY_COMPARE(router->location(), QStringLiteral("/login?next=%2Fcheckout"));
    }

    void signedInRefusedChangeComesBackWithTheShopsMessage()
    {
        ClientOnDemoShop client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        ShopApp &app = client.app;
        QQuickWindow *window = openOn(app, 1280);
        QVERIFY(window);
        Router *router = app.router();
        const QList<ProductCard> cards = homeCards(app, 8);
        signInAsDemo(app);
        QVERIFY(app.scope()->session()->signedIn());
        CartNotifier *cart = app.scope()->cart();
        QTRY_VERIFY_WITH_TIMEOUT(!cart->loading(), contentTimeoutMs);

        ShopData data(client.server.dataFile());
        QVERIFY(data.db().isOpen());
        const std::int64_t variant = data.stockedVariant(cards, 3);
        QVERIFY2(variant, "no stocked product on the home page");
        const auto card = std::find_if(cards.cbegin(), cards.cend(), [&](const ProductCard &c) { return *c.variantId == variant; });
        await(cart->add(*card), contentTimeoutMs);
        await(cart->setQuantity(variant, 1), contentTimeoutMs);
        QVERIFY(cart->state().serverTotal);

        router->switchBranch(kCartTab);
        QTRY_VERIFY(isShown(row(window, variant)));
        QVERIFY(!findNamed(window, QStringLiteral("guestNote")));
        QVERIFY(isShown(findText(window, QStringLiteral("Оформить заказ"))));
        shoot(window, QStringLiteral("cart-signed-in"));

        // The stock runs out behind the client's back: "+" goes to the shop,
        // which refuses; the line is back at 1 and the message shows.
        QVERIFY(data.setStock(variant, 1));
        const double total = cart->total();
        click(window, child(row(window, variant), QStringLiteral("increaseButton")));
        QTRY_VERIFY_WITH_TIMEOUT(isShown(findText(window, QStringLiteral("Можно заказать не больше 1 шт."))),
                                 contentTimeoutMs);
        QCOMPARE(cart->quantityOf(variant), qint64(1));
        QCOMPARE(cart->total(), total);
        QVERIFY(cart->state().serverTotal);
        saveScreenshot(window, QStringLiteral("cart-refused-1280"));

        // Sold out: the refusal makes the cart be read again, so the line
        // says it cannot be bought, and the checkout marks it and will not
        // place the order until it is removed.
        // The refusal had the cart read again: the shop takes one unit, so
        // "+" is off.
        QTRY_VERIFY_WITH_TIMEOUT(!child(row(window, variant), QStringLiteral("increaseButton"))->isEnabled(), contentTimeoutMs);
        QVERIFY(data.setStock(variant, 0));
        // "В корзину" on a tile of the same product: refused by the shop.
        QVERIFY(!await(resultOf(cart->add(*card)), contentTimeoutMs).ok);
        const auto soldOutShown = [&] {
            QQuickItem *line = row(window, variant);
            return line && !findItems(line, [](QQuickItem *item) {
                                return item->property("text").toString() == QStringLiteral("Нет в наличии") && isShown(item);
                            }).isEmpty();
        };
        QTRY_VERIFY_WITH_TIMEOUT(soldOutShown(), contentTimeoutMs);
        saveScreenshot(window, QStringLiteral("cart-sold-out-1280"));
        router->push(Routes::checkout());
        QTRY_VERIFY_WITH_TIMEOUT(findNamed(window, QStringLiteral("checkoutContent")), contentTimeoutMs);
        const QString hint = QStringLiteral("Уберите из корзины товары, которых нет в наличии");
        QTRY_VERIFY_WITH_TIMEOUT(isShown(findText(window, hint)), contentTimeoutMs);
        QVERIFY(!findNamed(window, QStringLiteral("confirmOrderButton"))->isEnabled());
        QVERIFY(!findItems(window->contentItem(), [](QQuickItem *item) {
                     return item->isVisible() && item->property("text").toString().startsWith(QStringLiteral("Нет в наличии: "));
                 }).isEmpty());
        QTest::qWait(500); // the page's entrance
        saveScreenshot(window, QStringLiteral("checkout-sold-out-line-1280"));
    }

    void favouritesGridAndAHeartTakenOff()
    {
        ClientOnDemoShop client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        ShopApp &app = client.app;
        QQuickWindow *window = openOn(app, 1280);
        QVERIFY(window);
        Router *router = app.router();

        router->switchBranch(kFavoritesTab);
        QTRY_VERIFY(isShown(findText(window, QStringLiteral("Пока пусто"))));
        shoot(window, QStringLiteral("favorites-empty"));

        // The home page's cards are remembered: a guest's favourites show them.
        const QList<ProductCard> cards = homeCards(app, 4);
        QCOMPARE(cards.size(), 4);
        for (const ProductCard &card : cards)
            await(app.scope()->favorites()->toggle(card.id));
        QTRY_VERIFY(isShown(findNamed(window, QStringLiteral("favoritesSignInPanel"))));
        QQuickItem *grid = findNamed(window, QStringLiteral("favoritesGrid"));
        QVERIFY(grid);
        QTRY_COMPARE(grid->property("count").toInt(), 4);
        shoot(window, QStringLiteral("favorites-guest"));
        // Shown, resized to narrow and back: each tile shows its photo.
        const QString guestPhotos = photosNotShown(window, 2);
        QVERIFY2(guestPhotos.isEmpty(), qPrintable(guestPhotos));

        // The first tile's heart: the tile goes at once.
        QQuickItem *heart = child(grid, QStringLiteral("favoriteButton"));
        QVERIFY(heart);
        QTest::qWait(300);
        click(window, heart);
        QTRY_COMPARE(grid->property("count").toInt(), 3);
        QCOMPARE(app.scope()->favorites()->count(), 3);
        QCOMPARE(await(app.scope()->localStore().readFavorites()).size(), 3);

        // "Войти" leads to the sign-in page, which comes back here.
        click(window, findNamed(window, QStringLiteral("favoritesSignIn")));
        QTRY_COMPARE(router->location(), QStringLiteral("/login?next=%2Ffavorites"));

        // Signed in, the account's favourites (the guest's merged in) show
        // their photos too.
        signInAsDemo(app);
        QTRY_COMPARE_WITH_TIMEOUT(router->location(), QStringLiteral("/favorites"), contentTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(isShown(findNamed(window, QStringLiteral("favoritesGrid"))), contentTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(findNamed(window, QStringLiteral("favoritesGrid"))->property("count").toInt() >= 3,
                                 contentTimeoutMs);
        const QString accountPhotos = photosNotShown(window, 2);
        QVERIFY2(accountPhotos.isEmpty(), qPrintable(accountPhotos));
    }
};

QTEST_MAIN(WindowCartTest)
#include "window_cart_test.moc"

// "Выбрать несколько" in the real client against the demo shop: on a dress of
// sizes × colours the table of quantities opens, three cells are filled with
// the keyboard alone (arrows, digits, a digit over the stock held at the
// stock) and Enter adds them; the cart then holds exactly those units, for a
// guest in the client's cart and for the demo shopper in the shop's own cart
// (GET /cart), at 1280 and at 480 px. For goods made to order the shop allows
// fewer units than the client can know: the refused line is reported with the
// shop's words, the added one as added, and the refused quantity stays typed.
// Each step leaves a screenshot in <build>/screenshots; a QML warning fails
// the test.
#include "app/shop_app.h"
#include "await.h"
#include "client_window.h"
#include "data/cart_repository.h"
#include "features/product/product_model.h"
#include "features/product/variant_grid_model.h"
#include "providers/app_scope.h"
#include "quick_probe.h"
#include "router/router.h"
#include "router/routes.h"
#include "window_test_case.h"

#include <QQuickWindow>
#include <QTest>

using namespace shop;
using namespace shop::test;

namespace {

ProductModel *shownProduct(QQuickWindow *window)
{
    QQuickItem *screen = topScreen(window);
    ProductModel *model = screen ? screen->findChild<ProductModel *>() : nullptr;
    return model && model->hasContent() ? model : nullptr;
}

// The grid's view-model while its sheet is open over the product page.
VariantGridModel *openGrid(QQuickWindow *window)
{
    QQuickItem *screen = topScreen(window);
    return screen ? screen->findChild<VariantGridModel *>() : nullptr;
}

// Brings the page's "Выбрать несколько" into view and presses it.
void pressGridButton(QQuickWindow *window)
{
    QQuickItem *screen = topScreen(window);
    const auto named = [screen](const QString &name) {
        return findItems(screen, [&name](QQuickItem *item) { return item->objectName() == name && item->isVisible(); })
            .value(0);
    };
    QQuickItem *button = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((button = named(QStringLiteral("gridButton"))) != nullptr, contentTimeoutMs);
    QQuickItem *page = named(QStringLiteral("productPage"));
    QVERIFY(page);
    scrollToMiddle(page, button);
    click(window, button);
}

// The label of the cell with the keyboard.
QString currentLabel(const VariantGridModel *grid)
{
    const QVariantList cells = grid->cells();
    return grid->current() >= 0 ? cells.at(grid->current()).toMap().value(QStringLiteral("label")).toString() : QString();
}

// The variant id of a cell by its label.
qint64 variantOf(const VariantGridModel *grid, const QString &label)
{
    const QVariantList cells = grid->cells();
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (cells.at(i).toMap().value(QStringLiteral("label")).toString() == label)
            return grid->grid().cells.at(i).variant ? grid->grid().cells.at(i).variant->id : 0;
    }
    return 0;
}

void key(QQuickWindow *window, Qt::Key k) { QTest::keyClick(window, k); }

// Units of each variant in the demo shopper's cart as the shop has it.
QHash<qint64, qint64> shopCart(ShopApp &app)
{
    QHash<qint64, qint64> units;
    for (const CartItem &item : await(app.scope()->cartRepository().cart(), contentTimeoutMs).items)
        units.insert(item.variantId, item.quantity);
    return units;
}

} // namespace

class WindowVariantGridTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void threeCellsByKeyboard_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("1280, guest") << 1280 << false;
        QTest::newRow("480, signed in") << 480 << true;
    }
    void threeCellsByKeyboard()
    {
        QFETCH(int, width);
        QFETCH(bool, signedIn);
        ClientOnDemoShop client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        ShopApp &app = client.app;
        QQuickWindow *window = openActive(app, width);
        QVERIFY(window);
        QTRY_COMPARE_WITH_TIMEOUT(app.router()->location(), Routes::home(), contentTimeoutMs);
        if (signedIn) {
            signInAsDemo(app);
            QVERIFY(app.scope()->session()->signedIn());
            QTRY_VERIFY_WITH_TIMEOUT(!app.scope()->cart()->loading(), contentTimeoutMs);
        }
        const QHash<qint64, qint64> before = signedIn ? shopCart(app) : QHash<qint64, qint64>();

        // A dress of sizes S, M, L and four colours, some combinations
        // missing and one sold out.
        app.router()->push(Routes::product(QStringLiteral("plate-8")));
        QTRY_VERIFY_WITH_TIMEOUT(shownProduct(window), contentTimeoutMs);
        QVERIFY(shownProduct(window)->offersGrid());
        pressGridButton(window);
        VariantGridModel *grid = nullptr;
        QTRY_VERIFY((grid = openGrid(window)) != nullptr);
        QQuickItem *table = nullptr;
        QTRY_VERIFY((table = findNamed(window, QStringLiteral("variantGrid"))) && isShown(table));
        QTRY_VERIFY(table->hasActiveFocus());
        QCOMPARE(grid->rows(), (QStringList{"S", "M", "L"}));
        QCOMPARE(grid->columns().size(), 4);
        // The sold-out S in grey is closed: the keys start on the first open cell.
        QCOMPARE(grid->cells().at(0).toMap().value(QStringLiteral("enabled")).toBool(), false);
        QCOMPARE(grid->cells().at(0).toMap().value(QStringLiteral("stock")).toString(), QStringLiteral("Нет в наличии"));
        QTRY_COMPARE(currentLabel(grid), QStringLiteral("S, Бежевый"));

        key(window, Qt::Key_2); // two in stock: both
        key(window, Qt::Key_Down);
        QCOMPARE(currentLabel(grid), QStringLiteral("M, Бежевый"));
        key(window, Qt::Key_1);
        key(window, Qt::Key_2);
        key(window, Qt::Key_Left);
        QCOMPARE(currentLabel(grid), QStringLiteral("M, Серый"));
        key(window, Qt::Key_3); // one in stock: held at one
        QCOMPARE(grid->totalUnits(), 2 + 12 + 1);
        QTest::qWait(400);
        saveScreenshot(window, QStringLiteral("variant-grid-%1%2").arg(width).arg(signedIn ? "-signed-in" : ""));

        const qint64 beige = variantOf(grid, QStringLiteral("S, Бежевый"));
        const qint64 beigeM = variantOf(grid, QStringLiteral("M, Бежевый"));
        const qint64 greyM = variantOf(grid, QStringLiteral("M, Серый"));
        QVERIFY(beige && beigeM && greyM);
        key(window, Qt::Key_Return);

        // Every line went in: the sheet closes and the page says so.
        QTRY_VERIFY_WITH_TIMEOUT(!openGrid(window), contentTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(findText(window, QStringLiteral("В корзину добавлено 15 шт. (3 позиции)")), 10000);
        CartNotifier *cart = app.scope()->cart();
        QCOMPARE(cart->quantityOf(beige), before.value(beige) + 2);
        QCOMPARE(cart->quantityOf(beigeM), before.value(beigeM) + 12);
        QCOMPARE(cart->quantityOf(greyM), before.value(greyM) + 1);
        if (signedIn) {
            const QHash<qint64, qint64> after = shopCart(app);
            QCOMPARE(after.value(beige), before.value(beige) + 2);
            QCOMPARE(after.value(beigeM), before.value(beigeM) + 12);
            QCOMPARE(after.value(greyM), before.value(greyM) + 1);
        } else {
            QCOMPARE(cart->count(), qint64(15));
        }
        saveScreenshot(window, QStringLiteral("variant-grid-added-%1%2").arg(width).arg(signedIn ? "-signed-in" : ""));
    }

    // T-shirts made to order: the client allows 99, the shop 20.
    void aRefusedLineIsReported()
    {
        ClientOnDemoShop client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        ShopApp &app = client.app;
        QQuickWindow *window = openActive(app, 1280);
        QVERIFY(window);
        QTRY_COMPARE_WITH_TIMEOUT(app.router()->location(), Routes::home(), contentTimeoutMs);
        signInAsDemo(app);
        QTRY_VERIFY_WITH_TIMEOUT(!app.scope()->cart()->loading(), contentTimeoutMs);
        const QHash<qint64, qint64> before = shopCart(app);

        app.router()->push(Routes::product(QStringLiteral("futbolka-6")));
        QTRY_VERIFY_WITH_TIMEOUT(shownProduct(window), contentTimeoutMs);
        pressGridButton(window);
        VariantGridModel *grid = nullptr;
        QTRY_VERIFY((grid = openGrid(window)) != nullptr);
        QQuickItem *table = nullptr;
        QTRY_VERIFY((table = findNamed(window, QStringLiteral("variantGrid"))) && table->hasActiveFocus());
        // Open on the diagonal only: the arrows still reach the next one.
        QTRY_COMPARE(currentLabel(grid), QStringLiteral("M, Чёрный"));
        const qint64 first = variantOf(grid, QStringLiteral("M, Чёрный"));
        key(window, Qt::Key_2);
        key(window, Qt::Key_5);
        key(window, Qt::Key_Right);
        QCOMPARE(currentLabel(grid), QStringLiteral("L, Синий"));
        const qint64 second = variantOf(grid, QStringLiteral("L, Синий"));
        key(window, Qt::Key_2);
        key(window, Qt::Key_Enter);

        QTRY_VERIFY_WITH_TIMEOUT(!grid->report().isEmpty(), contentTimeoutMs);
        QCOMPARE(grid->reportTitle(), QStringLiteral("Добавлено 1 из 2 позиций"));
        QStringList lines;
        for (const QVariant &line : grid->report())
            lines << line.toMap().value(QStringLiteral("text")).toString();
        QCOMPARE(lines, (QStringList{"M, Чёрный — не добавлено: Можно заказать не больше 20 шт.",
                                     "L, Синий — 2 шт. добавлено"}));
        QTRY_VERIFY(findText(window, QStringLiteral("Добавлено 1 из 2 позиций")));
        // The sheet stays, the refused quantity still typed, the added one cleared.
        QVERIFY(openGrid(window));
        QCOMPARE(grid->quantityAt(grid->grid().index(0, 0)), qint64(25));
        QCOMPARE(grid->totalUnits(), 25);
        const QHash<qint64, qint64> after = shopCart(app);
        QCOMPARE(after.value(first), before.value(first));
        QCOMPARE(after.value(second), before.value(second) + 2);
        QTest::qWait(300);
        saveScreenshot(window, QStringLiteral("variant-grid-refused-1280"));

        // Esc closes it, nothing more is sent.
        key(window, Qt::Key_Escape);
        QTRY_VERIFY(!openGrid(window));
        QCOMPARE(shopCart(app), after);
    }
};

QTEST_MAIN(WindowVariantGridTest)
#include "window_variant_grid_test.moc"

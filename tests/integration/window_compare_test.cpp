// The compare list in the real client against the demo shop: "Сравнить" from
// a tile's right-click menu and from the product page's bar, a product of
// another category asked about (and left out on "Отмена"), the count in the
// shell (the rail of wide windows, the pill above the bar of narrow ones),
// the compare page side by side at 1280 and 480 px (sideways scrolling when
// narrow, differing rows marked, "Только различия", "В корзину" per column,
// a column taken out) and the page opened in a window of its own. Every step
// leaves a screenshot in <build>/screenshots; a QML warning fails the test.
#include "app/shop_app.h"
#include "client_window.h"
#include "features/compare/compare_model.h"
#include "features/product/product_model.h"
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

// The visible item of that object name under `root`, on screen or not.
QQuickItem *named(QQuickItem *root, const QString &name)
{
    return findItems(root, [&name](QQuickItem *item) { return item->objectName() == name && item->isVisible(); }).value(0);
}

bool productShown(QQuickWindow *window, const QString &slug)
{
    QQuickItem *screen = topScreen(window);
    ProductModel *model = screen ? screen->findChild<ProductModel *>() : nullptr;
    return model && model->slug() == slug && model->hasContent();
}

CompareModel *comparePage(QQuickWindow *window)
{
    QQuickItem *screen = topScreen(window);
    return screen ? screen->findChild<CompareModel *>() : nullptr;
}

// Presses the product page's "Сравнить" in its bar.
void pressCompareOnPage(ShopApp &app, QQuickWindow *window, const QString &slug)
{
    app.router()->push(Routes::product(slug));
    QTRY_VERIFY_WITH_TIMEOUT(productShown(window, slug), contentTimeoutMs);
    QQuickItem *button = nullptr;
    QTRY_VERIFY((button = shownNamed(topScreen(window), QStringLiteral("compareButton"))) && button->isEnabled());
    click(window, button);
}

} // namespace

class WindowCompareTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void compareFromTilesAndThePage()
    {
        ClientOnDemoShop client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        ShopApp &app = client.app;
        QQuickWindow *window = openActive(app, 1280);
        QVERIFY(window);
        QTRY_COMPARE_WITH_TIMEOUT(app.router()->location(), Routes::home(), contentTimeoutMs);
        CompareNotifier *compare = app.scope()->compare();
        QVERIFY(!isShown(named(window->contentItem(), QStringLiteral("railCompare"))));

        // A dress from the category's grid, by the tile's right-click menu
        // (made of the same knit, in the same sizes as the second one).
        app.router()->push(Routes::category(QStringLiteral("platya")));
        QQuickItem *tile = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((tile = findItems(topScreen(window), [](QQuickItem *item) {
                                      return item->property("opensInNewWindow").toBool()
                                             && item->property("slug").toString() == QStringLiteral("plate-3")
                                             && isShown(item);
                                  }).value(0)) != nullptr,
                                 contentTimeoutMs);
        const QString first = tile->property("slug").toString();
        QTest::qWait(300); // the grid's entrance settles
        QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier,
                          tile->mapToScene(QPointF(tile->width() / 2, tile->height() / 3)).toPoint());
        QQuickItem *entry = nullptr;
        QTRY_VERIFY((entry = findNamed(window, QStringLiteral("compareEntry"))) && isShown(entry));
        QCOMPARE(entry->property("text").toString(), QStringLiteral("Сравнить"));
        click(window, entry);
        QTRY_COMPARE_WITH_TIMEOUT(compare->slugs(), QStringList{first}, contentTimeoutMs);
        QTRY_VERIFY(findText(window, QStringLiteral("Добавлено к сравнению")));
        QCOMPARE(compare->categoryName(), QStringLiteral("Платья"));

        // Another dress from its page's bar; the button then says it is in.
        const QString second = QStringLiteral("plate-8");
        pressCompareOnPage(app, window, second);
        QTRY_COMPARE_WITH_TIMEOUT(compare->slugs(), (QStringList{first, second}), contentTimeoutMs);
        QTRY_COMPARE(shownNamed(topScreen(window), QStringLiteral("compareButton"))->property("tooltip").toString(),
                     QStringLiteral("Убрать из сравнения"));

        // A sweater is of another category: asked, and "Отмена" keeps the list.
        pressCompareOnPage(app, window, QStringLiteral("sviter-8"));
        QQuickItem *ask = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((ask = findNamed(window, QStringLiteral("compareQuestion"))) && isShown(ask),
                                 contentTimeoutMs);
        QCOMPARE(ask->property("text").toString(), QStringLiteral("В сравнении товары из категории «Платья». Начать "
                                                                  "новое сравнение с товаром из «Свитеры»?"));
        QTest::qWait(300);
        saveScreenshot(window, QStringLiteral("compare-ask-1280"));
        QQuickItem *cancel = shownText(window->contentItem(), QStringLiteral("Отмена"));
        QVERIFY(cancel);
        click(window, cancel);
        QTRY_VERIFY(!isShown(findNamed(window, QStringLiteral("compareQuestion"))));
        QCOMPARE(compare->slugs(), (QStringList{first, second}));

        // The shell counts them: the rail under the tabs.
        app.router()->go(Routes::home());
        QQuickItem *rail = nullptr;
        QTRY_VERIFY((rail = named(window->contentItem(), QStringLiteral("railCompare"))) && isShown(rail));
        QCOMPARE(rail->property("count").toInt(), 2);
        QTRY_VERIFY(!topScreen(window)); // the pages over the shell have gone
        QTest::qWait(300);
        saveScreenshot(window, QStringLiteral("compare-shell-1280"));
        click(window, rail);
        CompareModel *page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = comparePage(window)) != nullptr, contentTimeoutMs);
        QCOMPARE(app.router()->location(), Routes::compare());

        // Side by side: two columns, the basics and the characteristics,
        // the rows that differ marked on screen as in the model.
        QTRY_VERIFY_WITH_TIMEOUT(page->columns().size() == 2 && page->columns().at(1).toMap().contains("card"),
                                 contentTimeoutMs);
        const QList<compare::Row> rows = page->allRows();
        QVERIFY(rows.size() > 3);
        QCOMPARE(rows.at(0).name, QStringLiteral("Цена"));
        const qsizetype differing = std::count_if(rows.cbegin(), rows.cend(), [](const compare::Row &r) { return r.differs; });
        QVERIFY(differing > 0 && differing < rows.size());
        QTRY_COMPARE(findItems(topScreen(window), [](QQuickItem *i) { return i->objectName() == "differingRow"; }).size(),
                     differing);
        QTest::qWait(500);
        saveScreenshot(window, QStringLiteral("compare-1280"));

        // "Только различия": only the marked rows stay.
        QQuickItem *only = shownNamed(topScreen(window), QStringLiteral("onlyDifferences"));
        QVERIFY(only);
        click(window, only);
        QTRY_VERIFY(page->onlyDifferences());
        QTRY_COMPARE(findItems(topScreen(window), [](QQuickItem *i) { return i->objectName() == "compareRow"; }).size(), 0);
        QCOMPARE(page->rows().size(), differing);
        QTest::qWait(300);
        saveScreenshot(window, QStringLiteral("compare-differences-1280"));
        click(window, only);
        QTRY_VERIFY(!page->onlyDifferences());

        // At 480 the table is wider than the window and scrolls sideways.
        window->resize(480, 860);
        QTRY_COMPARE(window->width(), 480);
        QQuickItem *sideways = nullptr;
        QTRY_VERIFY((sideways = shownNamed(topScreen(window), QStringLiteral("compareScroll"))) != nullptr);
        QTRY_VERIFY(sideways->property("contentWidth").toDouble() > sideways->width());
        QTest::qWait(400);
        saveScreenshot(window, QStringLiteral("compare-480"));
        sideways->setProperty("contentX", sideways->property("contentWidth").toDouble() - sideways->width());
        QTest::qWait(300);
        saveScreenshot(window, QStringLiteral("compare-480-scrolled"));
        sideways->setProperty("contentX", 0);
        window->resize(1280, 860);
        QTRY_COMPARE(window->width(), 1280);

        // "В корзину" of the first column adds the variant its page would show.
        const QVariantMap column = page->columns().at(0).toMap();
        const Variant shown = column.value("variant").value<Variant>();
        QQuickItem *cartButton = nullptr;
        QTRY_VERIFY((cartButton = shownNamed(topScreen(window), QStringLiteral("compareCartButton"))) != nullptr);
        QQuickItem *add = shownText(cartButton, QStringLiteral("В корзину"));
        QVERIFY(add);
        click(window, add);
        QTRY_COMPARE(app.scope()->cart()->quantityOf(shown.id), qint64(1));

        // A column's "×" takes its product out of the list.
        QQuickItem *remove = shownNamed(topScreen(window), QStringLiteral("compareRemove"));
        QVERIFY(remove);
        click(window, remove);
        QTRY_COMPARE(compare->slugs(), QStringList{second});
        QTRY_COMPARE(page->columns().size(), 1);

        // "Открыть в новом окне": the same list in a window of its own.
        QQuickItem *newWindow = shownNamed(topScreen(window), QStringLiteral("compareNewWindow"));
        QVERIFY(newWindow);
        click(window, newWindow);
        QTRY_VERIFY_WITH_TIMEOUT(app.activeWindow() != window, 10000);
        QQuickWindow *opened = app.activeWindow();
        QTRY_COMPARE_WITH_TIMEOUT(app.router(opened)->location(), Routes::compare(), contentTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(comparePage(opened) && comparePage(opened)->columns().size() == 1, contentTimeoutMs);
        opened->close();
        QTRY_VERIFY(!app.router(opened));
    }

    // Narrow: the count floats above the bar while the list holds products,
    // and leads to the page; an empty list says how to fill it.
    void narrowShellAndEmptyPage()
    {
        ClientOnDemoShop client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        ShopApp &app = client.app;
        QQuickWindow *window = openActive(app, 480);
        QVERIFY(window);
        QTRY_COMPARE_WITH_TIMEOUT(app.router()->location(), Routes::home(), contentTimeoutMs);
        QVERIFY(!isShown(named(window->contentItem(), QStringLiteral("barCompare"))));

        app.router()->push(Routes::compare());
        QTRY_VERIFY_WITH_TIMEOUT(comparePage(window), contentTimeoutMs);
        QTRY_VERIFY(isShown(named(topScreen(window), QStringLiteral("compareEmpty"))));
        QVERIFY(findText(window, QStringLiteral("Сравнивать пока нечего")));
        QTest::qWait(400);
        saveScreenshot(window, QStringLiteral("compare-empty-480"));

        pressCompareOnPage(app, window, QStringLiteral("chajnik-1"));
        QTRY_COMPARE_WITH_TIMEOUT(app.scope()->compare()->count(), 1, contentTimeoutMs);
        app.router()->go(Routes::home());
        QQuickItem *pill = nullptr;
        QTRY_VERIFY((pill = named(window->contentItem(), QStringLiteral("barCompare"))) && isShown(pill));
        QCOMPARE(pill->property("count").toInt(), 1);
        QTest::qWait(400);
        saveScreenshot(window, QStringLiteral("compare-shell-480"));
        click(window, pill);
        QTRY_COMPARE_WITH_TIMEOUT(app.router()->location(), Routes::compare(), contentTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(comparePage(window) && comparePage(window)->columns().size() == 1, contentTimeoutMs);
    }
};

QTEST_MAIN(WindowCompareTest)
#include "window_compare_test.moc"

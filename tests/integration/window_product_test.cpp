// The product page in the real client against the demo shop on loopback: a
// product with variants at a wide and a narrow width (picking values, adding
// the chosen variant to the cart, the stepper, the favourite heart, the
// floating bar of narrow windows), a product without choices, the gallery's
// keys when the product has several photos, the rails below made as the page
// comes near, and the questions: a guest is sent to sign in, a signed-in
// shopper asks in the sheet, which keeps the text through a refusal and
// closes with the shop's confirmation. Every step leaves a screenshot in
// <build>/screenshots; a QML warning fails the test.
#include "app/shop_app.h"
#include "await.h"
#include "client_window.h"
#include "features/product/product_model.h"
#include "providers/app_scope.h"
#include "quick_probe.h"
#include "router/router.h"
#include "router/routes.h"
#include "window_test_case.h"

#include <QInputMethodEvent>
#include <QQuickWindow>
#include <QTest>

using namespace shop;
using namespace shop::test;

namespace {

// The product page's view-model on top of the window, once its content is in.
ProductModel *shownProduct(QQuickWindow *window)
{
    QQuickItem *screen = topScreen(window);
    ProductModel *model = screen ? screen->findChild<ProductModel *>() : nullptr;
    return model && model->hasContent() ? model : nullptr;
}

// The visible item of that object name on the page on top (not on a page
// still leaving).
QQuickItem *onTop(QQuickWindow *window, const QString &objectName)
{
    const QList<QQuickItem *> found = findItems(topScreen(window), [&objectName](QQuickItem *item) {
        return item->objectName() == objectName;
    });
    return found.value(0);
}

// The item on the page on top whose "text" is `text`, on screen or not.
QQuickItem *textOnTop(QQuickWindow *window, const QString &text)
{
    const QList<QQuickItem *> found = findItems(topScreen(window), [&text](QQuickItem *item) {
        return item->property("text").toString() == text;
    });
    return found.value(0);
}

// Scrolls the page on top so that `item` sits in the middle of the view.
void scrollTo(QQuickWindow *window, QQuickItem *item)
{
    QQuickItem *page = onTop(window, QStringLiteral("productPage"));
    if (!page || !item)
        return;
    auto *content = page->property("contentItem").value<QQuickItem *>();
    const double y = item->mapToItem(content, QPointF(0, 0)).y();
    const double most = std::max(0.0, page->property("contentHeight").toDouble() - page->height());
    page->setProperty("contentY", std::clamp(y - page->height() / 2, 0.0, most));
}

// The values of the variant shown, "Размер: L" and so on.
QStringList valuesOf(const Variant &variant)
{
    QStringList out;
    for (const AttributeValueRef &ref : variant.values)
        out << ref.attribute + QStringLiteral(": ") + ref.value;
    return out;
}

// Types `text` into the item with the keyboard focus, as an input method
// commits it (key events cannot carry Cyrillic letters here).
void typeText(QQuickWindow *window, const QString &text)
{
    QInputMethodEvent typed;
    typed.setCommitString(text);
    if (QQuickItem *focused = window->activeFocusItem())
        QCoreApplication::sendEvent(focused, &typed);
}

// The first visible item under `root` whose "text" is `text`.
QQuickItem *textUnder(QQuickItem *root, const QString &text)
{
    const QList<QQuickItem *> found = findItems(root, [&text](QQuickItem *item) {
        return item->property("text").toString() == text && isShown(item);
    });
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

class WindowProductTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void variantsCartAndFavouriteAtBothWidths()
    {
        ClientOnDemoShop client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        ShopApp &app = client.app;
        QQuickWindow *window = openOn(app, 1280);
        QVERIFY(window);
        Router *router = app.router();

        router->push(Routes::product(QStringLiteral("sviter-8")));
        QTRY_VERIFY_WITH_TIMEOUT(shownProduct(window), contentTimeoutMs);
        ProductModel *model = shownProduct(window);
        QQuickItem *info = findNamed(window, QStringLiteral("productInfo"));
        QVERIFY(info);
        // Wide: the cart button sits in the information, no floating bar.
        QTRY_VERIFY(isShown(findNamed(window, QStringLiteral("infoCartButton"))));
        QVERIFY(!isShown(findNamed(window, QStringLiteral("productBottomBar"))));
        const qint64 first = model->current()->id;
        QVERIFY(model->current()->purchasable);
        QTest::qWait(600);
        saveScreenshot(window, QStringLiteral("product-variants-1280"));

        // Pick size L: the variant shown has L, and the button follows it.
        QQuickItem *sizeL = textUnder(info, QStringLiteral("L"));
        QVERIFY(sizeL);
        click(window, sizeL);
        QTRY_VERIFY(model->current()->id != first);
        QVERIFY2(valuesOf(*model->current()).contains(QStringLiteral("Размер: L")),
                 qPrintable(valuesOf(*model->current()).join(", ")));
        const qint64 chosen = model->current()->id;
        QQuickItem *cartButton = findNamed(window, QStringLiteral("infoCartButton"));
        QCOMPARE(cartButton->property("variantId").toLongLong(), chosen);

        // Adding puts that very variant in the cart, and the stepper appears.
        QCOMPARE(app.scope()->cart()->count(), 0);
        QQuickItem *add = textUnder(cartButton, QStringLiteral("В корзину"));
        QVERIFY(add);
        click(window, add);
        QTRY_COMPARE(app.scope()->cart()->quantityOf(chosen), qint64(1));
        QCOMPARE(app.scope()->cart()->quantityOf(first), qint64(0));
        QTRY_VERIFY(isShown(findNamed(window, QStringLiteral("stepper"))));
        QTRY_VERIFY_WITH_TIMEOUT(findText(window, QStringLiteral("Товар в корзине")), 5000);

        // The heart over the gallery.
        QQuickItem *gallery = findNamed(window, QStringLiteral("productGallery"));
        const QList<QQuickItem *> hearts = findItems(gallery, [](QQuickItem *item) {
            return QString::fromLatin1(item->metaObject()->className()).startsWith(QLatin1String("FavoriteButton"));
        });
        QCOMPARE(hearts.size(), 1);
        QCOMPARE(hearts.first()->property("toolTip").toString(), QStringLiteral("В избранное"));
        click(window, hearts.first());
        const qint64 productId = model->cardValue().value<ProductCard>().id;
        QTRY_VERIFY(app.scope()->favorites()->contains(productId));
        QTest::qWait(400);
        saveScreenshot(window, QStringLiteral("product-variants-picked-1280"));

        // Further down: the reviews, headed by the card's count, with the
        // confirmed purchases marked.
        QQuickItem *reviews = textOnTop(window, QStringLiteral("Отзывы"));
        QVERIFY(reviews);
        scrollTo(window, reviews);
        QTRY_VERIFY(isShown(findText(window, QStringLiteral("5 отзывов"))));
        QVERIFY(isShown(findText(window, QStringLiteral("Покупка подтверждена"))));
        QTest::qWait(400);
        saveScreenshot(window, QStringLiteral("product-reviews-1280"));

        // Narrow: the floating bar with the price and the same variant's stepper.
        window->resize(480, 860);
        QTRY_VERIFY(isShown(findNamed(window, QStringLiteral("productBottomBar"))));
        QVERIFY(!isShown(findNamed(window, QStringLiteral("infoCartButton"))));
        QQuickItem *barButton = findNamed(window, QStringLiteral("barCartButton"));
        QCOMPARE(barButton->property("variantId").toLongLong(), chosen);
        QVERIFY(isShown(findItems(barButton, [](QQuickItem *i) { return i->objectName() == QLatin1String("stepper"); })
                            .value(0)));
        QTest::qWait(500);
        saveScreenshot(window, QStringLiteral("product-variants-480"));

        // The selection stays on the page while it lives; F5 keeps it too.
        QTest::keyClick(window, Qt::Key_F5);
        QTest::qWait(50);
        QTRY_VERIFY(!model->busy());
        QCOMPARE(model->current()->id, chosen);
    }

    void productWithoutChoicesAndItsGallery()
    {
        ClientOnDemoShop client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        ShopApp &app = client.app;
        QQuickWindow *window = openOn(app, 480);
        QVERIFY(window);
        Router *router = app.router();

        // Made to order, one variant without values: no chips at all.
        router->push(Routes::product(QStringLiteral("vyshivka-6")));
        QTRY_VERIFY_WITH_TIMEOUT(shownProduct(window), contentTimeoutMs);
        ProductModel *model = shownProduct(window);
        QVERIFY(model->axes().isEmpty());
        QVERIFY(findItems(window->contentItem(), [](QQuickItem *i) { return i->objectName() == QLatin1String("variantChip"); })
                    .isEmpty());
        QVERIFY(model->availabilityText().startsWith(QStringLiteral("Под заказ")));
        QVERIFY(isShown(findText(window, model->availabilityText())));
        QTRY_VERIFY(isShown(findNamed(window, QStringLiteral("productBottomBar"))));
        QTest::qWait(600);
        saveScreenshot(window, QStringLiteral("product-plain-480"));
        window->resize(1280, 860);
        QTRY_VERIFY(isShown(findNamed(window, QStringLiteral("infoCartButton"))));
        QTest::qWait(500);
        saveScreenshot(window, QStringLiteral("product-plain-1280"));

        // The gallery turns with the arrow keys once it has the focus, when
        // the shop has several photos of the product.
        QQuickItem *gallery = findNamed(window, QStringLiteral("productGallery"));
        const int photos = model->photos().size();
        QCOMPARE(gallery->property("count").toInt(), photos);
        if (photos > 1) {
            gallery->forceActiveFocus();
            QTest::keyClick(window, Qt::Key_Right);
            QCOMPARE(gallery->property("index").toInt(), 1);
            QTest::keyClick(window, Qt::Key_Left);
            QTest::keyClick(window, Qt::Key_Left); // stays at the first
            QCOMPARE(gallery->property("index").toInt(), 0);
        } else {
            qInfo("the demo shop has %d photos of this product: the gallery's keys were not exercised", photos);
        }
    }

    // The rails of products bought with it and of similar ones make their
    // tiles only as the page comes within half a screen of them.
    void railsBelowTheScreenWaitUntilNear()
    {
        ClientOnDemoShop client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        ShopApp &app = client.app;
        QQuickWindow *window = openOn(app, 1280);
        QVERIFY(window);
        window->resize(1280, 600);
        const HomeData *home = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((home = app.scope()->catalogLoaders().home->state().value()) != nullptr,
                                 contentTimeoutMs);
        app.router()->push(Routes::product(home->rails.first().products.first().slug));
        QTRY_VERIFY_WITH_TIMEOUT(shownProduct(window), contentTimeoutMs);
        QQuickItem *page = onTop(window, QStringLiteral("productPage"));
        QVERIFY(page);
        auto *content = page->property("contentItem").value<QQuickItem *>();
        auto rails = [window] {
            return findItems(topScreen(window), [](QQuickItem *i) { return i->objectName() == QLatin1String("railList"); });
        };
        QTRY_VERIFY(!rails().isEmpty());
        QTest::qWait(300);
        int waiting = 0;
        for (QQuickItem *rail : rails()) {
            const double top = rail->mapToItem(content, QPointF(0, 0)).y();
            if (top > page->height() * 1.5) {
                QCOMPARE(rail->property("count").toInt(), 0);
                ++waiting;
            }
        }
        QVERIFY2(waiting > 0, "a rail lies more than half a screen below the view");

        const double end = page->property("contentHeight").toDouble() - page->height();
        for (double y = 0; y <= end + page->height() / 2; y += page->height() / 2) {
            page->setProperty("contentY", std::min(y, end));
            QTest::qWait(50);
        }
        for (QQuickItem *rail : rails())
            QTRY_VERIFY(rail->property("count").toInt() > 0);
    }

    void askingAQuestion()
    {
        ClientOnDemoShop client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        ShopApp &app = client.app;
        QQuickWindow *window = openOn(app, 1280);
        QVERIFY(window);
        Router *router = app.router();

        // The product's documents, each a link for the browser.
        const QString product = Routes::product(QStringLiteral("blender-4"));
        router->push(product);
        QTRY_VERIFY_WITH_TIMEOUT(shownProduct(window), contentTimeoutMs);
        QQuickItem *documents = textOnTop(window, QStringLiteral("Документы"));
        QVERIFY(documents);
        scrollTo(window, documents);
        QTRY_VERIFY(isShown(findText(window, QStringLiteral("Инструкция по эксплуатации"))));
        QTest::qWait(300);
        saveScreenshot(window, QStringLiteral("product-documents-1280"));

        // A guest is sent to sign in, with the way back to the product.
        QTest::qWait(500); // the page's entrance settles
        QQuickItem *ask = onTop(window, QStringLiteral("askQuestionButton"));
        QVERIFY(ask);
        scrollTo(window, ask);
        QTest::qWait(300);
        click(window, ask);
        QTRY_COMPARE(router->location(), Routes::login(product));

        // Signed in, the same button opens the sheet. The sign-in page leads
        // a signed-in shopper on to the product by itself.
        signInAsDemo(app);
        QVERIFY(app.scope()->session()->signedIn());
        if (!QTest::qWaitFor([&] { return router->location() == product; }, 5000))
            router->go(product);
        QTRY_COMPARE(router->location(), product);
        QTRY_VERIFY_WITH_TIMEOUT(shownProduct(window), contentTimeoutMs);
        QTest::qWait(500); // the page's entrance settles
        ask = onTop(window, QStringLiteral("askQuestionButton"));
        QVERIFY(ask);
        scrollTo(window, ask);
        QTest::qWait(300);
        click(window, ask);
        QTRY_VERIFY(isShown(findNamed(window, QStringLiteral("questionField"))));
        QQuickItem *field = findNamed(window, QStringLiteral("questionField"));
        QTRY_VERIFY(field->hasActiveFocus());

        // Too short: the shop refuses, the sheet stays with its message and the text.
        typeText(window, QStringLiteral("Тихий?"));
        QCOMPARE(field->property("text").toString(), QStringLiteral("Тихий?"));
        click(window, findText(window, QStringLiteral("Отправить вопрос")));
        QTRY_VERIFY_WITH_TIMEOUT(isShown(findNamed(window, QStringLiteral("questionError"))), 10000);
        QVERIFY(findNamed(window, QStringLiteral("questionError"))->property("text").toString().contains(QStringLiteral("10 символов")));
        QCOMPARE(field->property("text").toString(), QStringLiteral("Тихий?"));
        QTest::qWait(400);
        saveScreenshot(window, QStringLiteral("product-question-refused-1280"));

        // Corrected and sent with Ctrl+Enter: the sheet closes with the shop's
        // confirmation as a toast.
        field->forceActiveFocus();
        field->setProperty("cursorPosition", field->property("length"));
        typeText(window, QStringLiteral(" Насколько он шумит?"));
        QTest::keyClick(window, Qt::Key_Return, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(!findNamed(window, QStringLiteral("questionField")), 10000);
        QTRY_VERIFY(findItems(window->contentItem(), [](QQuickItem *item) {
                        return item->property("text").toString().startsWith(QStringLiteral("Вопрос отправлен"))
                            && isShown(item);
                    }).size() == 1);
        saveScreenshot(window, QStringLiteral("product-question-sent-1280"));

        // The sheet at a narrow width, closed again with the cross: no toast.
        window->resize(480, 860);
        QTest::qWait(300);
        ask = onTop(window, QStringLiteral("askQuestionButton"));
        scrollTo(window, ask);
        QTest::qWait(300);
        click(window, ask);
        QTRY_VERIFY(isShown(findNamed(window, QStringLiteral("questionField"))));
        QTest::qWait(400);
        saveScreenshot(window, QStringLiteral("product-question-sheet-480"));
        click(window, findNamed(window, QStringLiteral("questionClose")));
        QTRY_VERIFY(!findNamed(window, QStringLiteral("questionField")));
    }
};

QTEST_MAIN(WindowProductTest)
#include "window_product_test.moc"

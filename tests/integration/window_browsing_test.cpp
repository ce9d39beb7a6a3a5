// Small things of the browsing side in the real client against the demo shop
// on loopback: a double click on "Отправить вопрос" leaves one question with
// the shop; the filter sheet's price hints are drawn in fields without the
// focus; a click on a gallery thumbnail brings its photo onto the stage.
// Screenshots go to <build>/screenshots; a QML warning fails the test.
#include "app/shop_app.h"
#include "await.h"
#include "client_window.h"
#include "features/product/product_model.h"
#include "providers/app_scope.h"
#include "quick_probe.h"
#include "router/router.h"
#include "router/routes.h"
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

QRect sceneRect(QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toAlignedRect();
}

// How many pixels of `area` in the window's frame are darker than `ground`
// by a clear step: drawn text or shapes on a plain field.
int inkPixels(const QImage &frame, const QRect &area, const QColor &ground)
{
    int ink = 0;
    const QRect inside = area.intersected(frame.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ink += frame.pixelColor(x, y).lightness() < ground.lightness() - 40 ? 1 : 0;
    return ink;
}

// How many pixels differ between two equally sized pictures.
int changedPixels(const QImage &a, const QImage &b)
{
    int changed = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            changed += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return changed;
}

// The product page's view-model on top of the window, once its content is in.
ProductModel *shownProduct(QQuickWindow *window)
{
    QQuickItem *screen = topScreen(window);
    ProductModel *model = screen ? screen->findChild<ProductModel *>() : nullptr;
    return model && model->hasContent() ? model : nullptr;
}

} // namespace

class WindowBrowsingTest : public WindowTestCase {
    Q_OBJECT

private slots:
    // Asked with a double click on the send button: the shop holds the
    // question once, and the sheet closes with its confirmation.
    void doubleClickAsksOnce()
    {
        ClientOnDemoShop client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        QQuickWindow *window = openSignedIn(client.app, 1280);
        QVERIFY(window);
        client.app.router()->push(Routes::product(QStringLiteral("blender-4")));
        QTRY_VERIFY_WITH_TIMEOUT(shownProduct(window), contentTimeoutMs);
        QTest::qWait(500); // the page's entrance settles
        QQuickItem *ask = findItems(topScreen(window), [](QQuickItem *i) {
                              return i->objectName() == QLatin1String("askQuestionButton");
                          }).value(0);
        QQuickItem *page = shownNamed(topScreen(window), QStringLiteral("productPage"));
        QVERIFY(ask && page);
        scrollToMiddle(page, ask);
        QTest::qWait(300);
        click(window, ask);
        QQuickItem *field = nullptr;
        QTRY_VERIFY((field = findNamed(window, QStringLiteral("questionField"))) && field->hasActiveFocus());
        const QString question = QStringLiteral("Можно ли мыть чашу в посудомоечной машине?");
        commitText(window, question);
        QQuickItem *send = findNamed(window, QStringLiteral("sendQuestionButton"));
        QVERIFY(send);
        QTest::qWait(400); // the sheet is in place
        // Two clicks as a hand makes them, the second one well inside the
        // double-click time, after the shop has already answered the first.
        const QPoint at = send->mapToScene(QPointF(send->width() / 2, send->height() / 2)).toPoint();
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
        QTest::qWait(150);
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
        QTRY_VERIFY_WITH_TIMEOUT(!findNamed(window, QStringLiteral("questionField")), contentTimeoutMs);
        QTRY_VERIFY(findItems(window->contentItem(), [](QQuickItem *i) {
                        return i->property("text").toString().startsWith(QStringLiteral("Вопрос отправлен")) && isShown(i);
                    }).size() == 1);
        QTest::qWait(1000); // a second request would have arrived by now

        const QString name = QUuid::createUuid().toString();
        int held = -1;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(client.server.dataFile());
            QVERIFY(db.open());
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT COUNT(*) FROM questions q JOIN products p ON p.id = q.product_id "
                                     "WHERE p.slug = ? AND q.body = ?"));
            q.addBindValue(QStringLiteral("blender-4"));
            q.addBindValue(question);
            QVERIFY(q.exec() && q.next());
            held = q.value(0).toInt();
        }
        QSqlDatabase::removeDatabase(name);
        QCOMPARE(held, 1);
    }

    // The price fields show their hints ("от …", "до …" from the listing's
    // prices) without the focus too, at both widths.
    void filterHintsShowUnfocused_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("wide") << 1280;
        QTest::newRow("narrow") << 480;
    }
    void filterHintsShowUnfocused()
    {
        QFETCH(int, width);
        ClientOnDemoShop client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        QQuickWindow *window = openOn(client.app, width);
        QVERIFY(window);
        client.app.router()->push(Routes::category(QStringLiteral("kuhnya")));
        QQuickItem *filters = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((filters = shownNamed(topScreen(window), QStringLiteral("filterButton"))),
                                 contentTimeoutMs);
        QTest::qWait(400);
        click(window, filters);
        QQuickItem *from = nullptr;
        QQuickItem *to = nullptr;
        QTRY_VERIFY((from = findNamed(window, QStringLiteral("priceFrom"))) && isShown(from)
                    && (to = findNamed(window, QStringLiteral("priceTo"))) && isShown(to));
        QTest::qWait(500); // the sheet is in place

        auto *fromField = from->property("field").value<QQuickItem *>();
        auto *toField = to->property("field").value<QQuickItem *>();
        QVERIFY(fromField && toField);
        QVERIFY(fromField->property("placeholderText").toString().startsWith(QStringLiteral("от ")));
        QVERIFY(toField->property("placeholderText").toString().startsWith(QStringLiteral("до ")));
        QVERIFY(toField->property("placeholderText").toString().size() > 3);
        const QColor ground = QColor(Qt::white);
        for (QQuickItem *focused : {fromField, toField}) {
            focused->forceActiveFocus();
            QTRY_VERIFY(focused->hasActiveFocus());
            QTest::qWait(200);
            QQuickItem *other = focused == fromField ? toField : fromField;
            QVERIFY(!other->hasActiveFocus());
            QVERIFY(other->property("text").toString().isEmpty());
            const QImage frame = window->grabWindow();
            // The field's inside, clear of its border.
            const QRect inside = sceneRect(other).adjusted(6, 6, -6, -6);
            saveScreenshot(window, QStringLiteral("filter-hints-%1").arg(width));
            QVERIFY2(inkPixels(frame, inside, ground) > 20,
                     qPrintable(other->property("placeholderText").toString() + QStringLiteral(" is not drawn")));
        }
    }

    // A click on the third thumbnail puts the third photo on the stage.
    void thumbnailShowsItsPhoto()
    {
        ClientOnDemoShop client;
        QVERIFY2(client.server.isRunning(), qPrintable(client.server.errorText()));
        QQuickWindow *window = openOn(client.app, 1280);
        QVERIFY(window);
        client.app.router()->push(Routes::product(QStringLiteral("sviter-8")));
        ProductModel *model = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((model = shownProduct(window)), contentTimeoutMs);
        QVERIFY2(model->photos().size() >= 3, "the demo shop has three photos of this product");
        QQuickItem *gallery = shownNamed(topScreen(window), QStringLiteral("productGallery"));
        QVERIFY(gallery);
        QList<QQuickItem *> thumbs;
        QTRY_VERIFY((thumbs = findItems(gallery, [](QQuickItem *i) {
                         return i->objectName() == QLatin1String("galleryThumb") && isShown(i);
                     })).size() == model->photos().size());
        QQuickItem *stage = shownNamed(gallery, QStringLiteral("galleryStage"));
        QVERIFY(stage);
        QTest::qWait(1500); // the first photo is in
        const QImage before = window->grabWindow().copy(sceneRect(stage));

        click(window, thumbs.at(2));
        QTRY_COMPARE(gallery->property("index").toInt(), 2);
        QTest::qWait(800); // the photos glide, the third one arrives
        const QImage after = window->grabWindow().copy(sceneRect(stage));
        saveScreenshot(window, QStringLiteral("gallery-thumbnail-1280"));
        QVERIFY2(changedPixels(before, after) > before.width() * before.height() / 10,
                 "the stage still shows the first photo");
        click(window, thumbs.at(0));
        QTRY_COMPARE(gallery->property("index").toInt(), 0);
    }
};

QTEST_MAIN(WindowBrowsingTest)
#include "window_browsing_test.moc"

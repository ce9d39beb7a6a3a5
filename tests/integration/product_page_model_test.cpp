// The product page's view-models against a scripted shop: the page from
// loading to content, the selected variant across reloads, the product
// recorded as recently viewed once per visit, one request per visit, an error
// and its retry, a slug that cannot reach another endpoint; and the question
// sheet's sending, the shop's confirmation and refusals, a double press, and
// a guest who may not ask.
#include "features/product/product_model.h"
#include "features/product/question_model.h"
#include "providers/app_scope.h"
#include "state_fixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace shop;
using shop::test::await;
using shop::test::ScriptedShop;

namespace {

// Three variants of a jumper: A {S, red}, B {M, red}, C {M, blue}; A is not
// sold, so B is shown first.
QByteArray jumper(bool withC = true)
{
    QByteArray variants = R"(
      {"id": 11, "sku": "A", "price": 900, "available": 0, "purchasable": false, "values": [
        {"attribute_id": 1, "attribute": "Размер", "value_id": 10, "value": "S"},
        {"attribute_id": 2, "attribute": "Цвет", "value_id": 20, "value": "red"}]},
      {"id": 12, "sku": "B", "price": 950, "old_price": 1200, "available": 4, "purchasable": true, "values": [
        {"attribute_id": 1, "attribute": "Размер", "value_id": 11, "value": "M"},
        {"attribute_id": 2, "attribute": "Цвет", "value_id": 20, "value": "red"}]})";
    if (withC)
        variants += R"(,
      {"id": 13, "sku": "C", "price": 990, "available": 30, "purchasable": true, "values": [
        {"attribute_id": 1, "attribute": "Размер", "value_id": 11, "value": "M"},
        {"attribute_id": 2, "attribute": "Цвет", "value_id": 21, "value": "blue"}]})";
    return R"({"data": {"id": 1, "slug": "dzhemper", "name": "Джемпер", "price": 950, "variant_id": 12,
      "variants_count": 3, "available": 34, "purchasable": true, "reviews_count": 2, "rating": 4.5,
      "description": "  Тёплый.  ", "unit": "шт",
      "specs": [{"name": "Материал", "values": ["Шерсть"]}],
      "variant_specs": [{"name": "Размер", "values": ["S", "M"]}],
      "delivery_methods": [{"code": "courier", "title": "Курьером", "fee": 0, "pricing": "fixed"}],
      "store_pickup": [{"point": {"name": "Лавка", "address": "ул. Садовая, 3"}, "days": 0}],
      "questions": [{"author_name": null, "body": "Колется?", "answer": "Нет."},
                    {"author_name": "Ира", "body": "Есть XL?", "answer": null}],
      "reviews": [{"rating": 4, "author_name": null, "body": "Хорош", "is_verified": true}],
      "variants": [)" + variants + "]}}";
}

QByteArray plainProduct(const char *slug, int id)
{
    return QStringLiteral(R"({"data": {"id": %1, "slug": "%2", "name": "Товар %1", "price": 100, "variants": []}})")
        .arg(id)
        .arg(QString::fromLatin1(slug))
        .toUtf8();
}

const QByteArray signIn = R"({"token":"tok-q","user":{"name":"Ольга","email":"olga@example.com"}})";

// The scope's session, signed in against the scripted shop.
void signInto(ScriptedShop &shop, AppScope &scope)
{
    shop.on("POST", "/auth/login", 200, signIn);
    shop.on("GET", "/cart", 200, R"({"items":[],"total":0})");
    shop.on("GET", "/favorites", 200, R"({"ids":[],"data":[]})");
    shop.on("GET", "/orders", 200, R"({"data":[],"meta":{"current_page":1,"last_page":1,"total":0}})");
    await(scope.session()->login(QStringLiteral("olga@example.com"), QStringLiteral("секрет123")));
}

QStringList recentSlugs(AppScope &scope)
{
    QStringList slugs;
    for (const ProductCard &card : scope.recent()->state())
        slugs << card.slug;
    return slugs;
}

} // namespace

class ProductPageModelTest : public QObject {
    Q_OBJECT
private slots:
    void init() { TokenStorage::forgetKnown(); }

    void showsTheProductAndFollowsTheSelectedVariant()
    {
        ScriptedShop shop;
        QVERIFY(shop.started());
        shop.on("GET", "/catalog/products/dzhemper", 200, jumper());
        test::StateFixture fixture;
        AppScope scope(fixture.config(shop.apiUrl()));
        QTRY_COMPARE(scope.session()->phase(), SessionNotifier::Guest);

        ProductModel model(&scope);
        QVERIFY(model.showsLoading());
        model.setSlug(QStringLiteral("dzhemper"));
        QVERIFY(model.showsLoading());
        QTRY_VERIFY(model.hasContent());
        QVERIFY(!model.showsError());

        // A is not sold: B is shown, with its price, article and stock.
        QCOMPARE(model.current()->id, qint64(12));
        QCOMPARE(model.sku(), QStringLiteral("B"));
        QCOMPARE(model.availabilityText(), QStringLiteral("Осталось 4 штуки"));
        QCOMPARE(model.description(), QStringLiteral("Тёплый."));
        QCOMPARE(model.unitLine(), QString());
        QCOMPARE(model.questionsSubtitle(), QStringLiteral("2 вопроса"));
        QCOMPARE(model.questions().at(0).toMap().value(QStringLiteral("author")).toString(), QStringLiteral("Покупатель"));
        QCOMPARE(model.questions().at(1).toMap().value(QStringLiteral("answer")).toString(), QString());
        QCOMPARE(model.pickupRows().at(0).toMap().value(QStringLiteral("days")).toString(), QStringLiteral("сегодня"));
        QCOMPARE(model.deliveryRows().at(0).toMap().value(QStringLiteral("price")).toString(), QStringLiteral("бесплатно"));
        // The product's lines first, then the variant line with a new name.
        QCOMPARE(model.characteristics().size(), 2);
        QCOMPARE(model.characteristics().at(0).toMap().value(QStringLiteral("name")).toString(), QStringLiteral("Материал"));
        QCOMPARE(model.characteristics().at(1).toMap().value(QStringLiteral("values")).toString(), QStringLiteral("S, M"));

        // The chips mark the current variant's values.
        auto selectedValues = [&model] {
            QStringList out;
            for (const QVariant &axis : model.axes()) {
                for (const QVariant &value : axis.toMap().value(QStringLiteral("values")).toList()) {
                    if (value.toMap().value(QStringLiteral("selected")).toBool())
                        out << value.toMap().value(QStringLiteral("value")).toString();
                }
            }
            return out;
        };
        QCOMPARE(selectedValues(), (QStringList{"M", "red"}));

        QSignalSpy current(&model, &ProductModel::currentChanged);
        model.pick(2, 21); // blue
        QCOMPARE(model.current()->id, qint64(13));
        QCOMPARE(model.availabilityText(), QStringLiteral("В наличии"));
        QCOMPARE(selectedValues(), (QStringList{"M", "blue"}));
        QCOMPARE(current.size(), 1);
        model.pick(2, 21); // the same chip again changes nothing
        QCOMPARE(current.size(), 1);

        // A reload that still has C keeps it; one without it shows the first.
        model.retry();
        QVERIFY(model.hasContent()); // the page stays while it reloads
        QTRY_VERIFY(!model.busy());
        QCOMPARE(model.current()->id, qint64(13));
        shop.on("GET", "/catalog/products/dzhemper", 200, jumper(false));
        model.retry();
        QTRY_VERIFY(!model.busy());
        QCOMPARE(model.current()->id, qint64(11));
        QCOMPARE(model.availabilityText(), QStringLiteral("Нет в наличии"));
        QCOMPARE(shop.count("GET /catalog/products/dzhemper"), 3);
    }

    // Each visit makes the product the most recently viewed one, once: a
    // reload within the visit does not, and a second visit of a product
    // already loaded does, without asking the shop again.
    // A product with ten thousand reviews and photos: the page shows it,
    // keeping only as many as the reader's caps.
    void aProductWithThousandsOfReviewsShowsWithinTheCaps()
    {
        Json reviews = Json::array();
        Json photos = Json::array();
        for (int i = 0; i < 10000; ++i) {
            reviews.push_back({{"rating", 1 + i % 5}, {"author_name", "Покупатель " + std::to_string(i)}, {"body", "Отзыв"}});
            photos.push_back({{"thumb", "https://shop.example/" + std::to_string(i) + ".jpg"}});
        }
        Json product = Json::parse(plainProduct("mnogo", 3).toStdString())["data"];
        product["reviews"] = reviews;
        product["photos"] = photos;
        product["reviews_count"] = 10000;
        ScriptedShop shop;
        QVERIFY(shop.started());
        shop.on("GET", "/catalog/products/mnogo", 200, QByteArray::fromStdString(Json{{"data", product}}.dump()));
        test::StateFixture fixture;
        AppScope scope(fixture.config(shop.apiUrl()));
        QTRY_COMPARE(scope.session()->phase(), SessionNotifier::Guest);

        ProductModel model(&scope);
        model.setSlug(QStringLiteral("mnogo"));
        QTRY_VERIFY_WITH_TIMEOUT(model.hasContent(), 10000);
        QVERIFY(!model.showsError());
        QCOMPARE(model.reviews().size(), Product::maxReviews);
        QCOMPARE(model.reviews().first().toMap().value(QStringLiteral("author")).toString(), QStringLiteral("Покупатель 0"));
        const auto shown = model.productValue().value<Product>();
        QCOMPARE(shown.photos.size(), Product::maxPhotos);
    }

    void recordsTheProductOncePerVisit()
    {
        ScriptedShop shop;
        QVERIFY(shop.started());
        shop.on("GET", "/catalog/products/med", 200, plainProduct("med", 1));
        shop.on("GET", "/catalog/products/chaj", 200, plainProduct("chaj", 2));
        test::StateFixture fixture;
        AppScope scope(fixture.config(shop.apiUrl()));
        QTRY_COMPARE(scope.session()->phase(), SessionNotifier::Guest);
        QTRY_VERIFY(scope.recent()->settled());

        auto honey = std::make_unique<ProductModel>(&scope);
        honey->setSlug(QStringLiteral("med"));
        QTRY_VERIFY(honey->hasContent());
        QCOMPARE(recentSlugs(scope), (QStringList{"med"}));
        {
            ProductModel tea(&scope);
            tea.setSlug(QStringLiteral("chaj"));
            QTRY_VERIFY(tea.hasContent());
            QCOMPARE(recentSlugs(scope), (QStringList{"chaj", "med"}));
        }
        honey->retry();
        QTRY_VERIFY(!honey->busy());
        QCOMPARE(recentSlugs(scope), (QStringList{"chaj", "med"}));
        honey.reset();

        ProductModel again(&scope);
        again.setSlug(QStringLiteral("med"));
        QVERIFY(again.hasContent()); // the loaded product shows at once
        QCOMPARE(recentSlugs(scope), (QStringList{"med", "chaj"}));
        QTest::qWait(50);
        QCOMPARE(shop.count("GET /catalog/products/med"), 2); // the first visit and its reload
        QCOMPARE(shop.count("GET /catalog/products/chaj"), 1);
    }

    void errorThenRetry()
    {
        ScriptedShop shop;
        QVERIFY(shop.started());
        shop.on("GET", "/catalog/products/med", 500, R"({"message":"Сервер устал"})");
        test::StateFixture fixture;
        AppScope scope(fixture.config(shop.apiUrl()));
        QTRY_COMPARE(scope.session()->phase(), SessionNotifier::Guest);

        ProductModel model(&scope);
        model.setSlug(QStringLiteral("med"));
        QTRY_VERIFY(model.showsError());
        QCOMPARE(model.errorText(), QStringLiteral("Сервер устал"));
        QVERIFY(!model.current());
        QCOMPARE(model.availabilityText(), QString());

        shop.on("GET", "/catalog/products/med", 200, plainProduct("med", 1));
        model.retry();
        QTRY_VERIFY(model.hasContent());
        // Without variants the card stands in: no default variant, id 0.
        QCOMPARE(model.current()->id, qint64(0));
        QCOMPARE(model.current()->price, 100.0);
        QCOMPARE(shop.count("GET /catalog/products/med"), 2);
    }

    // A slug with "/", "?" and ".." stays one segment of the product's path.
    void aHostileSlugStaysOneSegment()
    {
        ScriptedShop shop;
        QVERIFY(shop.started());
        test::StateFixture fixture;
        AppScope scope(fixture.config(shop.apiUrl()));
        QTRY_COMPARE(scope.session()->phase(), SessionNotifier::Guest);

        ProductModel model(&scope);
        model.setSlug(QStringLiteral("../../auth/me?x=1"));
        QTRY_VERIFY(model.showsError());
        const QByteArrayList calls = shop.calls();
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.first(), QByteArray("GET /catalog/products/..%2F..%2Fauth%2Fme%3Fx%3D1"));
        QVERIFY(shop.server.requests().first().query.isEmpty());
    }

    void signedInShopperAsks()
    {
        ScriptedShop shop;
        QVERIFY(shop.started());
        test::StateFixture fixture;
        AppScope scope(fixture.config(shop.apiUrl()));
        QTRY_COMPARE(scope.session()->phase(), SessionNotifier::Guest);
        signInto(shop, scope);
        QVERIFY(scope.session()->signedIn());

        // The shop's own confirmation, and the request as the shop expects it.
        shop.on("POST", "/catalog/products/dzhemper/questions", 201, R"({"message":"Вопрос отправлен. Магазин ответит."})");
        QuestionModel question(&scope);
        question.setSlug(QStringLiteral("dzhemper"));
        QSignalSpy sent(&question, &QuestionModel::sent);
        question.send(QStringLiteral("  Подойдёт для стирки в машине?  \n"));
        QVERIFY(question.sending());
        question.send(QStringLiteral("Второе нажатие")); // ignored while the first goes
        QTRY_COMPARE(sent.size(), 1);
        QCOMPARE(sent.first().first().toString(), QStringLiteral("Вопрос отправлен. Магазин ответит."));
        QCOMPARE(question.error(), QString());
        // Taken: the sheet closes, busy until it is gone, and a press that
        // lands meanwhile (the second click of a double click) sends nothing.
        QVERIFY(question.sending());
        question.send(QStringLiteral("  Подойдёт для стирки в машине?  \n"));
        QTest::qWait(200);
        QCOMPARE(sent.size(), 1);
        const auto requests = shop.requestsFor("POST /catalog/products/dzhemper/questions");
        QCOMPARE(requests.size(), 1);
        QCOMPARE(test::jsonText(requests.first().body),
                 test::jsonText(R"({"body":"Подойдёт для стирки в машине?","consent":true})"));
        QCOMPARE(requests.first().header("Authorization"), QByteArray("Bearer tok-q"));

        // An answer without a message gets our own confirmation.
        shop.on("POST", "/catalog/products/dzhemper/questions", 201, R"({})");
        QuestionModel next(&scope);
        next.setSlug(QStringLiteral("dzhemper"));
        QSignalSpy nextSent(&next, &QuestionModel::sent);
        next.send(QStringLiteral("А размер маломерит?"));
        QTRY_COMPARE(nextSent.size(), 1);
        QCOMPARE(nextSent.last().first().toString(), QStringLiteral("Вопрос отправлен."));
    }

    void refusalsStayInTheSheet_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        QTest::newRow("too short") << 422
                                   << QByteArray(R"({"message":"Опишите вопрос — хотя бы 10 символов.","errors":{"body":["Опишите вопрос — хотя бы 10 символов."]}})")
                                   << QStringLiteral("Опишите вопрос — хотя бы 10 символов.");
        QTest::newRow("server failure") << 500 << QByteArray(R"({"message":"Сервер устал"})") << QStringLiteral("Сервер устал");
    }
    void refusalsStayInTheSheet()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        ScriptedShop shop;
        QVERIFY(shop.started());
        test::StateFixture fixture;
        AppScope scope(fixture.config(shop.apiUrl()));
        QTRY_COMPARE(scope.session()->phase(), SessionNotifier::Guest);
        signInto(shop, scope);
        shop.on("POST", "/catalog/products/dzhemper/questions", status, body);

        QuestionModel question(&scope);
        question.setSlug(QStringLiteral("dzhemper"));
        QSignalSpy sent(&question, &QuestionModel::sent);
        question.send(QStringLiteral("   "));
        QTRY_VERIFY(!question.sending());
        QCOMPARE(question.error(), error);
        QCOMPARE(sent.size(), 0);
        // A blank question goes as an empty text; the shop judges it.
        QCOMPARE(test::jsonText(shop.requestsFor("POST /catalog/products/dzhemper/questions").first().body),
                 test::jsonText(R"({"body":"","consent":true})"));
        // The next attempt clears the message while it goes.
        shop.on("POST", "/catalog/products/dzhemper/questions", 201, R"({"message":"Спасибо"})");
        question.send(QStringLiteral("Теперь длинный вопрос"));
        QCOMPARE(question.error(), QString());
        QTRY_COMPARE(sent.size(), 1);
        QVERIFY(scope.session()->signedIn()); // a refusal ends no session
    }

    void aGuestIsNotSentToTheShop()
    {
        ScriptedShop shop;
        QVERIFY(shop.started());
        test::StateFixture fixture;
        AppScope scope(fixture.config(shop.apiUrl()));
        QTRY_COMPARE(scope.session()->phase(), SessionNotifier::Guest);
        QuestionModel question(&scope);
        question.setSlug(QStringLiteral("dzhemper"));
        question.send(QStringLiteral("Есть ли размер XL?"));
        QTRY_VERIFY(!question.sending());
        QCOMPARE(question.error(), QStringLiteral("Войдите, чтобы задать вопрос."));
        QCOMPARE(shop.count("POST /catalog/products/dzhemper/questions"), 0);

        ProductModel model(&scope);
        model.setSlug(QStringLiteral("kofe-1"));
        QVERIFY(!model.signedIn());
        QCOMPARE(model.askSignInRoute(), QStringLiteral("/login?next=%2Fp%2Fkofe-1"));
    }
};

QTEST_GUILESS_MAIN(ProductPageModelTest)
#include "product_page_model_test.moc"

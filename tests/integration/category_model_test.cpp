// The catalogue tab's and a category listing's view-models against a scripted
// shop on loopback (the listing's tests must make single pages fail and count
// which pages were asked for): the first page from loading to content, the
// labels of its bar, further pages one at a time up to the announced last one,
// a failed further page dropped and asked for again, and a new sort or filter
// that restarts from page 1.
#include "features/catalog/catalog_model.h"
#include "features/catalog/category_model.h"
#include "providers/app_scope.h"
#include "providers/local_cards_notifier.h"
#include "providers/session_notifier.h"
#include "state_fixture.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

using namespace shop;
using shop::test::CannedResponse;
using shop::test::RecordedRequest;
using shop::test::ScriptedShop;

namespace {

const QByteArray listingPath = "/catalog/categories/chajniki";

// One page of a listing: `perPage` cards whose ids tell the sort and the page
// apart ("price_asc" cards count from 5000), the paging meta, and the bar's
// material.
QByteArray pageBody(qint64 page, qint64 lastPage, int perPage, const QString &sort = QString())
{
    Json cards = Json::array();
    const qint64 base = (sort == QLatin1String("price_asc") ? 5000 : 0) + (page - 1) * perPage;
    for (int i = 1; i <= perPage; ++i) {
        const qint64 id = base + i;
        const std::string slug = QStringLiteral("p%1").arg(id).toStdString();
        const std::string name = QStringLiteral("Товар %1").arg(id).toStdString();
        cards.push_back({{"id", id}, {"slug", slug}, {"name", name}, {"price", 100 + id}});
    }
    Json body = {{"data", cards},
                 {"meta", {{"current_page", page}, {"last_page", lastPage}, {"per_page", perPage}, {"total", lastPage * perPage}}},
                 {"category", {{"id", 12}, {"slug", "chajniki"}, {"name", "Чайники"}}},
                 {"path", Json::array({{{"slug", "kuhnya"}, {"name", "Кухня"}},
                                       {{"slug", "tehnika"}, {"name", "Техника"}},
                                       {{"slug", "chajniki"}, {"name", "Чайники"}}})},
                 {"branch", {{"id", 1}, {"slug", "kuhnya"}, {"name", "Кухня"}, {"children", Json::array({
                      {{"id", 10}, {"slug", "tehnika"}, {"name", "Техника"}, {"children", Json::array({
                           {{"id", 11}, {"slug", "plity"}, {"name", "Плиты"}},
                           {{"id", 12}, {"slug", "chajniki"}, {"name", "Чайники"}},
                           {{"id", 13}, {"slug", "tostery"}, {"name", "Тостеры"}}})}}})}}},
                 {"sorts", Json::array({{{"key", "popular"}, {"label", "Популярные"}},
                                        {{"key", "price_asc"}, {"label", "Сначала дешевле"}}})}};
    return QByteArray::fromStdString(body.dump());
}

qint64 pageOf(const RecordedRequest &request)
{
    return QUrlQuery(QString::fromUtf8(request.query)).queryItemValue(QStringLiteral("page")).toLongLong();
}

// A listing of `lastPage` pages of four cards; `answer` may replace the answer
// to one request (by the page asked for).
struct Listing {
    ScriptedShop shop;
    qint64 lastPage = 3;
    std::function<std::optional<CannedResponse>(qint64 page)> fault;

    Listing()
    {
        shop.on("GET", listingPath, [this](const RecordedRequest &request) {
            const qint64 page = pageOf(request);
            if (fault) {
                if (auto answer = fault(page))
                    return *answer;
            }
            const QString sort = QUrlQuery(QString::fromUtf8(request.query)).queryItemValue(QStringLiteral("sort"));
            return CannedResponse::json(200, pageBody(page, lastPage, 4, sort));
        });
    }
    // The query of every listing request, in order.
    QStringList queries() const
    {
        QStringList out;
        for (const RecordedRequest &request : shop.requestsFor("GET " + listingPath))
            out << QString::fromUtf8(request.query);
        return out;
    }
};

QList<qint64> ids(const ProductCardList *cards)
{
    QList<qint64> out;
    for (const ProductCard &card : cards->cards())
        out << card.id;
    return out;
}

} // namespace

class CategoryModelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::StateFixture> fixture;
    std::unique_ptr<AppScope> scope;

    AppScope *openScope(const QUrl &api)
    {
        fixture = std::make_unique<test::StateFixture>();
        scope = std::make_unique<AppScope>(fixture->config(api));
        // A screen opens once the session is known, as in the application.
        if (!QTest::qWaitFor([this] { return scope->session()->phase() == SessionNotifier::Guest; }, 10000))
            qWarning("the session did not settle as a guest");
        return scope.get();
    }

private slots:
    void init() { TokenStorage::forgetKnown(); }
    void cleanup()
    {
        scope.reset();
        fixture.reset();
    }

    void catalogueTabShowsTheRootsOrItsEmptyAndErrorStates()
    {
        ScriptedShop shop;
        QVERIFY(shop.started());
        shop.on("GET", "/catalog/categories", 503, R"({"message":"Каталог на обслуживании"})");
        openScope(shop.apiUrl());

        CatalogModel model(scope.get());
        QVERIFY(model.showsLoading());
        QTRY_VERIFY(model.showsError());
        QCOMPARE(model.errorText(), QStringLiteral("Каталог на обслуживании"));
        QVERIFY(!model.hasContent() && !model.showsEmpty());

        shop.on("GET", "/catalog/categories", 200, R"({"data": []})");
        model.retry();
        QTRY_VERIFY(model.showsEmpty());
        QVERIFY(!model.hasContent() && model.roots().isEmpty());

        shop.on("GET", "/catalog/categories", 200, R"({"data": [
            {"id": 1, "slug": "dom", "name": "Дом", "children": [{"id": 2, "slug": "dekor", "name": "Декор"},
                                                                  {"id": 3, "slug": "svet", "name": "Свет"}]},
            {"id": 4, "slug": "sad", "name": "Сад"}]})");
        model.retry();
        QTRY_VERIFY(model.hasContent());
        QCOMPARE(model.roots().size(), 2);
        QCOMPARE(model.childrenLine(model.roots().at(0)), QStringLiteral("Декор · Свет"));
        QCOMPARE(model.childrenLine(model.roots().at(1)), QString());
        QCOMPARE(shop.count("GET /catalog/categories"), 3);
    }

    void firstPageFillsTheBarAndTheCards()
    {
        Listing listing;
        QVERIFY(listing.shop.started());
        openScope(listing.shop.apiUrl());

        CategoryModel model(scope.get());
        model.setSlug(QStringLiteral("chajniki"));
        QVERIFY(model.showsLoading());
        QTRY_VERIFY(model.hasContent());
        QCOMPARE(model.title(), QStringLiteral("Чайники"));
        QCOMPARE(model.countText(), QStringLiteral("12 товаров"));
        QCOMPARE(model.breadcrumbs().size(), 3);
        // A third-level category offers its siblings, without itself.
        const QVariantList offered = model.subcategories();
        QCOMPARE(offered.size(), 2);
        QCOMPARE(offered.at(0).value<Category>().slug, QStringLiteral("plity"));
        QCOMPARE(offered.at(1).value<Category>().slug, QStringLiteral("tostery"));
        QCOMPARE(model.sortLabel(), QStringLiteral("Популярные"));
        QCOMPARE(model.sorts().at(0).toMap().value(QStringLiteral("checked")).toBool(), true);
        QCOMPARE(model.sorts().at(1).toMap().value(QStringLiteral("checked")).toBool(), false);
        QCOMPARE(model.filterLabel(), QStringLiteral("Фильтры"));
        QCOMPARE(ids(model.cards()), (QList<qint64>{1, 2, 3, 4}));
        QVERIFY(!model.showsEmpty());
        QCOMPARE(listing.queries(), QStringList{QStringLiteral("page=1")});

        // Another listing of the same category and query finds the page cached.
        CategoryModel again(scope.get());
        again.setSlug(QStringLiteral("chajniki"));
        QVERIFY(again.hasContent());
        QCOMPARE(again.cards()->count(), 4);
        QTest::qWait(50);
        QCOMPARE(listing.queries().size(), 1);
    }

    // Pages asked for as the shopper nears the end, by the page the first
    // answer announces as the last.
    void furtherPagesOneAtATimeUpToTheLast_data()
    {
        QTest::addColumn<int>("lastPage");
        QTest::addColumn<QStringList>("asked");
        QTest::newRow("one page: never another") << 1 << QStringList{"page=1"};
        QTest::newRow("three pages: 2 once, then 3, then nothing")
            << 3 << QStringList{"page=1", "page=2", "page=3"};
    }
    void furtherPagesOneAtATimeUpToTheLast()
    {
        QFETCH(int, lastPage);
        QFETCH(QStringList, asked);
        Listing listing;
        listing.lastPage = lastPage;
        QVERIFY(listing.shop.started());
        openScope(listing.shop.apiUrl());
        CategoryModel model(scope.get());
        model.setSlug(QStringLiteral("chajniki"));
        QTRY_VERIFY(model.hasContent());
        QSignalSpy resets(model.cards(), &QAbstractItemModel::modelReset);
        QSignalSpy inserts(model.cards(), &QAbstractItemModel::rowsInserted);
        // Far from the end nothing is asked for.
        model.scrolled(100, 800, 3100, 0);
        QVERIFY(!model.loadingMore());

        for (int round = 0; round < 4; ++round) {
            // Many scroll notifications near the end while a page is on its way.
            for (int i = 0; i < 5; ++i)
                model.scrolled(2000, 800, 3100, 0);
            QCOMPARE(model.loadingMore(), model.page() < lastPage);
            QTRY_VERIFY(!model.loadingMore());
        }
        QTest::qWait(50);
        QCOMPARE(listing.queries(), asked);
        QCOMPARE(model.page(), qint64(lastPage));
        QCOMPARE(model.cards()->count(), 4 * lastPage);
        // Each page appended its rows; the shown tiles were never reset.
        QCOMPARE(resets.count(), 0);
        QCOMPARE(inserts.count(), lastPage - 1);
        // The further pages' cards are remembered.
        QVERIFY(scope->localCards()->state().find(4 * lastPage) != nullptr);
    }

    void failedFurtherPageIsDroppedAndAskedForAgain_data()
    {
        QTest::addColumn<bool>("dropConnection");
        QTest::newRow("server error") << false;
        QTest::newRow("connection lost") << true;
    }
    void failedFurtherPageIsDroppedAndAskedForAgain()
    {
        QFETCH(bool, dropConnection);
        Listing listing;
        bool failing = true;
        listing.fault = [&failing, dropConnection](qint64 page) -> std::optional<CannedResponse> {
            if (page != 2 || !failing)
                return std::nullopt;
            return dropConnection ? CannedResponse::drop() : CannedResponse::json(500, R"({"message":"Упало"})");
        };
        QVERIFY(listing.shop.started());
        openScope(listing.shop.apiUrl());
        CategoryModel model(scope.get());
        model.setSlug(QStringLiteral("chajniki"));
        QTRY_VERIFY(model.hasContent());

        model.scrolled(2000, 800, 3100, 0);
        QVERIFY(model.loadingMore());
        QTRY_VERIFY(!model.loadingMore());
        // Nothing shown of the failure: the first page stays as it was.
        QCOMPARE(model.page(), qint64(1));
        QCOMPARE(ids(model.cards()), (QList<qint64>{1, 2, 3, 4}));
        QVERIFY(model.hasContent() && !model.showsError());

        // The network layer may itself send a request again once after a lost
        // connection; the listing asks for page 2 only once per approach.
        const qsizetype askedOnce = listing.queries().count(QStringLiteral("page=2"));
        QVERIFY(askedOnce >= 1 && askedOnce <= (dropConnection ? 2 : 1));

        failing = false;
        model.scrolled(2000, 800, 3100, 0);
        QTRY_COMPARE(model.page(), qint64(2));
        QCOMPARE(model.cards()->count(), 8);
        QCOMPARE(listing.queries().count(QStringLiteral("page=2")), askedOnce + 1);
        QCOMPARE(listing.queries().last(), QStringLiteral("page=2"));
        QVERIFY(!listing.queries().contains(QStringLiteral("page=3")));
    }

    void aNewSortRestartsFromTheFirstPage()
    {
        Listing listing;
        QVERIFY(listing.shop.started());
        openScope(listing.shop.apiUrl());
        CategoryModel model(scope.get());
        model.setSlug(QStringLiteral("chajniki"));
        QTRY_VERIFY(model.hasContent());
        model.loadMore();
        QTRY_COMPARE(model.page(), qint64(2));
        model.loadMore();
        QTRY_COMPARE(model.page(), qint64(3));
        QCOMPARE(model.cards()->count(), 12);

        model.chooseSort(QStringLiteral("price_asc"));
        QCOMPARE(model.page(), qint64(1));
        QCOMPARE(model.cards()->count(), 0);
        QVERIFY(model.showsLoading());
        QTRY_VERIFY(model.hasContent());
        QCOMPARE(ids(model.cards()), (QList<qint64>{5001, 5002, 5003, 5004}));
        QCOMPARE(model.sortLabel(), QStringLiteral("Сначала дешевле"));

        model.scrolled(2000, 800, 3100, 0);
        QTRY_COMPARE(model.page(), qint64(2));
        QCOMPARE(model.cards()->count(), 8);
        QCOMPARE(listing.queries().mid(3), (QStringList{"sort=price_asc&page=1", "sort=price_asc&page=2"}));

        // The same sort chosen again: its first page is cached and shows at
        // once, alone, and paging starts again from it.
        model.chooseSort(QStringLiteral("price_asc"));
        QVERIFY(model.hasContent());
        QCOMPARE(model.page(), qint64(1));
        QCOMPARE(ids(model.cards()), (QList<qint64>{5001, 5002, 5003, 5004}));
    }

    // A page that arrives after the shopper chose another sort belongs to the
    // old one: it is not appended to the new listing.
    void aPageOfTheReplacedQueryIsNotShown()
    {
        Listing listing;
        QVERIFY(listing.shop.started());
        openScope(listing.shop.apiUrl());
        CategoryModel model(scope.get());
        model.setSlug(QStringLiteral("chajniki"));
        QTRY_VERIFY(model.hasContent());

        model.loadMore();
        QVERIFY(model.loadingMore());
        model.chooseSort(QStringLiteral("price_asc"));
        QTRY_VERIFY(!model.loadingMore());
        QTRY_VERIFY(model.hasContent());
        QTest::qWait(50);
        QCOMPARE(ids(model.cards()), (QList<qint64>{5001, 5002, 5003, 5004}));
        QCOMPARE(model.page(), qint64(1));
    }

    void filtersAndTheirEmptyResult()
    {
        ScriptedShop shop;
        QVERIFY(shop.started());
        shop.on("GET", listingPath, [](const RecordedRequest &request) {
            const QUrlQuery query(QString::fromUtf8(request.query));
            // Nothing in stock; a single-entry path and no branch.
            Json body = Json::parse(pageBody(1, 1, query.hasQueryItem(QStringLiteral("stock")) ? 0 : 2).toStdString());
            body["path"] = Json::array({{{"slug", "chajniki"}, {"name", "Чайники"}}});
            body.erase("branch");
            return CannedResponse::json(200, QByteArray::fromStdString(body.dump()));
        });
        openScope(shop.apiUrl());
        CategoryModel model(scope.get());
        model.setSlug(QStringLiteral("chajniki"));
        QTRY_VERIFY(model.hasContent());
        QVERIFY(model.breadcrumbs().isEmpty());
        QVERIFY(model.subcategories().isEmpty());
        QVERIFY(!model.offersReset());

        CatalogQuery::Change change;
        change.inStock = true;
        change.min = 300;
        change.page = 4; // a query always starts from its first page
        model.applyQuery(QVariant::fromValue(CatalogQuery::defaults().copyWith(change)));
        QCOMPARE(model.filterLabel(), QStringLiteral("Фильтры · 2"));
        QCOMPARE(model.filterColor(), QColor::fromRgba(0xFF2563EB));
        QTRY_VERIFY(model.showsEmpty());
        QCOMPARE(model.emptyText(), QStringLiteral("Попробуйте снять часть фильтров."));
        QVERIFY(model.offersReset());
        QCOMPARE(shop.requestsFor("GET " + listingPath).last().query, QByteArray("min=300&stock=1&page=1"));

        model.resetFilters();
        QTRY_VERIFY(model.hasContent() && !model.showsEmpty());
        QCOMPARE(model.filterLabel(), QStringLiteral("Фильтры"));
        QCOMPARE(model.cards()->count(), 2);
    }

    void failedFirstPageShowsItsMessageUntilRetried()
    {
        ScriptedShop shop;
        QVERIFY(shop.started());
        shop.on("GET", listingPath, 500, R"({"message":"Склад не отвечает"})");
        openScope(shop.apiUrl());
        CategoryModel model(scope.get());
        model.setSlug(QStringLiteral("chajniki"));
        QTRY_VERIFY(model.showsError());
        QCOMPARE(model.errorText(), QStringLiteral("Склад не отвечает"));
        QVERIFY(!model.hasContent());
        model.loadMore(); // no first page: nothing to page from
        QVERIFY(!model.loadingMore());

        shop.on("GET", listingPath, 200, pageBody(1, 1, 3));
        model.retry();
        QTRY_VERIFY(model.hasContent());
        QCOMPARE(model.cards()->count(), 3);
        QCOMPARE(model.countText(), QStringLiteral("3 товара"));
    }
};

QTEST_MAIN(CategoryModelTest)
#include "category_model_test.moc"

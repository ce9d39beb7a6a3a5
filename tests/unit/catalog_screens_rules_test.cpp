// The catalogue screens' rules without a server: which categories a listing
// offers under its breadcrumbs, the sort and filter buttons' labels, when the
// listing asks for its next page, and the filter sheet's working copy (price
// fields, rating chips, brand and attribute order, reset).
#include "features/catalog/catalog_rules.h"
#include "features/catalog/filter_model.h"

#include <QTest>

using namespace shop;

namespace {

// root(1) → group a(10) → leaves 100, 101, 102; group b(11) → leaf 110 →
// (a fourth level) 1100.
Category tree()
{
    // The third-level groups under "a" carry no "children" key at all, while 110 does have one, so
    // the tree has leaves at two different depths. The order of entries matters: the tests compare
    // slugs in the order written here.
    const Json json = Json::parse(R"({"id": 1, "slug": "root", "name": "Дом", "children": [
        {"id": 10, "slug": "a", "name": "Кухня", "children": [
            {"id": 100, "slug": "a0", "name": "Посуда"},
            {"id": 101, "slug": "a1", "name": "Ножи"},
            {"id": 102, "slug": "a2", "name": "Текстиль"}]},
        {"id": 11, "slug": "b", "name": "Ванная", "children": [
            {"id": 110, "slug": "b0", "name": "Полотенца", "children": [
                {"id": 1100, "slug": "b00", "name": "Банные"}]}]}]})");
    return Category::fromJson(json);
}

// Only the id is filled in, with no slug and no children. A test that passes this to
// catalog::children can therefore get its answer only by finding the id in the tree, not from the
// category handed over.
Category withId(std::int64_t id)
{
    Category c;
    c.id = id;
    return c;
}

// Keeps the order of the list, so comparing the result checks the order of the offered categories
// as well as which ones they are.
QStringList slugs(const QList<Category> &categories)
{
    QStringList out;
    for (const Category &c : categories)
        out << c.slug;
    return out;
}

// Each label is made from its key, so an expected text such as "label new" shows which option was
// picked and cannot be confused with the button's general word.
QList<SortOption> sorts(const QStringList &keys)
{
    QList<SortOption> out;
    for (const QString &key : keys)
        out.append(SortOption{key, QStringLiteral("label ") + key});
    return out;
}

// The price range 150 to 9900 feeds the hints of the sheet's fields, and the two brands and one
// facet are what the size checks count. The only attribute value offered is 31.
CategoryPage filterPage()
{
    const Json json = Json::parse(R"({"data": [], "meta": {"current_page": 1, "last_page": 1, "total": 0},
        "category": {"id": 5, "slug": "c", "name": "Чайники"},
        "brands": [{"id": 7, "name": "Бош", "count": 4}, {"id": 2, "name": "Тефаль", "count": 9}],
        "facets": [{"attribute": {"name": "Цвет"}, "values": [{"id": 31, "value": "Белый", "count": 3}]}],
        "price": {"lo": 150, "hi": 9900}})");
    return CategoryPage::fromJson(json);
}

// Starts from the default query and applies the change on top, so a test sets just the fields it
// is about and leaves the rest at their defaults.
CatalogQuery query(const CatalogQuery::Change &change) { return CatalogQuery::defaults().copyWith(change); }

} // namespace

// Most tests come in pairs: QTest runs the slot ending in _data first to fill a table, then runs
// the slot of the same name once for each row. A new case is therefore usually one more row. The
// name pairing is what connects the two, so both must be renamed together.
class CatalogScreensRulesTest : public QObject {
    Q_OBJECT
private slots:
    void childrenDependOnTheDepthOfTheShownCategory_data()
    {
        // QFETCH must name the very type given to addColumn. The ids are qint64 here and in the
        // fetch, and become std::int64_t only when passed to withId.
        QTest::addColumn<qint64>("current");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("the branch itself: its children") << qint64(1) << QStringList{"a", "b"};
        QTest::newRow("second level: its children") << qint64(10) << QStringList{"a0", "a1", "a2"};
        // At the third level the listing offers a way sideways: 100, 101 and 102 share the parent
        // 10, and taking out 101 leaves a0 and a2 in their original order.
        QTest::newRow("third level: its siblings without itself") << qint64(101) << QStringList{"a0", "a2"};
        // 110 does have a child, b00, but at this depth the rule looks at siblings and not
        // downwards. Its parent 11 has no other child, so the list is empty.
        QTest::newRow("third level, only child: nothing") << qint64(110) << QStringList{};
        QTest::newRow("fourth level: nothing") << qint64(1100) << QStringList{};
        // An id that the tree does not contain gives an empty list, not the root's children.
        QTest::newRow("not in the branch: nothing") << qint64(999) << QStringList{};
    }
    void childrenDependOnTheDepthOfTheShownCategory()
    {
        QFETCH(qint64, current);
        QFETCH(QStringList, offered);
        QCOMPARE(slugs(catalog::children(tree(), withId(current))), offered);
    }

    // Only direct children are named: the root gives its two groups, without the leaves below
    // them. A category with no children gives an empty string, with no stray separator.
    void childrenLineJoinsTheNames()
    {
        QCOMPARE(catalog::childrenLine(tree()), QStringLiteral("Кухня · Ванная"));
        QCOMPARE(catalog::childrenLine(withId(3)), QString());
    }

    void sortLabelNamesTheChosenOption_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("chosen"); // empty: none chosen
        QTest::addColumn<QString>("label");
        // The fallback is found by its key and not by its place: "popular" is second in the list
        // and is still the one named.
        QTest::newRow("nothing chosen, popular offered") << QStringList{"price_asc", "popular"} << QString()
                                                        << QStringLiteral("label popular");
        QTest::newRow("nothing chosen, no popular") << QStringList{"price_asc", "new"} << QString()
                                                    << QStringLiteral("Сортировка");
        QTest::newRow("a chosen key") << QStringList{"popular", "new"} << QStringLiteral("new") << QStringLiteral("label new");
        // A chosen key that is missing from the options does not fall back to "popular", although
        // it is offered here. The button shows the general word, so it never names a sort that was
        // not chosen.
        QTest::newRow("a key the server no longer offers") << QStringList{"popular"} << QStringLiteral("rating")
                                                           << QStringLiteral("Сортировка");
        QTest::newRow("no options at all") << QStringList{} << QString() << QStringLiteral("Сортировка");
    }
    void sortLabelNamesTheChosenOption()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, chosen);
        QFETCH(QString, label);
        // The sort stays unset when the row has no chosen key. This way currentSort sees a query
        // without a choice, not one with an empty key.
        CatalogQuery::Change change;
        if (!chosen.isEmpty())
            change.sort = chosen;
        QCOMPARE(catalog::sortLabel(sorts(keys), catalog::currentSort(query(change))), label);
    }

    void filterButtonCountsTheActiveFilters_data()
    {
        // The table holds just a number for each case, and the test body turns it into a change of
        // the query. Kind 0 changes nothing and so checks the default query.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("fill");
        // fromRgba reads the value as alpha, red, green, blue, so the leading FF makes the colour
        // opaque.
        const QColor blue = QColor::fromRgba(0xFF2563EB);
        QTest::newRow("none") << 0 << QStringLiteral("Фильтры") << QColor(Qt::white);
        QTest::newRow("a lower price bound only") << 1 << QStringLiteral("Фильтры · 1") << blue;
        // The two bounds form one price filter: setting min alone or min with max gives 1 in both
        // cases.
        QTest::newRow("both bounds count once") << 2 << QStringLiteral("Фильтры · 1") << blue;
        QTest::newRow("sort and page do not count") << 3 << QStringLiteral("Фильтры") << QColor(Qt::white);
        // Brands count one by one, unlike the price bounds: 1 for stock, 1 for stars and 2 for the
        // brands make 4.
        QTest::newRow("stock, stars and two brands") << 4 << QStringLiteral("Фильтры · 4") << blue;
    }
    void filterButtonCountsTheActiveFilters()
    {
        QFETCH(int, kind);
        QFETCH(QString, label);
        QFETCH(QColor, fill);
        CatalogQuery::Change change;
        if (kind == 1)
            change.min = 100;
        if (kind == 2) {
            change.min = 100;
            change.max = 500;
        }
        if (kind == 3) {
            change.sort = QStringLiteral("new");
            change.page = 3;
        }
        if (kind == 4) {
            change.inStock = true;
            change.stars = 4;
            change.brands = CatalogQuery::Ids{7, 2};
        }
        const CatalogQuery q = query(change);
        // Label and colour are computed from the same count, so the blue fill and the number in
        // the text appear and disappear together.
        QCOMPARE(catalog::filterLabel(q.activeCount()), label);
        QCOMPARE(catalog::filterColor(q.activeCount()), fill);
    }

    // The view's bottom edge against the end of the laid-out cards, as the
    // grid reports them (contentY, height, contentHeight, originY).
    void nextPageWithinSixHundredPixelsOfTheEnd_data()
    {
        QTest::addColumn<double>("contentY");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("contentHeight");
        QTest::addColumn<double>("originY");
        QTest::addColumn<bool>("near");
        QTest::newRow("top of a long list") << 0.0 << 800.0 << 5800.0 << 0.0 << false;
        // The view's bottom is contentY + height = -300 + 800 = 500, and the end is 2000, so 1500
        // pixels remain.
        QTest::newRow("head above the first row, far from the end") << -300.0 << 800.0 << 2000.0 << 0.0 << false;
        // The limit is strict: 5800 - (4400 + 800) = 600 does not count as near. Half a pixel
        // further, in the next row, 599.5 remain and it does.
        QTest::newRow("exactly 600 before the end") << 4400.0 << 800.0 << 5800.0 << 0.0 << false;
        QTest::newRow("just inside the reach") << 4400.5 << 800.0 << 5800.0 << 0.0 << true;
        QTest::newRow("at the end") << 5000.0 << 800.0 << 5800.0 << 0.0 << true;
        QTest::newRow("the space under the last row shown") << 5100.0 << 800.0 << 5800.0 << 0.0 << true;
        // A negative contentY does not prevent loading. The bottom is at 500 and the cards end at
        // 600, so 100 pixels remain and the next page is wanted at once.
        QTest::newRow("cards shorter than the view") << -300.0 << 800.0 << 600.0 << 0.0 << true;
        // A grid may start its content above zero: the end is origin + height.
        QTest::newRow("origin moved up, 600 before the end") << 3200.0 << 800.0 << 5800.0 << -1200.0 << false;
        QTest::newRow("origin moved up, inside the reach") << 3300.0 << 800.0 << 5800.0 << -1200.0 << true;
        // The end is 1200 + 5800 = 7000 and the bottom 5400, so 1600 pixels remain. Leaving
        // originY out would give 400 and ask for the page too early.
        QTest::newRow("origin moved down, far from the end") << 4600.0 << 800.0 << 5800.0 << 1200.0 << false;
        // With a content height of 0 the view already reaches past the end, yet the answer must be
        // no. Otherwise an empty grid would ask for the next page before its first cards are laid
        // out.
        QTest::newRow("nothing laid out yet") << -300.0 << 800.0 << 0.0 << 0.0 << false;
    }
    void nextPageWithinSixHundredPixelsOfTheEnd()
    {
        QFETCH(double, contentY);
        QFETCH(double, height);
        QFETCH(double, contentHeight);
        QFETCH(double, originY);
        QFETCH(bool, near);
        QCOMPARE(catalog::nearEnd(contentY, height, contentHeight, originY), near);
    }

    // The card at the top of a grid of 48 cards in 5 columns of 386 px rows
    // starting at 0 (the head above it has negative y).
    void topCardFollowsTheRows_data()
    {
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("card");
        // Above the first row there is no card at the top, and -1 says so. 0 would mean the first
        // card.
        QTest::newRow("over the head") << -200.0 << 5 << 48 << -1;
        QTest::newRow("the first row's top") << 0.0 << 5 << 48 << 0;
        // 1340 / 386 is about 3.47, so three full rows lie above and the fourth starts with card 3
        // × 5 = 15. The next row has the same y with 3 columns, which gives 3 × 3 = 9.
        QTest::newRow("inside the fourth row") << 1340.0 << 5 << 48 << 15;
        QTest::newRow("three columns after a resize") << 1340.0 << 3 << 48 << 9;
        // 9000 lies in row 23, which would give card 115. The result is held at count - 1 = 47,
        // the last card itself and not 45, the first card of the last row.
        QTest::newRow("past the last row: the last card") << 9000.0 << 5 << 48 << 47;
        // The count is checked before the row matters: y = 100 is inside the first row, but
        // without cards there is no index to return.
        QTest::newRow("no cards") << 100.0 << 5 << 0 << -1;
    }
    void topCardFollowsTheRows()
    {
        QFETCH(double, y);
        QFETCH(int, columns);
        QFETCH(int, count);
        QFETCH(int, card);
        QCOMPARE(catalog::firstCardOfRowAt(y, 0, 386, columns, count), card);
    }

    // The fields' text → min and max of the query the sheet closes with, from
    // a working copy with min 100 and max 500 (-1: no bound).
    void applyReadsThePriceFields_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<qint64>("min");
        QTest::addColumn<qint64>("max");
        // Spaces alone count as an empty field. Only when both fields are empty are the old bounds
        // dropped.
        QTest::newRow("both emptied: no bounds") << QString() << QStringLiteral("   ") << qint64(-1) << qint64(-1);
        // One empty field beside a filled one changes nothing on its own side, so min stays at 100
        // from the working copy.
        QTest::newRow("from emptied: the old lower bound stays") << QString() << QStringLiteral("500") << qint64(100)
                                                                  << qint64(500);
        QTest::newRow("letters read as nothing") << QStringLiteral("200") << QStringLiteral("abc") << qint64(200)
                                                 << qint64(500);
        QTest::newRow("trimmed numbers") << QStringLiteral(" 50 ") << QStringLiteral("900 ") << qint64(50) << qint64(900);
        QTest::newRow("a fraction reads as nothing") << QStringLiteral("12.5") << QStringLiteral("700") << qint64(100)
                                                     << qint64(700);
        // Only plain digits are read. "-5" and "+7" are both passed over, and the old 100 and 500
        // stay.
        QTest::newRow("a sign reads as nothing") << QStringLiteral("-5") << QStringLiteral("+7") << qint64(100)
                                                 << qint64(500);
        // The bounds are neither swapped nor corrected, so the query can carry a min above its
        // max.
        QTest::newRow("from above to is kept as typed") << QStringLiteral("800") << QStringLiteral("300") << qint64(800)
                                                        << qint64(300);
    }
    void applyReadsThePriceFields()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(qint64, min);
        QFETCH(qint64, max);
        CatalogQuery::Change change;
        change.min = 100;
        change.max = 500;
        // A filter unrelated to price, set to show that reading the fields replaces the bounds and
        // keeps the rest of the working copy.
        change.inStock = true;
        const CatalogQuery applied = catalog::appliedFilters(query(change), from, to);
        QCOMPARE(applied.min().value_or(-1), min);
        QCOMPARE(applied.max().value_or(-1), max);
        QVERIFY(applied.inStock());
    }

    void sheetOpensOnTheListingsQuery()
    {
        CatalogQuery::Change change;
        change.min = 100;
        FilterModel filter;
        filter.open(filterPage(), query(change));
        QCOMPARE(filter.initialFrom(), QStringLiteral("100"));
        // An unset bound opens as an empty field. The page's limit of 9900 appears only in the
        // hint and is not filled in as a value.
        QCOMPARE(filter.initialTo(), QString());
        QCOMPARE(filter.fromHint(), QStringLiteral("от 150"));
        QCOMPARE(filter.toHint(), QStringLiteral("до 9900"));
        QCOMPARE(filter.brands().size(), 2);
        QCOMPARE(filter.facets().size(), 1);

        // A page without a price range.
        FilterModel bare;
        // Without a range the lower hint falls back to 0, while the upper one keeps its prefix and
        // the space after it with no number.
        bare.open(CategoryPage(), CatalogQuery::defaults());
        QCOMPARE(bare.fromHint(), QStringLiteral("от 0"));
        QCOMPARE(bare.toHint(), QStringLiteral("до "));
    }

    void ratingChipsChooseOneOrNone()
    {
        FilterModel filter;
        filter.open(filterPage(), CatalogQuery::defaults());
        filter.toggleStars(4);
        QCOMPARE(filter.stars(), 4);
        // Another rating replaces the current one. Choosing the same rating a second time, as
        // below, switches it off.
        filter.toggleStars(3);
        QCOMPARE(filter.stars(), 3);
        filter.toggleStars(3);
        QCOMPARE(filter.stars(), 0);
        // stars() reports 0 for no choice, but the working query holds no value at all. A stored 0
        // would be a rating filter of its own.
        QVERIFY(!filter.working().stars().has_value());
    }

    void brandsAndValuesKeepTheOrderOfChoice()
    {
        FilterModel filter;
        filter.open(filterPage(), CatalogQuery::defaults());
        filter.toggleBrand(7);
        filter.toggleBrand(2);
        filter.toggleAttr(31);
        // 44 is not among the page's facet values and is accepted all the same: toggling does not
        // check ids against the page.
        filter.toggleAttr(44);
        filter.toggleAttr(31); // off again
        filter.toggleAttr(31); // and back, now at the end
        // The result comes wrapped in a QVariant and has to be unpacked to its exact type. Both
        // price texts are empty, so only the choices made above are carried.
        const CatalogQuery applied = filter.result(QString(), QString()).value<CatalogQuery>();
        QCOMPARE(applied.brands(), (CatalogQuery::Ids{7, 2}));
        QCOMPARE(applied.attrs(), (CatalogQuery::Ids{44, 31}));
        // The order of choice reaches the request: ids are joined with commas as they stand,
        // without sorting, so 7 comes before 2.
        const Json sent = applied.toQuery();
        QCOMPARE(QString::fromStdString(sent["brand"].get<std::string>()), QStringLiteral("7,2"));
        QCOMPARE(QString::fromStdString(sent["attr"].get<std::string>()), QStringLiteral("44,31"));
        QCOMPARE(filter.brandIds(), (QVariantList{qint64(7), qint64(2)}));
    }

    void resetKeepsOnlyTheSortAndApplyStillReadsTheFields()
    {
        CatalogQuery::Change change;
        change.sort = QStringLiteral("price_asc");
        change.min = 100;
        change.onSale = true;
        change.hits = true;
        change.stars = 4;
        change.brands = CatalogQuery::Ids{7};
        change.attrs = CatalogQuery::Ids{31};
        FilterModel filter;
        filter.open(filterPage(), query(change));
        // Switched on after opening, so the reset has to clear changes made in the sheet as well
        // as the filters it was opened with.
        filter.setInStock(true);
        filter.reset();
        QVERIFY(!filter.inStock() && !filter.onSale() && !filter.hits());
        QCOMPARE(filter.stars(), 0);
        QVERIFY(filter.brandIds().isEmpty() && filter.attrIds().isEmpty());
        // The sort is not a filter, so it survives the reset and does not add to the active count
        // checked next.
        QCOMPARE(filter.working().sort(), std::optional<QString>(QStringLiteral("price_asc")));
        QCOMPARE(filter.working().activeCount(), 0);

        // The fields kept their text: apply takes the price from them.
        const CatalogQuery applied = filter.result(QStringLiteral("100"), QString()).value<CatalogQuery>();
        // The reset removed min from the working query, and the text "100" puts it back. Clearing
        // the filters alone therefore does not remove the price while the field still shows it.
        QCOMPARE(applied.min(), std::optional<std::int64_t>(100));
        QVERIFY(!applied.max());
        QCOMPARE(applied.activeCount(), 1);
        QCOMPARE(applied.sort(), std::optional<QString>(QStringLiteral("price_asc")));

        // A reset without a sort gives the default query.
        FilterModel plain;
        plain.open(filterPage(), query(CatalogQuery::Change{.inStock = true}));
        plain.reset();
        // Compares whole queries, so a leftover in any compared field would show, not just in
        // those checked one by one above.
        QCOMPARE(plain.working(), CatalogQuery::defaults());
    }
};

QTEST_MAIN(CatalogScreensRulesTest)
#include "catalog_screens_rules_test.moc"

#pragma once
// A category listing's view-model: the query the shopper chose (sort and
// filters), the first page from the category page loader under (query, slug),
// the further pages fetched as the shopper nears the end, and every label the
// listing's bar shows. The shown cards are one list model: a further page
// appends rows, so the tiles already shown are never rebuilt.
// CategoryScreen.qml creates one (`CategoryModel { slug: ... }`) per route;
// its query starts from the default query.
#include "models/catalog.h"
#include "models/catalog_query.h"
#include "product_views/product_card_list.h"

#include <QColor>
#include <QDateTime>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

class AppScope;
class LoaderBase;
template <class T>
class Loader;

class CategoryModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString slug READ slug WRITE setSlug NOTIFY slugChanged)
    // The first page's state: skeleton, error, or the listing.
    Q_PROPERTY(bool showsLoading READ showsLoading NOTIFY stateChanged)
    Q_PROPERTY(bool showsError READ showsError NOTIFY stateChanged)
    Q_PROPERTY(bool hasContent READ hasContent NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    // The shop does not answer and the first page is the last seen, sent by
    // the shop at `lastSeenAt` (the offline banner says so).
    Q_PROPERTY(bool offline READ offline NOTIFY stateChanged)
    Q_PROPERTY(QDateTime lastSeenAt READ lastSeenAt NOTIFY stateChanged)
    // The first page as a whole (a CategoryPage), for the filter sheet.
    Q_PROPERTY(QVariant firstPage READ firstPage NOTIFY stateChanged)
    Q_PROPERTY(QString title READ title NOTIFY stateChanged)
    // The breadcrumbs (CategoryRef values); empty unless the path has two or
    // more entries.
    Q_PROPERTY(QVariantList breadcrumbs READ breadcrumbs NOTIFY stateChanged)
    // The categories offered under the breadcrumbs (Category values).
    Q_PROPERTY(QVariantList subcategories READ subcategories NOTIFY stateChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY stateChanged)
    // The sort options as {key, label, checked}, in the server's order.
    Q_PROPERTY(QVariantList sorts READ sorts NOTIFY stateChanged)
    Q_PROPERTY(QString sortLabel READ sortLabel NOTIFY stateChanged)
    Q_PROPERTY(int filterCount READ filterCount NOTIFY queryChanged)
    Q_PROPERTY(QString filterLabel READ filterLabel NOTIFY queryChanged)
    // The filter button's fill: white without filters, brand blue with them.
    Q_PROPERTY(QColor filterColor READ filterColor NOTIFY queryChanged)
    // The query as a value (catalogQuery), handed to the filter sheet.
    Q_PROPERTY(QVariant query READ queryValue NOTIFY queryChanged)
    Q_PROPERTY(shop::ProductCardList *cards READ cards CONSTANT)
    // The listing loaded with nothing to show.
    Q_PROPERTY(bool showsEmpty READ showsEmpty NOTIFY stateChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY queryChanged)
    Q_PROPERTY(bool offersReset READ offersReset NOTIFY queryChanged)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY loadingMoreChanged)
    // The number of the last page shown, and the last one the server announced.
    Q_PROPERTY(qint64 page READ page NOTIFY pageChanged)
    Q_PROPERTY(qint64 lastPage READ lastPage NOTIFY stateChanged)
public:
    explicit CategoryModel(QObject *parent = nullptr);
    explicit CategoryModel(AppScope *scope, QObject *parent = nullptr);
    ~CategoryModel() override;

    QString slug() const { return m_slug; }
    void setSlug(const QString &slug);

    bool showsLoading() const;
    bool showsError() const;
    bool hasContent() const;
    QString errorText() const;
    bool offline() const;
    QDateTime lastSeenAt() const;
    QVariant firstPage() const;
    QString title() const;
    QVariantList breadcrumbs() const;
    QVariantList subcategories() const;
    QString countText() const;
    QVariantList sorts() const;
    QString sortLabel() const;
    int filterCount() const { return m_query.activeCount(); }
    QString filterLabel() const;
    QColor filterColor() const;
    QVariant queryValue() const { return QVariant::fromValue(m_query); }
    const CatalogQuery &query() const { return m_query; }
    ProductCardList *cards() const { return m_cards; }
    bool showsEmpty() const;
    QString emptyText() const;
    bool offersReset() const { return m_query.activeCount() > 0; }
    bool loadingMore() const { return m_loadingMore; }
    qint64 page() const { return m_page; }
    qint64 lastPage() const;

    // A sort chosen in the menu.
    Q_INVOKABLE void chooseSort(const QString &key);
    // The query the filter sheet closed with (a catalogQuery value).
    Q_INVOKABLE void applyQuery(const QVariant &query);
    // "Сбросить фильтры": back to the default query.
    Q_INVOKABLE void resetFilters();
    // The laid-out grid's geometry after it moved, grew or was resized: the
    // next page is asked for when the view is within reach of the cards' end
    // (catalog::nearEnd).
    Q_INVOKABLE void scrolled(double contentY, double height, double contentHeight, double originY);
    // The card at the top of the grid's view: catalog::firstCardOfRowAt.
    Q_INVOKABLE int firstCardOfRowAt(double y, double originY, double cellHeight, int columns, int count) const;
    // Asks for the page after the last one shown, unless one is on its way or
    // the last announced page is shown.
    Q_INVOKABLE void loadMore();
    // "Повторить" on a failed first page: every category page is asked again.
    Q_INVOKABLE void retry();

    // Shows `query` from its first page: the further pages shown are dropped.
    void apply(const CatalogQuery &query);

signals:
    void slugChanged();
    void stateChanged();
    void queryChanged();
    void loadingMoreChanged();
    void pageChanged();

private:
    const CategoryPage *shown() const;
    void watch();
    void firstPageChanged();
    void setLoadingMore(bool loadingMore);
    QCoro::Task<> fetchNext();

    QPointer<AppScope> m_scope;
    QString m_slug;
    CatalogQuery m_query;
    QPointer<Loader<CategoryPage>> m_loader;
    ProductCardList *m_cards = nullptr;
    QList<ProductCard> m_extra;
    qint64 m_page = 1;
    bool m_loadingMore = false;
    // Counts the queries shown, so that a page fetched for an earlier one is
    // not appended to the next one's cards.
    quint64 m_shownQuery = 0;
};

} // namespace shop

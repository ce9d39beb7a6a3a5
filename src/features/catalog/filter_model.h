#pragma once
// The filter sheet's view-model: a working copy of the listing's query that
// the switches and chips change, the hints of the price fields, and the query
// the sheet closes with when the shopper presses "Показать товары". Nothing
// reaches the listing before that; a sheet closed any other way is dropped
// with its working copy.
#include "models/catalog.h"
#include "models/catalog_query.h"

#include <QObject>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

class FilterModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool inStock READ inStock WRITE setInStock NOTIFY workingChanged)
    Q_PROPERTY(bool onSale READ onSale WRITE setOnSale NOTIFY workingChanged)
    Q_PROPERTY(bool hits READ hits WRITE setHits NOTIFY workingChanged)
    // The minimum rating chosen, 0 for none.
    Q_PROPERTY(int stars READ stars NOTIFY workingChanged)
    // The chosen brand and attribute value ids, in the order of choice.
    Q_PROPERTY(QVariantList brandIds READ brandIds NOTIFY workingChanged)
    Q_PROPERTY(QVariantList attrIds READ attrIds NOTIFY workingChanged)
    // What the page offers: BrandFacet and Facet values.
    Q_PROPERTY(QVariantList brands READ brands NOTIFY pageChanged)
    Q_PROPERTY(QVariantList facets READ facets NOTIFY pageChanged)
    Q_PROPERTY(QString fromHint READ fromHint NOTIFY pageChanged)
    Q_PROPERTY(QString toHint READ toHint NOTIFY pageChanged)
    // The price fields' text when the sheet opens: the query's bounds.
    Q_PROPERTY(QString initialFrom READ initialFrom NOTIFY pageChanged)
    Q_PROPERTY(QString initialTo READ initialTo NOTIFY pageChanged)
public:
    using QObject::QObject;

    // Starts editing `query` (a catalogQuery) against what `page` (a
    // categoryPage) offers.
    Q_INVOKABLE void open(const QVariant &page, const QVariant &query);
    void open(const CategoryPage &page, const CatalogQuery &query);

    bool inStock() const { return m_working.inStock(); }
    bool onSale() const { return m_working.onSale(); }
    bool hits() const { return m_working.hits(); }
    void setInStock(bool on);
    void setOnSale(bool on);
    void setHits(bool on);
    int stars() const { return int(m_working.stars().value_or(0)); }
    QVariantList brandIds() const;
    QVariantList attrIds() const;
    QVariantList brands() const;
    QVariantList facets() const;
    QString fromHint() const;
    QString toHint() const;
    QString initialFrom() const;
    QString initialTo() const;
    const CatalogQuery &working() const { return m_working; }

    // The rating chip of `value`: chooses it, or clears the rating when it is
    // the chosen one.
    Q_INVOKABLE void toggleStars(int value);
    Q_INVOKABLE void toggleBrand(qint64 id);
    Q_INVOKABLE void toggleAttr(qint64 id);
    // "Сбросить": everything but the sort goes; the price fields keep their text.
    Q_INVOKABLE void reset();
    // The query the sheet closes with, from the working copy and the fields'
    // text (a catalogQuery).
    Q_INVOKABLE QVariant result(const QString &fromText, const QString &toText) const;

signals:
    void workingChanged();
    void pageChanged();

private:
    void setWorking(const CatalogQuery &working);

    CategoryPage m_page;
    CatalogQuery m_open;
    CatalogQuery m_working;
};

} // namespace shop

/*
 * Holds the price hints and an editable copy of a catalogue query while the filter sheet is up.
 * open() stores the page and the starting query, then seeds the working copy from that query. Each
 * later edit builds a changed copy of the working query and hands it to setWorking(), which stores
 * it and signals. result() finally joins the working copy with the price texts, which are not kept
 * here until then.
 */
#include "features/catalog/filter_model.h"

#include "features/catalog/catalog_rules.h"
#include "models/qml_value.h"

namespace shop {

namespace {

QVariantList idList(const CatalogQuery::Ids &ids)
{
    QVariantList out;
    out.reserve(ids.size());
    // On platforms where std::int64_t is long, QVariant has no constructor for it, so the cast
    // picks the long long one.
    for (std::int64_t id : ids)
        out.append(qint64(id));
    return out;
}

} // namespace

void FilterModel::open(const QVariant &page, const QVariant &query)
{
    // A variant of another type becomes an empty page or the default query.
    open(page.canConvert<CategoryPage>() ? page.value<CategoryPage>() : CategoryPage(),
         query.canConvert<CatalogQuery>() ? query.value<CatalogQuery>() : CatalogQuery::defaults());
}

void FilterModel::open(const CategoryPage &page, const CatalogQuery &query)
{
    // Both are stored before pageChanged, because initialFrom and initialTo read m_open under that
    // signal.
    m_page = page;
    m_open = query;
    emit pageChanged();
    setWorking(query);
    // setWorking() is silent when the query equals the previous working copy; this signal
    // announces the opening even then.
    emit workingChanged();
}

void FilterModel::setWorking(const CatalogQuery &working)
{
    if (working == m_working)
        return;
    m_working = working;
    emit workingChanged();
}

void FilterModel::setInStock(bool on)
{
    CatalogQuery::Change change;
    change.inStock = on;
    setWorking(m_working.copyWith(change));
}

void FilterModel::setOnSale(bool on)
{
    CatalogQuery::Change change;
    change.onSale = on;
    setWorking(m_working.copyWith(change));
}

void FilterModel::setHits(bool on)
{
    CatalogQuery::Change change;
    change.hits = on;
    setWorking(m_working.copyWith(change));
}

QVariantList FilterModel::brandIds() const { return idList(m_working.brands()); }
QVariantList FilterModel::attrIds() const { return idList(m_working.attrs()); }
QVariantList FilterModel::brands() const { return variantList(m_page.brands); }
QVariantList FilterModel::facets() const { return variantList(m_page.facets); }

QString FilterModel::fromHint() const { return QStringLiteral("от %1").arg(m_page.priceLo.value_or(0)); }

QString FilterModel::toHint() const
{
    return m_page.priceHi ? QStringLiteral("до %1").arg(*m_page.priceHi) : QStringLiteral("до ");
}

// Read from m_open, so edits to the working copy never rewrite the price text. A bound of 0 gives
// "0", an absent one an empty text.
QString FilterModel::initialFrom() const { return m_open.min() ? QString::number(*m_open.min()) : QString(); }
QString FilterModel::initialTo() const { return m_open.max() ? QString::number(*m_open.max()) : QString(); }

void FilterModel::toggleStars(int value)
{
    CatalogQuery::Change change;
    // With 4 chosen, 4 clears the rating and 3 replaces it; an unset rating equals no value, so
    // the first tap chooses.
    if (m_working.stars() == std::int64_t(value))
        change.clearStars = true;
    else
        change.stars = value;
    setWorking(m_working.copyWith(change));
}

void FilterModel::toggleBrand(qint64 id)
{
    CatalogQuery::Change change;
    change.brands = catalog::toggled(m_working.brands(), id);
    setWorking(m_working.copyWith(change));
}

void FilterModel::toggleAttr(qint64 id)
{
    CatalogQuery::Change change;
    change.attrs = catalog::toggled(m_working.attrs(), id);
    setWorking(m_working.copyWith(change));
}

void FilterModel::reset() { setWorking(catalog::resetFilters(m_working)); }

QVariant FilterModel::result(const QString &fromText, const QString &toText) const
{
    return QVariant::fromValue(catalog::appliedFilters(m_working, fromText, toText));
}

} // namespace shop

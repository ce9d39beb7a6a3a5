/*
 * Holds the choices made on a category listing and turns them into request parameters. copyWith
 * derives a new query from an old one, toQuery writes out what is set, and canonicalText flattens
 * that same output into the text used for comparing and hashing. A parameter added to toQuery
 * therefore becomes part of the query's identity too.
 */
#include "catalog_query.h"

#include <QStringList>

namespace shop {

namespace {

// Keeps the first occurrence of each id: 5, 3, 5 becomes 5, 3. The order matters later, because
// the same brands picked in another order give another text and so an unequal query.
CatalogQuery::Ids distinct(const CatalogQuery::Ids &ids)
{
    CatalogQuery::Ids out;
    for (std::int64_t id : ids) {
        if (!out.contains(id))
            out.append(id);
    }
    return out;
}

std::string joined(const CatalogQuery::Ids &ids)
{
    std::string text;
    for (std::int64_t id : ids) {
        if (!text.empty())
            text += ',';
        text += std::to_string(id);
    }
    return text;
}

} // namespace

const CatalogQuery &CatalogQuery::defaults()
{
    static const CatalogQuery query;
    return query;
}

CatalogQuery CatalogQuery::copyWith(const Change &change) const
{
    CatalogQuery q = *this;
    if (change.sort)
        q.m_sort = change.sort;
    if (change.min)
        q.m_min = change.min;
    if (change.max)
        q.m_max = change.max;
    // Must come after min and max are applied, so that clearing wins when both are asked for; the
    // stars below follow the same order.
    if (change.clearPrice) {
        q.m_min.reset();
        q.m_max.reset();
    }
    if (change.inStock)
        q.m_inStock = *change.inStock;
    if (change.onSale)
        q.m_onSale = *change.onSale;
    if (change.hits)
        q.m_hits = *change.hits;
    if (change.stars)
        q.m_stars = change.stars;
    if (change.clearStars)
        q.m_stars.reset();
    // An empty list given here removes all attribute filters, while an unset one leaves them
    // alone.
    if (change.attrs)
        q.m_attrs = distinct(*change.attrs);
    if (change.brands)
        q.m_brands = distinct(*change.brands);
    // Changing a filter does not touch the page, so a caller who wants to start over must also
    // pass page 1.
    if (change.page)
        q.m_page = *change.page;
    return q;
}

Json CatalogQuery::toQuery() const
{
    Json q = Json::object();
    if (m_sort)
        q["sort"] = utf8(*m_sort);
    // Tests presence and not value, so a minimum of 0 is still sent.
    if (m_min)
        q["min"] = *m_min;
    if (m_max)
        q["max"] = *m_max;
    if (m_inStock)
        q["stock"] = 1;
    if (m_onSale)
        q["sale"] = 1;
    if (m_hits)
        q["hit"] = 1;
    if (m_stars)
        q["stars"] = *m_stars;
    if (!m_attrs.isEmpty())
        q["attr"] = joined(m_attrs);
    if (!m_brands.isEmpty())
        q["brand"] = joined(m_brands);
    q["page"] = m_page;
    return q;
}

int CatalogQuery::activeCount() const
{
    // For example, a minimum and a maximum, the stock flag and two brands count as 1 + 1 + 2 = 4.
    int count = (m_min || m_max) ? 1 : 0;
    count += int(m_inStock) + int(m_onSale) + int(m_hits);
    count += m_stars ? 1 : 0;
    return count + int(m_attrs.size() + m_brands.size());
}

QString CatalogQuery::canonicalText() const
{
    // Each value is prefixed by its length, so that no text a server-sent sort
    // key may hold can make two different queries read alike.
    QString text;
    const Json q = toQuery();
    for (auto it = q.begin(); it != q.end(); ++it) {
        const QString value = textOf(it.value());
        // A value abc under the key sort adds "sort=3:abc&".
        text += qstr(it.key()) + u'=' + QString::number(value.size()) + u':' + value + u'&';
    }
    return text;
}

} // namespace shop

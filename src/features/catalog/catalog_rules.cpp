/*
 * Pure functions behind the catalogue and listing screens: choosing neighbouring categories,
 * labelling buttons, grid arithmetic and building queries. They work on their arguments and return
 * new values, so a caller's query or id list is left as it was.
 */
#include "features/catalog/catalog_rules.h"

#include "core/palette.h"

#include <QStringList>
#include <algorithm>

namespace shop::catalog {

QList<Category> children(const Category &branch, const Category &current)
{
    if (branch.id == current.id)
        return branch.children;
    for (const Category &child : branch.children) {
        if (child.id == current.id)
            return child.children;
        bool holdsCurrent = false;
        QList<Category> siblings;
        // Siblings are gathered before it is known whether this child holds the current category;
        // if it does not, they are thrown away and the next child is tried.
        for (const Category &grandchild : child.children) {
            if (grandchild.id == current.id)
                holdsCurrent = true;
            else
                siblings.append(grandchild);
        }
        if (holdsCurrent)
            return siblings;
    }
    return {};
}

QString childrenLine(const Category &category)
{
    QStringList names;
    names.reserve(category.children.size());
    for (const Category &child : category.children)
        names.append(child.name);
    return names.join(QStringLiteral(" · "));
}

QString currentSort(const CatalogQuery &query) { return query.sort().value_or(QStringLiteral("popular")); }

QString sortLabel(const QList<SortOption> &sorts, const QString &current)
{
    for (const SortOption &option : sorts) {
        if (option.key == current)
            return option.label;
    }
    return QStringLiteral("Сортировка");
}

QString filterLabel(int activeCount)
{
    return activeCount > 0 ? QStringLiteral("Фильтры · %1").arg(activeCount) : QStringLiteral("Фильтры");
}

QColor filterColor(int activeCount)
{
    return activeCount > 0 ? QColor::fromRgba(Palette::primary) : QColor(Qt::white);
}

double distanceToEnd(double contentY, double height, double contentHeight, double originY)
{
    // With cards 2000 high from origin 0, a view 800 high at 700 ends at 1500, which leaves 500.
    // That is under the reach of 600, so nearEnd() answers yes.
    return (originY + contentHeight) - (contentY + height);
}

bool nearEnd(double contentY, double height, double contentHeight, double originY)
{
    return contentHeight > 0 && distanceToEnd(contentY, height, contentHeight, originY) < kLoadMoreReach;
}

int firstCardOfRowAt(double y, double originY, double cellHeight, int columns, int count)
{
    if (count <= 0 || cellHeight <= 0 || y < originY)
        return -1;
    const int row = int((y - originY) / cellHeight);
    // In rows 300 high with 2 columns, y 650 from origin 0 is row 2 and so card 4. With only 4
    // cards the result is held at the last index, 3.
    return std::min(count - 1, row * std::max(1, columns));
}

std::optional<std::int64_t> readPrice(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Checked by character because toLongLong would also take a sign, as in "-5" or "+5". It then
    // fails only on a number too large.
    for (const QChar c : trimmed) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const qlonglong value = trimmed.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return std::int64_t(value);
}

CatalogQuery appliedFilters(const CatalogQuery &working, const QString &fromText, const QString &toText)
{
    CatalogQuery::Change change;
    change.min = readPrice(fromText);
    change.max = readPrice(toText);
    // Blank is judged on the text, not on the parsed value: "abc" in one field reads as nothing
    // yet does not clear the bounds.
    change.clearPrice = fromText.trimmed().isEmpty() && toText.trimmed().isEmpty();
    return working.copyWith(change);
}

CatalogQuery resetFilters(const CatalogQuery &working)
{
    if (!working.sort())
        return CatalogQuery::defaults();
    CatalogQuery::Change change;
    change.sort = *working.sort();
    return CatalogQuery::defaults().copyWith(change);
}

CatalogQuery::Ids toggled(const CatalogQuery::Ids &ids, std::int64_t id)
{
    CatalogQuery::Ids next = ids;
    // removeOne tells whether it found the id, so one call both tests and removes.
    if (!next.removeOne(id))
        next.append(id);
    return next;
}

} // namespace shop::catalog

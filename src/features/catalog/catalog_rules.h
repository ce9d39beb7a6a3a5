#pragma once
// The catalogue screens' rules, kept out of QML so that tests reach them: the
// categories offered under a listing's breadcrumbs, the labels of the sort and
// filter buttons, when the listing fetches its next page, and how the filter
// sheet turns its working copy and price fields into a query.
#include "models/catalog.h"
#include "models/catalog_query.h"

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

namespace shop::catalog {

// The categories offered under the breadcrumbs of `current`, which sits in the
// subtree `branch`: the branch's children when `current` is the branch; the
// children of a second-level category; the siblings (without itself) of a
// third-level one; nothing deeper or when `current` is not found.
QList<Category> children(const Category &branch, const Category &current);

// The children's names joined with " · ", under a root's name.
QString childrenLine(const Category &category);

// The sort key a listing shows as chosen: the query's, else "popular".
QString currentSort(const CatalogQuery &query);
// The label of the first option whose key is `current`, else "Сортировка".
QString sortLabel(const QList<SortOption> &sorts, const QString &current);

// "Фильтры", or "Фильтры · N" with N active filters.
QString filterLabel(int activeCount);
// The filter button's fill: white with none, brand blue with some.
QColor filterColor(int activeCount);

// How close to the end of a listing the next page is asked for.
inline constexpr double kLoadMoreReach = 600;
// How far the shown cards go on below the view's bottom edge: the content's
// end (`originY` + `contentHeight`) less the view's bottom (`contentY` +
// `height`). Negative once the view shows the space under the last row.
double distanceToEnd(double contentY, double height, double contentHeight, double originY);
// Whether a view at `contentY`, `height` high, over cards `contentHeight`
// high starting at `originY`, is less than kLoadMoreReach from their end. A
// view that holds no laid-out cards yet (no content height) never is.
bool nearEnd(double contentY, double height, double contentHeight, double originY);

// The first card of the row at `y` in a grid of `count` cards in `columns`
// columns of rows `cellHeight` high starting at `originY`, read from the
// rows' geometry (right after a jump the tiles of the new rows are not made
// yet); -1 above the first row or without cards.
int firstCardOfRowAt(double y, double originY, double cellHeight, int columns, int count);

// A price field read as a whole number of roubles: trimmed digits; anything
// else (empty, letters, a fraction, a number too large) reads as nothing.
std::optional<std::int64_t> readPrice(const QString &text);
// The query the filter sheet closes with: the working copy with the bounds the
// fields read as. A field that reads as nothing keeps the working copy's
// bound, unless both fields are blank, which removes both bounds.
CatalogQuery appliedFilters(const CatalogQuery &working, const QString &fromText, const QString &toText);
// The sheet's reset: only the sort survives.
CatalogQuery resetFilters(const CatalogQuery &working);
// `ids` with `id` removed when present, else added at the end.
CatalogQuery::Ids toggled(const CatalogQuery::Ids &ids, std::int64_t id);

} // namespace shop::catalog

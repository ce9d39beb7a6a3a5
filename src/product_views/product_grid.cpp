#include "product_grid.h"

#include <algorithm>
#include <cmath>

namespace shop {

int productGridColumns(double windowWidth)
{
    if (windowWidth >= 1200)
        return 5;
    if (windowWidth >= 900)
        return 4;
    if (windowWidth >= 600)
        return 3;
    return 2;
}

double ProductGridLayout::tileLeft(int column, double width) const
{
    return columns > 0 ? std::round(column * (width + spacing) / columns) : 0;
}

ProductGridLayout productGrid(double windowWidth)
{
    ProductGridLayout layout;
    layout.columns = productGridColumns(windowWidth);
    layout.spacing = kTileGap;
    const double photo = (windowWidth - 2 * kTileInset - kTileGap * (layout.columns - 1)) / layout.columns;
    // A window narrower than the insets still gets a tile, just without a photo.
    layout.tileHeight = std::max(0.0, photo) + kTileTextHeight;
    return layout;
}

} // namespace shop

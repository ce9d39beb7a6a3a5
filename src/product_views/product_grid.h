#pragma once
// Sizes of product tiles in grids and rails. Every grid of tiles (category,
// search, favourites) is laid out by productGrid(); rails use the fixed rail
// sizes. Both rely on the tile's text part being exactly kTileTextHeight tall.
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace shop {

// Height of a tile below its square photo: name, price and cart button.
inline constexpr double kTileTextHeight = 134;
// Inset of a grid or rail from the page sides, and the gap between tiles.
inline constexpr double kTileInset = 16;
inline constexpr double kTileGap = 12;
// A rail shows tiles of this width; its height is the photo plus the text part.
inline constexpr double kRailTileWidth = 172;
inline constexpr double kRailHeight = kRailTileWidth + kTileTextHeight;

struct ProductGridLayout {
    Q_GADGET
    QML_VALUE_TYPE(productGridLayout)
    Q_PROPERTY(int columns MEMBER columns)
    Q_PROPERTY(double spacing MEMBER spacing)
    Q_PROPERTY(double tileHeight MEMBER tileHeight)
public:
    int columns = 2;
    double spacing = kTileGap;
    // The width of a column in a window-wide grid inset on both sides, plus
    // the text part.
    double tileHeight = 0;
    // Where the tile of `column` starts in a grid `width` wide. Tiles start
    // and end on whole pixels, the outer ones flush with the grid's edges,
    // so neighbours may differ by one pixel in width: under the software
    // renderer a tile is drawn as a picture of itself, copied only when it
    // needs no scaling. Its right edge is tileLeft(column + 1) - spacing.
    Q_INVOKABLE double tileLeft(int column, double width) const;
    bool operator==(const ProductGridLayout &) const = default;
};

// Columns for the window's width W (not the grid's own width): 5 from 1200,
// 4 from 900, 3 from 600, else 2.
int productGridColumns(double windowWidth);
ProductGridLayout productGrid(double windowWidth);

} // namespace shop

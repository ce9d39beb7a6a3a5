#pragma once
// The rules of the product views as QML sees them: the grid of tiles, what the
// cart button shows, the badges and the price line.
#include "add_to_cart_choice.h"
#include "product_grid.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariant>

namespace shop {

class Tiles : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double textHeight READ textHeight CONSTANT)
    Q_PROPERTY(double inset READ inset CONSTANT)
    Q_PROPERTY(double gap READ gap CONSTANT)
    Q_PROPERTY(double railTileWidth READ railTileWidth CONSTANT)
    Q_PROPERTY(double railHeight READ railHeight CONSTANT)
    Q_PROPERTY(int stepperMax READ stepperMax CONSTANT)
public:
    using QObject::QObject;
    static Tiles *create(QQmlEngine *, QJSEngine *) { return new Tiles; }

    double textHeight() const { return kTileTextHeight; }
    double inset() const { return kTileInset; }
    double gap() const { return kTileGap; }
    double railTileWidth() const { return kRailTileWidth; }
    double railHeight() const { return kRailHeight; }
    int stepperMax() const { return kCartStepperMax; }

    // Columns, gaps and tile height for a window `windowWidth` wide.
    Q_INVOKABLE shop::ProductGridLayout productGrid(double windowWidth) const;
    // The cart button's form for a card (JS object or card value), the chosen
    // variant (null when none) and the quantity of that variant in the cart.
    Q_INVOKABLE shop::CartButtonChoice cartButton(const QVariant &card, const QVariant &variant,
                                                  int quantity) const;
    // The variant a card's cart button adds: the chosen one, else the card's default.
    Q_INVOKABLE QVariant cartVariantId(const QVariant &card, const QVariant &variant) const;
    // The old price is shown only when given and above the price.
    Q_INVOKABLE bool showsOldPrice(double price, const QVariant &oldPrice) const;
    // "−15%" for a discount of at least 1, otherwise empty.
    Q_INVOKABLE QString discountText(const QVariant &discount) const;
};

} // namespace shop

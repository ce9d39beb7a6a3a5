#pragma once
// The signed-in shopper's cart as the server keeps it.
#include "shop.h"

namespace demo {

struct CartLine {
    qint64 lineId = 0;
    qint64 variantId = 0;
    qint64 productId = 0;
    int quantity = 0;
    double price = 0;
    QString name;
    QString slug;
    QString emoji;
    QString photoUrl;
    QString variantLabel;
    int available = 0;
    bool purchasable = false;
    int maxQuantity = 0;
};

QList<CartLine> cartLines(Shop &shop, qint64 userId);
double cartTotal(const QList<CartLine> &lines);
// {"items", "total", "count"}
Json cartJson(const Shop &shop, const QList<CartLine> &lines);

} // namespace demo

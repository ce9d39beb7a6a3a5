#pragma once
// The shopping cart: a line per variant, the whole cart as the screens see
// it, and the server's form of a cart, which every cart call answers with.
#include "core/json.h"
#include "models/product.h"
#include "models/product_card.h"
#include "models/qml_value.h"

#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

// One line of a cart as the server sends it.
struct CartItem {
    Q_GADGET
    QML_VALUE_TYPE(cartItem)
    Q_PROPERTY(qint64 variantId MEMBER variantId CONSTANT)
    Q_PROPERTY(qint64 productId MEMBER productId CONSTANT)
    Q_PROPERTY(qint64 quantity MEMBER quantity CONSTANT)
    Q_PROPERTY(double price MEMBER price CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString slug MEMBER slug CONSTANT)
    Q_PROPERTY(QVariant emoji READ emojiValue CONSTANT)
    Q_PROPERTY(QVariant photoUrl READ photoUrlValue CONSTANT)
    Q_PROPERTY(QVariant variantLabel READ variantLabelValue CONSTANT)
    Q_PROPERTY(qint64 available MEMBER available CONSTANT)
    Q_PROPERTY(bool purchasable MEMBER purchasable CONSTANT)
    Q_PROPERTY(qint64 maxQuantity MEMBER maxQuantity CONSTANT)
public:
    std::int64_t variantId = 0;
    std::int64_t productId = 0;
    std::int64_t quantity = 0;
    double price = 0;
    QString name;
    QString slug;
    std::optional<QString> emoji;
    std::optional<QString> photoUrl;
    std::optional<QString> variantLabel;
    std::int64_t available = 0;
    bool purchasable = true;
    std::int64_t maxQuantity = 99;

    static CartItem fromJson(const Json &map);
    QVariant emojiValue() const { return nullable(emoji); }
    QVariant photoUrlValue() const { return nullable(photoUrl); }
    QVariant variantLabelValue() const { return nullable(variantLabel); }
};

// The server's whole cart. A "count" it may send is ignored: the client counts.
struct ServerCart {
    Q_GADGET
    QML_VALUE_TYPE(serverCart)
    Q_PROPERTY(QVariantList items READ itemsValue CONSTANT)
    Q_PROPERTY(double total MEMBER total CONSTANT)
public:
    // The lines the reader keeps at most; no real cart comes near it.
    static constexpr qsizetype maxItems = 500;

    QList<CartItem> items; // in the server's order
    double total = 0;

    static ServerCart fromJson(const Json &map);
    QVariantList itemsValue() const { return variantList(items); }
};

// One line of the cart: a variant and how many of it. The variant id alone
// identifies a line; the server's own line id is not kept.
struct CartLine {
    Q_GADGET
    QML_VALUE_TYPE(cartLine)
    Q_PROPERTY(qint64 variantId MEMBER variantId CONSTANT)
    Q_PROPERTY(qint64 productId MEMBER productId CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString slug MEMBER slug CONSTANT)
    Q_PROPERTY(QVariant emoji READ emojiValue CONSTANT)
    Q_PROPERTY(QVariant photoUrl READ photoUrlValue CONSTANT)
    Q_PROPERTY(QVariant variantLabel READ variantLabelValue CONSTANT)
    Q_PROPERTY(double price MEMBER price CONSTANT)
    Q_PROPERTY(qint64 quantity MEMBER quantity CONSTANT)
    Q_PROPERTY(qint64 available MEMBER available CONSTANT)
    Q_PROPERTY(bool purchasable MEMBER purchasable CONSTANT)
    Q_PROPERTY(qint64 maxQuantity MEMBER maxQuantity CONSTANT)
public:
    std::int64_t variantId = 0;
    std::int64_t productId = 0;
    QString name;
    QString slug;
    std::optional<QString> emoji;
    std::optional<QString> photoUrl;
    std::optional<QString> variantLabel; // size, colour ..., shown under the name
    double price = 0;                    // one unit
    std::int64_t quantity = 1;
    std::int64_t available = 0;
    bool purchasable = true;
    std::int64_t maxQuantity = 99; // the most this line accepts; never stored

    // The most units of one line the shop takes.
    static constexpr std::int64_t kLineLimit = 99;
    // What a guest's line accepts before the shop has a say: the stock the
    // card or variant showed, within the line limit.
    static std::int64_t guestLimit(std::int64_t available);

    // The stored form of a guest's line (eleven keys; the maximum is not kept).
    static CartLine fromJson(const Json &map);
    Json toJson() const;

    static CartLine ofServer(const CartItem &item);
    // The line that adding a product creates: the chosen variant's id, label,
    // price and stock when there is one, the card's otherwise.
    static CartLine ofCard(const ProductCard &card, const std::optional<Variant> &variant = std::nullopt);
    CartLine copyWith(std::int64_t newQuantity) const;

    QVariant emojiValue() const { return nullable(emoji); }
    QVariant photoUrlValue() const { return nullable(photoUrl); }
    QVariant variantLabelValue() const { return nullable(variantLabel); }

    friend bool operator==(const CartLine &, const CartLine &) = default;
};

// What the application knows about the cart.
struct CartState {
    Q_GADGET
    QML_VALUE_TYPE(cartState)
    Q_PROPERTY(QVariantList lines READ linesValue CONSTANT)
    Q_PROPERTY(QVariant serverTotal READ serverTotalValue CONSTANT)
    Q_PROPERTY(bool loading MEMBER loading CONSTANT)
    Q_PROPERTY(qint64 count READ count CONSTANT)
    Q_PROPERTY(double total READ total CONSTANT)
    Q_PROPERTY(bool isEmpty READ isEmpty CONSTANT)
public:
    QList<CartLine> lines;            // display order
    std::optional<double> serverTotal; // none for a guest and after an unanswered local change
    bool loading = true;              // true only until the cart is first known

    struct Change {
        std::optional<QList<CartLine>> lines;
        std::optional<bool> loading;
        bool clearTotal = false;
    };

    // No lines, still loading.
    static const CartState &initial();
    // No lines, known to be empty.
    static const CartState &empty();

    CartState copyWith(const Change &change) const;
    // Units in the cart.
    qint64 count() const;
    // The server's total when there is one, else the sum of price × quantity.
    double total() const;
    Q_INVOKABLE qint64 quantityOf(qint64 variantId) const;
    bool isEmpty() const { return lines.isEmpty(); }

    QVariantList linesValue() const { return variantList(lines); }
    QVariant serverTotalValue() const { return nullable(serverTotal); }

    friend bool operator==(const CartState &, const CartState &) = default;
};

// Whether two answers of the shop describe the same cart: the same lines
// (variant, quantity, price, what may be ordered) in the same order, and the
// same total.
bool sameCart(const ServerCart &a, const ServerCart &b);

// What a merge into the account left out of the guest's lines: the shop
// took fewer units of a line than the guest had (its stock), or none.
struct MergeShortfall {
    QString name;
    std::int64_t asked = 0;
    std::int64_t got = 0;
};
QList<MergeShortfall> mergeShortfalls(const QList<CartLine> &guest, const ServerCart &merged);
// The shopper's word on them; empty when nothing was left out.
QString mergeShortfallNotice(const QList<MergeShortfall> &shortfalls);

} // namespace shop

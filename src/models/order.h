/*
 * Holds an order as plain value types that C++ fills and QML reads. Order contains its status,
 * labelled codes, lines and history by value, so a copy does not depend on the original. Plain
 * fields are exposed directly through MEMBER, while optionals and lists of records go through a
 * getter that wraps them in a QVariant or QVariantList, as std::optional is not a type QML can
 * read. The properties are CONSTANT and have no change signal, so fields must be filled before a
 * value reaches QML.
 */
#pragma once
// An order with its lines, status, history and labelled codes.
#include "core/json.h"
#include "models/qml_value.h"

#include <QDateTime>
#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

// Where the order stands, both as a label to print and as a position among the stages. fromJson
// does not compare step with the length of steps, so code that uses them together has to check the
// range.
struct OrderStatusInfo {
    // Q_GADGET ends in a private section, so the public: below is needed even in a struct. Without
    // it the fields would be private and the brace initialisation in fromJson would not compile.
    Q_GADGET
    QML_VALUE_TYPE(orderStatusInfo)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QVariant color READ colorValue CONSTANT)
    Q_PROPERTY(QVariant step READ stepValue CONSTANT)
    Q_PROPERTY(QStringList steps MEMBER steps CONSTANT)
    Q_PROPERTY(bool isFinal MEMBER isFinal CONSTANT)
public:
    // The order of these five fields is part of the contract with fromJson, which fills them by
    // position.
    QString label;
    std::optional<QString> color;     // a status colour name of the palette
    std::optional<std::int64_t> step; // index of the current stage in steps
    QStringList steps;                // the stages of fulfilment in order
    bool isFinal = false;             // finished: listed under the history

    static OrderStatusInfo fromJson(const Json &map);
    // QML gets a QVariant in either case and has to handle the one without a colour.
    QVariant colorValue() const { return nullable(color); }
    QVariant stepValue() const { return nullable(step); }
};

// A machine code with its printable label.
struct LabeledValue {
    // fromJson assigns this type field by field instead of using braces, which lets the default
    // label below survive.
    Q_GADGET
    QML_VALUE_TYPE(labeledValue)
    Q_PROPERTY(QVariant value READ valueValue CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QVariant color READ colorValue CONSTANT)
public:
    std::optional<QString> value;
    // Printed when the API sends no label, so label can be shown without a check, unlike value and
    // color.
    QString label = QStringLiteral("—");
    std::optional<QString> color;

    static LabeledValue fromJson(const Json &map);
    QVariant valueValue() const { return nullable(value); }
    QVariant colorValue() const { return nullable(color); }
};

// One entry of the order's history. Each of the three fields can be missing independently of the
// others, so test each before use.
struct OrderEvent {
    Q_GADGET
    QML_VALUE_TYPE(orderEvent)
    Q_PROPERTY(QVariant status READ statusValue CONSTANT)
    Q_PROPERTY(QVariant comment READ commentValue CONSTANT)
    Q_PROPERTY(QVariant at READ atValue CONSTANT)
public:
    // Filled by position in fromJson: keep status, comment, at in this order.
    std::optional<QString> status; // the label of the status entered
    std::optional<QString> comment;
    std::optional<QDateTime> at;

    static OrderEvent fromJson(const Json &map);
    QVariant statusValue() const { return nullable(status); }
    QVariant commentValue() const { return nullable(comment); }
    QVariant atValue() const { return nullable(at); }
};

// One line of the order. It carries no line total: for quantity 3 and price 250, the 750 is left
// to whoever displays it.
struct OrderItem {
    Q_GADGET
    QML_VALUE_TYPE(orderItem)
    Q_PROPERTY(QVariant productId READ productIdValue CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QVariant variantLabel READ variantLabelValue CONSTANT)
    Q_PROPERTY(QVariant emoji READ emojiValue CONSTANT)
    Q_PROPERTY(QVariant photoUrl READ photoUrlValue CONSTANT)
    Q_PROPERTY(QVariant slug READ slugValue CONSTANT)
    Q_PROPERTY(qint64 quantity MEMBER quantity CONSTANT)
    Q_PROPERTY(double price MEMBER price CONSTANT)
public:
    std::optional<std::int64_t> productId;
    // Has no Q_PROPERTY, so it is available to C++ code but not to QML.
    std::optional<std::int64_t> variantId; // what ordering it again adds
    QString name;
    std::optional<QString> variantLabel;
    std::optional<QString> emoji;
    std::optional<QString> photoUrl;
    std::optional<QString> slug; // without it the item opens no page and cannot be reviewed
    std::int64_t quantity = 0;
    double price = 0; // one unit

    static OrderItem fromJson(const Json &map);
    QVariant productIdValue() const { return nullable(productId); }
    QVariant variantLabelValue() const { return nullable(variantLabel); }
    QVariant emojiValue() const { return nullable(emoji); }
    QVariant photoUrlValue() const { return nullable(photoUrl); }
    QVariant slugValue() const { return nullable(slug); }
};

struct Order {
    // The nested types below are spelled with shop:: because moc records the type name as written,
    // and the full name is what the meta-type system resolves.
    Q_GADGET
    QML_VALUE_TYPE(order)
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QVariant createdLabel READ createdLabelValue CONSTANT)
    Q_PROPERTY(shop::OrderStatusInfo status MEMBER status CONSTANT)
    Q_PROPERTY(shop::LabeledValue paymentStatus MEMBER paymentStatus CONSTANT)
    Q_PROPERTY(shop::LabeledValue paymentMethod MEMBER paymentMethod CONSTANT)
    Q_PROPERTY(shop::LabeledValue deliveryMethod MEMBER deliveryMethod CONSTANT)
    Q_PROPERTY(QVariant deliveryAddress READ deliveryAddressValue CONSTANT)
    Q_PROPERTY(QVariant contactName READ contactNameValue CONSTANT)
    Q_PROPERTY(QVariant contactPhone READ contactPhoneValue CONSTANT)
    Q_PROPERTY(QVariant notes READ notesValue CONSTANT)
    Q_PROPERTY(QVariant trackingNumber READ trackingNumberValue CONSTANT)
    Q_PROPERTY(QVariant trackingCarrier READ trackingCarrierValue CONSTANT)
    Q_PROPERTY(double goodsTotal MEMBER goodsTotal CONSTANT)
    Q_PROPERTY(double discountAmount MEMBER discountAmount CONSTANT)
    Q_PROPERTY(QVariant appliedPromoCode READ appliedPromoCodeValue CONSTANT)
    Q_PROPERTY(qint64 bonusSpent MEMBER bonusSpent CONSTANT)
    Q_PROPERTY(double deliveryCost MEMBER deliveryCost CONSTANT)
    Q_PROPERTY(double total MEMBER total CONSTANT)
    Q_PROPERTY(QVariantList items READ itemsValue CONSTANT)
    Q_PROPERTY(QVariantList events READ eventsValue CONSTANT)
    Q_PROPERTY(bool canChange MEMBER canChange CONSTANT)
    Q_PROPERTY(bool canPay MEMBER canPay CONSTANT)
    Q_PROPERTY(bool canReview MEMBER canReview CONSTANT)
    Q_PROPERTY(QVariantList reviewedProductIds READ reviewedProductIdsValue CONSTANT)
    Q_PROPERTY(QVariant webUrl READ webUrlValue CONSTANT)
public:
    std::int64_t id = 0; // the order number
    std::optional<QString> createdLabel;
    // Held by value, like the labelled codes below, so there is a record here even when the answer
    // has no such object; its optionals are then unset.
    OrderStatusInfo status;
    LabeledValue paymentStatus;
    LabeledValue paymentMethod; // its value is the method's code
    LabeledValue deliveryMethod;
    std::optional<QString> deliveryAddress;
    std::optional<QString> contactName;
    std::optional<QString> contactPhone;
    std::optional<QString> notes;
    std::optional<QString> trackingNumber;
    std::optional<QString> trackingCarrier;
    // The amounts are read separately, and nothing here adds them up or checks that they agree.
    // Use total as sent instead of recomputing it from the parts.
    double goodsTotal = 0;
    double discountAmount = 0;
    std::optional<QString> appliedPromoCode;
    std::int64_t bonusSpent = 0;
    double deliveryCost = 0; // 0 is free delivery
    double total = 0;        // amount to pay
    QList<OrderItem> items;
    QList<OrderEvent> events; // in the server's order
    // The three flags start as false, so a default-constructed Order permits none of these
    // actions.
    bool canChange = false;   // the payment method may still be changed
    bool canPay = false;
    bool canReview = false;
    // May hold repeats, since the reader does not filter them; test for membership instead of
    // relying on the count.
    QList<std::int64_t> reviewedProductIds;
    std::optional<QString> webUrl;

    static Order fromJson(const Json &map);

    QVariant createdLabelValue() const { return nullable(createdLabel); }
    QVariant deliveryAddressValue() const { return nullable(deliveryAddress); }
    QVariant contactNameValue() const { return nullable(contactName); }
    QVariant contactPhoneValue() const { return nullable(contactPhone); }
    QVariant notesValue() const { return nullable(notes); }
    QVariant trackingNumberValue() const { return nullable(trackingNumber); }
    QVariant trackingCarrierValue() const { return nullable(trackingCarrier); }
    QVariant appliedPromoCodeValue() const { return nullable(appliedPromoCode); }
    // Builds a new list on each call, so code that needs several items should read the property
    // once and keep the result.
    QVariantList itemsValue() const { return variantList(items); }
    QVariantList eventsValue() const { return variantList(events); }
    // Defined in order.cpp, where each id is cast to qint64 for QVariant.
    QVariantList reviewedProductIdsValue() const;
    QVariant webUrlValue() const { return nullable(webUrl); }
};

} // namespace shop

#pragma once
// The material of the checkout form: delivery and payment methods, saved
// addresses and recipients, pickup points and cities, bonus points, the cart
// the order is made from, and the verdict on a promo code.
#include "core/json.h"
#include "models/account.h"
#include "models/cart.h"
#include "models/product.h"
#include "models/qml_value.h"

#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

struct PickupPoint {
    Q_GADGET
    QML_VALUE_TYPE(pickupPoint)
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString city MEMBER city CONSTANT)
    Q_PROPERTY(QString address MEMBER address CONSTANT)
    Q_PROPERTY(QVariant hours READ hoursValue CONSTANT)
    Q_PROPERTY(bool postamat MEMBER postamat CONSTANT)
    Q_PROPERTY(bool favorite MEMBER favorite CONSTANT)
public:
    std::int64_t id = 0;
    QString name;
    QString city;
    QString address;
    std::optional<QString> hours; // opening hours, printable
    bool postamat = false;        // a parcel locker rather than a staffed point
    bool favorite = false;        // marked by the shopper

    static PickupPoint fromJson(const Json &map);
    QVariant hoursValue() const { return nullable(hours); }
};

struct PickupCity {
    Q_GADGET
    QML_VALUE_TYPE(pickupCity)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
public:
    QString name;

    static PickupCity fromJson(const Json &map);
};

struct CheckoutOptions {
    Q_GADGET
    QML_VALUE_TYPE(checkoutOptions)
    Q_PROPERTY(QVariantList deliveryMethods READ deliveryMethodsValue CONSTANT)
    Q_PROPERTY(QVariantList paymentMethods READ paymentMethodsValue CONSTANT)
    Q_PROPERTY(QVariantList addresses READ addressesValue CONSTANT)
    Q_PROPERTY(QVariantList recipients READ recipientsValue CONSTANT)
    Q_PROPERTY(QVariantList pickupPoints READ pickupPointsValue CONSTANT)
    Q_PROPERTY(QVariantList pickupCities READ pickupCitiesValue CONSTANT)
    Q_PROPERTY(QVariant pickupDefaultCity READ pickupDefaultCityValue CONSTANT)
    Q_PROPERTY(qint64 bonusBalance MEMBER bonusBalance CONSTANT)
    Q_PROPERTY(qint64 bonusMax MEMBER bonusMax CONSTANT)
    Q_PROPERTY(shop::ServerCart cart MEMBER cart CONSTANT)
public:
    QList<CheckoutMethod> deliveryMethods; // "courier" needs an address, "pickup" a point
    QList<CheckoutMethod> paymentMethods;
    QList<Address> addresses;
    QList<Recipient> recipients;
    QList<PickupPoint> pickupPoints; // offered before any search, for the default city
    QList<PickupCity> pickupCities;
    std::optional<QString> pickupDefaultCity;
    std::int64_t bonusBalance = 0; // the shopper's points
    std::int64_t bonusMax = 0;     // the most points this order may use
    ServerCart cart;               // what the order will be made from

    static CheckoutOptions fromJson(const Json &map);
    QVariantList deliveryMethodsValue() const { return variantList(deliveryMethods); }
    QVariantList paymentMethodsValue() const { return variantList(paymentMethods); }
    QVariantList addressesValue() const { return variantList(addresses); }
    QVariantList recipientsValue() const { return variantList(recipients); }
    QVariantList pickupPointsValue() const { return variantList(pickupPoints); }
    QVariantList pickupCitiesValue() const { return variantList(pickupCities); }
    QVariant pickupDefaultCityValue() const { return nullable(pickupDefaultCity); }
};

// The server's verdict on a promo code.
struct PromoResult {
    Q_GADGET
    QML_VALUE_TYPE(promoResult)
    Q_PROPERTY(bool ok MEMBER ok CONSTANT)
    Q_PROPERTY(QVariant code READ codeValue CONSTANT)
    Q_PROPERTY(double discount MEMBER discount CONSTANT)
    Q_PROPERTY(QVariant error READ errorValue CONSTANT)
public:
    bool ok = false;
    std::optional<QString> code; // as the server accepted it
    double discount = 0;
    std::optional<QString> error; // why it was refused

    static PromoResult fromJson(const Json &map);
    QVariant codeValue() const { return nullable(code); }
    QVariant errorValue() const { return nullable(error); }
};

} // namespace shop

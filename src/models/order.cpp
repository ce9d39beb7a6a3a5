/*
 * Reads an order and its nested records from JSON. Order::fromJson drives the rest: it hands
 * sub-objects to the status and labelled-value readers, and arrays to _list with a reader for one
 * element. Totals and permission flags are taken from their own keys, with no cross-check between
 * them.
 */
#include "order.h"

namespace shop {

OrderStatusInfo OrderStatusInfo::fromJson(const Json &map)
{
    // Braces fill by position, so the order here must match the fields in order.h, from label to
    // isFinal.
    return {_text(field(map, "label")), _str(field(map, "color")), _intOrNull(field(map, "step")),
            _strings(field(map, "steps")), _bool(field(map, "is_final"))};
}

LabeledValue LabeledValue::fromJson(const Json &map)
{
    LabeledValue v;
    v.value = _str(field(map, "value"));
    // Without a label the dash set in order.h stays, so there is still something to print.
    v.label = _str(field(map, "label")).value_or(v.label);
    v.color = _str(field(map, "color"));
    return v;
}

OrderEvent OrderEvent::fromJson(const Json &map)
{
    // Positional as well: status and comment have the same type, so swapping them would still
    // compile.
    return {_str(field(map, "status")), _str(field(map, "comment")), _date(field(map, "at"))};
}

OrderItem OrderItem::fromJson(const Json &map)
{
    OrderItem i;
    // Stays unset when there is no id, so that a missing product is not mistaken for product 0.
    i.productId = _intOrNull(field(map, "product_id"));
    i.variantId = _intOrNull(field(map, "variant_id"));
    i.name = _text(field(map, "name"));
    i.variantLabel = _str(field(map, "variant_label"));
    i.emoji = _str(field(map, "emoji"));
    i.photoUrl = _webUrl(field(map, "photo_url"));
    i.slug = _str(field(map, "slug"));
    i.quantity = _int(field(map, "quantity"));
    i.price = _double(field(map, "price"));
    return i;
}

Order Order::fromJson(const Json &map)
{
    Order o;
    o.id = _int(field(map, "id"));
    o.createdLabel = _str(field(map, "created_label"));
    // A missing nested object reads as empty.
    o.status = OrderStatusInfo::fromJson(field(map, "status"));
    o.paymentStatus = LabeledValue::fromJson(field(map, "payment_status"));
    o.paymentMethod = LabeledValue::fromJson(field(map, "payment_method"));
    o.deliveryMethod = LabeledValue::fromJson(field(map, "delivery_method"));
    o.deliveryAddress = _str(field(map, "delivery_address"));
    o.contactName = _str(field(map, "contact_name"));
    o.contactPhone = _str(field(map, "contact_phone"));
    o.notes = _str(field(map, "notes"));
    o.trackingNumber = _str(field(map, "tracking_number"));
    o.trackingCarrier = _str(field(map, "tracking_carrier"));
    o.goodsTotal = _double(field(map, "goods_total"));
    o.discountAmount = _double(field(map, "discount_amount"));
    o.appliedPromoCode = _str(field(map, "applied_promo_code"));
    o.bonusSpent = _int(field(map, "bonus_spent"));
    o.deliveryCost = _double(field(map, "delivery_cost"));
    o.total = _double(field(map, "total"));
    o.items = _list(field(map, "items"), &OrderItem::fromJson);
    o.events = _list(field(map, "events"), &OrderEvent::fromJson);
    o.canChange = _bool(field(map, "can_change"));
    o.canPay = _bool(field(map, "can_pay"));
    o.canReview = _bool(field(map, "can_review"));
    // Anything but an array leaves the list empty. Ids are kept in the order sent, repeats
    // included.
    if (const Json &reviewed = field(map, "reviewed_product_ids"); reviewed.is_array()) {
        for (const Json &id : reviewed)
            o.reviewedProductIds.append(_int(id));
    }
    o.webUrl = _str(field(map, "web_url"));
    return o;
}

QVariantList Order::reviewedProductIdsValue() const
{
    QVariantList out;
    // std::int64_t is long on some platforms, which matches no QVariant constructor exactly;
    // qint64 does.
    for (std::int64_t id : reviewedProductIds)
        out.append(qint64(id));
    return out;
}

} // namespace shop

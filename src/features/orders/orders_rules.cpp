/*
 * Turns order data into the groups, texts, colours and states that the order screens and the
 * receipt show, and prepares a review for sending. The functions keep no changeable state between
 * calls, so they may be called in any order. Missing optional data shortens a text or leaves it
 * empty. The receipt writer builds its rows from the amount, item and tracking texts, while
 * ReviewModel calls reviewForm before its request and reviewErrors after a refusal.
 */
#include "features/orders/orders_rules.h"

#include "core/money.h"
#include "core/palette.h"

#include <algorithm>

namespace shop::orders {

OrderGroups splitByStatus(const QList<Order> &orders)
{
    OrderGroups groups;
    // The conditional yields a reference to one of the two lists, so the order is appended in
    // place and each list keeps the loaded sequence.
    for (const Order &order : orders)
        (order.status.isFinal ? groups.history : groups.current).append(order);
    return groups;
}

namespace {

// Pads to a width of two in base 10: 7 becomes "07", 12 stays "12".
QString twoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

QString written(const QDateTime &local)
{
    const QDate d = local.date();
    const QTime t = local.time();
    return twoDigits(d.day()) + QLatin1Char('.') + twoDigits(d.month()) + QLatin1Char(' ') + twoDigits(t.hour())
         + QLatin1Char(':') + twoDigits(t.minute());
}

} // namespace

// An invalid time gives an empty string. Both forms convert first and then share written(), so the
// zone is the one difference between them.
QString _when(const QDateTime &at)
{
    if (!at.isValid())
        return {};
    return written(at.toLocalTime());
}

QString _when(const QDateTime &at, const QTimeZone &zone)
{
    if (!at.isValid())
        return {};
    return written(at.toTimeZone(zone));
}

QList<StatusStep> statusSteps(const OrderStatusInfo &status)
{
    QList<StatusStep> steps;
    if (!status.step || status.steps.isEmpty())
        return steps;
    // The step is a zero-based index into the names. With four names and step 2, rows 0 to 2 are
    // reached, row 2 is current and row 3 stays grey. A step past the last name marks every row
    // reached and none current.
    const std::int64_t current = *status.step;
    const QColor statusColor = BrandTables::statusColor(status.color.value_or(QString()));
    for (qsizetype i = 0; i < status.steps.size(); ++i) {
        StatusStep step;
        step.name = status.steps.at(i);
        step.reached = i <= current;
        step.current = i == current;
        step.barColor = step.reached ? statusColor : QColor::fromRgba(Palette::lightBorder);
        step.nameColor = QColor::fromRgba(step.reached ? Palette::ink : Palette::mutedText);
        steps.append(step);
    }
    return steps;
}

ReviewState reviewState(const Order &order, const OrderItem &item, const QSet<std::int64_t> &sentNow)
{
    // Checked before the offer to write, so a product in sentNow shows as sent even while the
    // loaded order still has canReview set.
    const bool reviewed = item.productId
                       && (order.reviewedProductIds.contains(*item.productId) || sentNow.contains(*item.productId));
    if (reviewed)
        return ReviewState::Sent;
    // The slug is what a review request is addressed by, and the product id is what lets the item
    // be found as reviewed afterwards, so the link needs both.
    if (order.canReview && item.slug && !item.slug->isEmpty() && item.productId)
        return ReviewState::Open;
    return ReviewState::None;
}

QString cardLine(const Order &order)
{
    QStringList parts;
    // Without a date the line starts with the delivery method rather than a
    // dangling separator.
    if (order.createdLabel && !order.createdLabel->isEmpty())
        parts << *order.createdLabel;
    parts << order.deliveryMethod.label << order.paymentStatus.label;
    return parts.join(QStringLiteral(" · "));
}

QString moreItemsText(qsizetype itemCount)
{
    // Six items with four photos shown give "+2"; four or fewer give an empty string.
    return itemCount > cardPhotos ? QStringLiteral("+%1").arg(itemCount - cardPhotos) : QString();
}

QString discountLabel(const Order &order)
{
    QString label = QStringLiteral("Скидка");
    if (order.appliedPromoCode && !order.appliedPromoCode->isEmpty())
        label += QStringLiteral(" (") + *order.appliedPromoCode + QLatin1Char(')');
    return label;
}

// An exact zero reads as free delivery; any other cost is written as an amount.
QString deliveryCostText(double cost) { return cost == 0 ? QStringLiteral("бесплатно") : Money::format(cost); }

QList<AmountLine> amountLines(const Order &order)
{
    // U+2212 is the typographic minus, not the keyboard hyphen. It is put before an amount already
    // known to be positive.
    const QString minus = QStringLiteral("\u2212");
    QList<AmountLine> out;
    out.append({QStringLiteral("Товары"), Money::format(order.goodsTotal)});
    if (order.discountAmount > 0)
        out.append({discountLabel(order), minus + Money::format(order.discountAmount), true});
    if (order.bonusSpent > 0)
        out.append({QStringLiteral("Баллами"), minus + Money::format(double(order.bonusSpent)), true});
    out.append({QStringLiteral("Доставка"), deliveryCostText(order.deliveryCost)});
    // The total is taken from the order as it stands, not summed from the lines above. The two
    // flags are accent off and strong on.
    out.append({QStringLiteral("Итого"), Money::format(order.total), false, true});
    return out;
}

QString trackingLabel(const Order &order)
{
    QString label = QStringLiteral("Трек-номер");
    if (order.trackingCarrier && !order.trackingCarrier->isEmpty())
        label += QStringLiteral(" (") + *order.trackingCarrier + QLatin1Char(')');
    return label;
}

// The price here is for one unit and is not multiplied. Without a variant the line starts straight
// at the price.
QString itemLine(const OrderItem &item)
{
    QString line;
    if (item.variantLabel && !item.variantLabel->isEmpty())
        line = *item.variantLabel + QStringLiteral(" · ");
    return line + Money::format(item.price) + QStringLiteral(" × ") + QString::number(item.quantity);
}

QList<OrderEvent> eventsNewestFirst(const QList<OrderEvent> &events)
{
    // The order is reversed, not sorted by time, so the input must run oldest first. Working on a
    // copy leaves the caller's list as it was.
    QList<OrderEvent> out = events;
    std::reverse(out.begin(), out.end());
    return out;
}

QString ratingWord(int rating)
{
    switch (rating) {
    case 1:
        return QStringLiteral("Ужасно");
    case 2:
        return QStringLiteral("Плохо");
    case 3:
        return QStringLiteral("Нормально");
    case 4:
        return QStringLiteral("Хорошо");
    case 5:
        return QStringLiteral("Отлично");
    default:
        return {};
    }
}

QString consentMessage() { return QStringLiteral("Для публикации отзыва с вашим именем нужно согласие."); }

ReviewForm reviewForm(const QString &body, const QString &advantages, const QString &disadvantages, int rating)
{
    // Text made of nothing but spaces counts as absent, so the field is left out of the form and
    // not sent as an empty string.
    const auto optional = [](const QString &text) {
        const QString trimmed = text.trimmed();
        return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
    };
    ReviewForm form;
    form.body = body.trimmed();
    form.advantages = optional(advantages);
    form.disadvantages = optional(disadvantages);
    // Out-of-range stars are pulled to the nearest end: 0 becomes 1, 9 becomes 5.
    form.rating = std::clamp(rating, 1, 5);
    return form;
}

QVariantMap reviewErrors(const ApiException &refusal)
{
    QVariantMap errors = refusal.fieldErrorMap();
    // A refusal without field errors would otherwise leave the sheet with nothing to show. The
    // "body" key is the one ReviewModel::bodyError reads.
    if (errors.isEmpty())
        errors.insert(QStringLiteral("body"), refusal.message());
    return errors;
}

QString siteOf(const QString &apiUrl)
{
    static const QString apiPath = QStringLiteral("/api/v1");
    QString site = apiUrl;
    // Trailing slashes go first, since the suffix test below would miss "/api/v1/". So
    // "host/api/v1/" becomes "host/api/v1" and then "host"; an address without the suffix loses
    // just its slashes.
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    if (site.endsWith(apiPath))
        site.chop(apiPath.size());
    return site;
}

} // namespace shop::orders

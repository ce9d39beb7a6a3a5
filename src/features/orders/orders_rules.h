#pragma once
// The rules of the order list, the order page and the review sheet, free of
// any window or server: how orders are grouped, what a status bar and a card
// show, which items may be reviewed, how times and amounts are written, and
// what the review form sends and shows when it is refused.
#include "core/api_exception.h"
#include "data/orders_repository.h"
#include "models/order.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QTimeZone>
#include <QVariantMap>

namespace shop::orders {

// Orders still under way (status not final) and finished ones, each in the
// order they were loaded.
struct OrderGroups {
    QList<Order> current;
    QList<Order> history;
};
OrderGroups splitByStatus(const QList<Order> &orders);

// A time as the order page writes it: "dd.MM hh:mm" in local time, every part
// two digits, no year. The second form converts to `zone` instead.
QString _when(const QDateTime &at);
QString _when(const QDateTime &at, const QTimeZone &zone);

// One segment of the status bar.
struct StatusStep {
    QString name;
    bool reached = false; // at or before the current step
    bool current = false; // the current step: its name is bold
    QColor barColor;      // the status colour when reached, light grey otherwise
    QColor nameColor;     // dark when reached, grey otherwise
};
// No segments without a current step or without step names.
QList<StatusStep> statusSteps(const OrderStatusInfo &status);

// What an item of the order page offers about reviews.
enum class ReviewState {
    None,   // nothing
    Open,   // the "Оставить отзыв" link
    Sent,   // "Отзыв отправлен"
};
// `sentNow` holds the products reviewed from this page since the order was
// last loaded; they count as reviewed before the server says so.
ReviewState reviewState(const Order &order, const OrderItem &item, const QSet<std::int64_t> &sentNow = {});

// The grey line of an order card: date, delivery method, payment status.
QString cardLine(const Order &order);
// How many item photos a card shows, and the counter of the others ("+2").
inline constexpr int cardPhotos = 4;
QString moreItemsText(qsizetype itemCount);

// The amounts of an order as its page and its receipt list them: the goods,
// the discount and the points (when there are any), the delivery and the
// total (`strong`); `accent` marks what was taken off.
struct AmountLine {
    QString label;
    QString value;
    bool accent = false;
    bool strong = false;
};
QList<AmountLine> amountLines(const Order &order);

// Lines of the order page's amounts.
QString discountLabel(const Order &order);
QString deliveryCostText(double cost);
QString trackingLabel(const Order &order);
// The item's grey line: "variant · price × quantity".
QString itemLine(const OrderItem &item);

// The status history, the latest entry first.
QList<OrderEvent> eventsNewestFirst(const QList<OrderEvent> &events);

// The word beside the stars: 1 "Ужасно" … 5 "Отлично".
QString ratingWord(int rating);
// The message under the consent box when it is not ticked.
QString consentMessage();
// What the review sheet sends: texts trimmed, empty optional ones absent.
ReviewForm reviewForm(const QString &body, const QString &advantages, const QString &disadvantages, int rating);
// The errors a refused review shows: the server's field errors (first message
// each), or, without any, its message under the review text.
QVariantMap reviewErrors(const ApiException &refusal);

// The shop's site for an API base address ("…/api/v1" dropped), whose own
// origin the browser may be sent to.
QString siteOf(const QString &apiUrl);

} // namespace shop::orders

#pragma once
// "Повторить заказ": puts the lines of a past order that are still sold into
// the cart through the cart's holder, and answers what to tell the shopper.
// Each product of the order is read once (its page says whether the variant
// is still sold and how many are in stock); then each line still sold is one
// change of the cart, in turn; nothing is sent for a line sold out, and
// nothing is sent twice. One run at a time: a press while one runs is
// answered at once and sends nothing.
#include "models/order.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

class CartNotifier;
class CatalogRepository;

// What the order's page or list shows after ordering again: a toast with
// `message`, as a success with "Перейти" to the cart when something went in.
class OrderAgainResult {
    Q_GADGET
    QML_VALUE_TYPE(orderAgainResult)
    Q_PROPERTY(bool added MEMBER added CONSTANT)
    Q_PROPERTY(QString message MEMBER message CONSTANT)
public:
    bool added = false;
    QString message;
};

class OrderAgain : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(OrderAgain)
    QML_UNCREATABLE("Ordering again belongs to the application scope.")
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
public:
    OrderAgain(CatalogRepository &catalog, CartNotifier *cart, QObject *parent = nullptr);

    bool busy() const { return m_busy; }
    // Nothing runs (and the answer is empty) for no order.
    QCoro::Task<OrderAgainResult> run(std::optional<Order> order);

signals:
    void busyChanged();

private:
    void setBusy(bool busy);

    CatalogRepository &m_catalog;
    CartNotifier *m_cart;
    bool m_busy = false;
};

} // namespace shop

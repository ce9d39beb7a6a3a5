#pragma once
// The order list's view-model: a guest's sign-in prompt, the loading,
// error and empty forms, and the rows of the list — the heading "Сейчас"
// with the orders under way, then "История" with the finished ones, each
// order as the texts its card shows. OrdersScreen.qml creates one
// (`OrdersModel {}`); while it lives the order list counts as watched, so it
// follows a new shopper at once.
#include "features/orders/row_list_model.h"
#include "models/order.h"

#include <QCoroQmlTask>
#include <QObject>
#include <QPointer>
#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

class AppScope;

class OrdersModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY stateChanged)
    Q_PROPERTY(bool showsLoading READ showsLoading NOTIFY stateChanged)
    Q_PROPERTY(bool showsError READ showsError NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(bool showsEmpty READ showsEmpty NOTIFY stateChanged)
    Q_PROPERTY(bool hasContent READ hasContent NOTIFY stateChanged)
    // A load is under way (the pull indicator spins while it is).
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    // Rows of kind "heading" (title) and "order" (the card's texts).
    Q_PROPERTY(shop::RowListModel *rows READ rows CONSTANT)
    // "Повторить заказ" runs (from a card here or from an order's page).
    Q_PROPERTY(bool orderingAgain READ orderingAgain NOTIFY orderingAgainChanged)
public:
    explicit OrdersModel(QObject *parent = nullptr);
    explicit OrdersModel(AppScope *scope, QObject *parent = nullptr);

    bool signedIn() const;
    bool showsLoading() const;
    bool showsError() const;
    QString errorText() const;
    bool showsEmpty() const;
    bool hasContent() const;
    bool busy() const;
    RowListModel *rows() const { return m_rows; }
    bool orderingAgain() const;

    // A reload the shopper asked for (pull, F5, "Повторить"): what is shown
    // stays until the answer is in.
    Q_INVOKABLE void refresh();
    // Puts the lines of the listed order `orderId` that are still sold into
    // the cart; answers an orderAgainResult (its message empty when nothing ran).
    Q_INVOKABLE QCoro::QmlTask orderAgain(double orderId);

    // The rows for a list of orders (public for tests).
    static QList<QVariantMap> rowsFor(const QList<Order> &orders);
    // What one card shows.
    static QVariantMap cardRow(const Order &order);

signals:
    void stateChanged();
    void orderingAgainChanged();

private:
    const QList<Order> *shown() const;
    void update();

    QPointer<AppScope> m_scope;
    RowListModel *m_rows;
};

} // namespace shop

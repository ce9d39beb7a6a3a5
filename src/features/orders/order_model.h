#pragma once
// The order page's view-model: one order by its number, from loading to the
// page's panels — the status with its steps, payment with paying online and
// changing the method, the items with their review links, the amounts, the
// delivery and recipient, and the status history. OrderScreen.qml creates one
// with the route's number (`OrderModel { orderId: root.id }`); while it lives
// that order counts as watched.
#include "features/orders/row_list_model.h"
#include "models/order.h"
#include "providers/action_result.h"

#include <QColor>
#include <QCoroQmlTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

class AppScope;
template <class T>
class Loader;

class OrderModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The order's number (a JS number in QML).
    Q_PROPERTY(double orderId READ orderNumber WRITE setOrderNumber NOTIFY orderIdChanged)
    // "Заказ №" and the number, known before the order loads.
    Q_PROPERTY(QString title READ title NOTIFY orderIdChanged)
    // A guest sees the sign-in prompt, and the order is not asked for.
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY stateChanged)
    Q_PROPERTY(bool showsLoading READ showsLoading NOTIFY stateChanged)
    Q_PROPERTY(bool showsError READ showsError NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(bool hasContent READ hasContent NOTIFY stateChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    // The status panel.
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY stateChanged)
    Q_PROPERTY(QColor statusColor READ statusColor NOTIFY stateChanged)
    Q_PROPERTY(QString createdLabel READ createdLabel NOTIFY stateChanged)
    // {name, reached, current, barColor, nameColor} per segment.
    Q_PROPERTY(QVariantList steps READ steps NOTIFY stateChanged)
    // The payment panel.
    Q_PROPERTY(bool showsPayment READ showsPayment NOTIFY stateChanged)
    Q_PROPERTY(bool canPay READ canPay NOTIFY stateChanged)
    Q_PROPERTY(bool canChange READ canChange NOTIFY stateChanged)
    Q_PROPERTY(QString paymentLabel READ paymentLabel NOTIFY stateChanged)
    Q_PROPERTY(QString paymentStatusLabel READ paymentStatusLabel NOTIFY stateChanged)
    Q_PROPERTY(QColor paymentStatusColor READ paymentStatusColor NOTIFY stateChanged)
    Q_PROPERTY(bool paying READ paying NOTIFY payingChanged)
    // The items: {key, name, line, sum, photoUrl, emoji, slug, productId,
    // review: "open" | "sent" | "none"}.
    Q_PROPERTY(shop::RowListModel *items READ items CONSTANT)
    // The amounts: {label, value, accent (green), strong (the total)}.
    Q_PROPERTY(QVariantList amounts READ amounts NOTIFY stateChanged)
    // The delivery panel.
    Q_PROPERTY(QString deliveryLabel READ deliveryLabel NOTIFY stateChanged)
    Q_PROPERTY(QString deliveryAddress READ deliveryAddress NOTIFY stateChanged)
    Q_PROPERTY(QString trackingLabel READ trackingLabel NOTIFY stateChanged)
    Q_PROPERTY(QString trackingNumber READ trackingNumber NOTIFY stateChanged)
    // The promo code the order was placed with, for copying; empty when none.
    Q_PROPERTY(QString promoCode READ promoCode NOTIFY stateChanged)
    Q_PROPERTY(QString contactName READ contactName NOTIFY stateChanged)
    Q_PROPERTY(QString contactPhone READ contactPhone NOTIFY stateChanged)
    Q_PROPERTY(QString notes READ notes NOTIFY stateChanged)
    // The history, latest first: {status, comment, when}.
    Q_PROPERTY(QVariantList events READ events NOTIFY stateChanged)
    Q_PROPERTY(QString webUrl READ webUrl NOTIFY stateChanged)
    // The methods offered by the last loadPaymentMethods():
    // {code, title, subtitle, leading, selected}.
    Q_PROPERTY(QVariantList paymentMethods READ paymentMethods NOTIFY paymentMethodsChanged)
    // "Повторить заказ" runs (here or from another page).
    Q_PROPERTY(bool orderingAgain READ orderingAgain NOTIFY orderingAgainChanged)
public:
    explicit OrderModel(QObject *parent = nullptr);
    explicit OrderModel(AppScope *scope, QObject *parent = nullptr);

    qint64 orderId() const { return m_orderId; }
    void setOrderId(qint64 id);
    double orderNumber() const { return double(m_orderId); }
    void setOrderNumber(double id) { setOrderId(qint64(id)); }
    QString title() const;
    bool signedIn() const;
    bool showsLoading() const;
    bool showsError() const;
    QString errorText() const;
    bool hasContent() const;
    bool busy() const;
    QString statusLabel() const;
    QColor statusColor() const;
    QString createdLabel() const;
    QVariantList steps() const;
    bool showsPayment() const;
    bool canPay() const;
    bool canChange() const;
    QString paymentLabel() const;
    QString paymentStatusLabel() const;
    QColor paymentStatusColor() const;
    bool paying() const { return m_paying; }
    RowListModel *items() const { return m_items; }
    QVariantList amounts() const;
    QString deliveryLabel() const;
    QString deliveryAddress() const;
    QString trackingLabel() const;
    QString trackingNumber() const;
    QString promoCode() const;
    QString contactName() const;
    QString contactPhone() const;
    QString notes() const;
    QVariantList events() const;
    QString webUrl() const;
    QVariantList paymentMethods() const { return m_paymentMethods; }
    bool orderingAgain() const;

    // A reload the shopper asked for (pull, F5, "Повторить").
    Q_INVOKABLE void refresh();
    // Asks the shop for the payment page and opens it in the browser. The
    // answer is a failure with the shop's message when it refused.
    Q_INVOKABLE QCoro::QmlTask pay();
    // Fetches the payment methods the shop offers now (never the cached
    // checkout), for the sheet that picks one. A failure opens no sheet.
    Q_INVOKABLE QCoro::QmlTask loadPaymentMethods();
    // Switches the order to the method `code` and reloads the order and the
    // list; choosing the current method (or none) sends nothing. A done
    // switch also emits paymentSwitched.
    Q_INVOKABLE QCoro::QmlTask choosePayment(const QString &code);
    // A review of `productId` was accepted: the item shows as reviewed at
    // once, and the order is fetched again behind the page.
    Q_INVOKABLE void reviewSent(qint64 productId);
    // Opens the order's page on the shop's site.
    Q_INVOKABLE bool openWebPage() const;
    // Puts the order's lines that are still sold into the cart; answers an
    // orderAgainResult (its message empty when nothing ran).
    Q_INVOKABLE QCoro::QmlTask orderAgain();
    // Keeps the order as a one-page PDF receipt in the documents folder
    // (a file name of the order's number, never a text of the shop's);
    // answers ok with where it went as the message, or not ok with why.
    Q_INVOKABLE shop::ActionResult saveReceipt() const;
    // Opens the system's print dialog for the receipt; answers an empty text,
    // or why no dialog opened.
    Q_INVOKABLE QString printReceipt() const;

    // The actions above as C++ awaits them: they throw the shop's refusal.
    QCoro::Task<> payNow();
    QCoro::Task<> fetchPaymentMethods();
    QCoro::Task<> switchTo(QString code);

signals:
    void orderIdChanged();
    void stateChanged();
    void payingChanged();
    void paymentMethodsChanged();
    // The shop took the new payment method.
    void paymentSwitched();
    void orderingAgainChanged();

private:
    Loader<Order> *loader() const;
    // Holds the order's loader while someone is signed in, and only then.
    void followSession();
    void detach();
    const Order *shown() const;
    void update();
    void setPaying(bool paying);
    bool openExternally(const QString &address) const;
    ActionResult saveReceiptIn(const QString &folder) const;

    QPointer<AppScope> m_scope;
    qint64 m_orderId = -1;
    QPointer<Loader<Order>> m_loader;
    RowListModel *m_items;
    QSet<std::int64_t> m_sentReviews;
    QVariantList m_paymentMethods;
    bool m_paying = false;
};

} // namespace shop

#pragma once
// The cart screen's view-model: the cart's lines as a list model (a changed
// line changes one row, a removed line removes one), the title, the summary
// and where its button leads, the guest's note, the recently viewed products
// for the empty cart, and the screen's actions, each answering its caller.
// CartScreen.qml creates one (`CartModel {}`).
#include "models/cart.h"

#include <QAbstractListModel>
#include <QCoroQmlTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

class AppScope;

// The cart's lines in display order, one row per variant.
class CartLineList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The cart screen's model makes its list of lines.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        LineRole = Qt::UserRole + 1, // the cartLine
        VariantIdRole,
        SumRole,       // the line's sum, as money
        UnitPriceRole, // "1 500 ₽ × 3", or empty for one unit
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_lines.size()); }
    const QList<CartLine> &lines() const { return m_lines; }

    // Shows `lines` with one row change per changed, removed or added line
    // while the lines that stay keep their order; otherwise one reset.
    void setLines(const QList<CartLine> &lines);

signals:
    void countChanged();

private:
    QList<CartLine> m_lines;
};

class CartModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(shop::CartLineList *lines READ lines CONSTANT)
    // Until the cart is first known: neither lines nor summary.
    Q_PROPERTY(bool showsLoading READ showsLoading NOTIFY cartChanged)
    // Known and empty: the empty state and the recently viewed products.
    Q_PROPERTY(bool showsEmpty READ showsEmpty NOTIFY cartChanged)
    Q_PROPERTY(bool hasLines READ hasLines NOTIFY cartChanged)
    Q_PROPERTY(QString title READ title NOTIFY cartChanged)
    Q_PROPERTY(QString unitsText READ unitsText NOTIFY cartChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY cartChanged)
    // Off while any line cannot be ordered.
    Q_PROPERTY(bool canCheckout READ canCheckout NOTIFY cartChanged)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY sessionChanged)
    Q_PROPERTY(QString checkoutLabel READ checkoutLabel NOTIFY sessionChanged)
    // The guest's note that the sums are the showcase's prices.
    Q_PROPERTY(bool showsGuestNote READ showsGuestNote NOTIFY cartChanged)
    Q_PROPERTY(QString checkoutRoute READ checkoutRoute NOTIFY sessionChanged)
    Q_PROPERTY(QVariantList recent READ recent NOTIFY recentChanged)
public:
    // The application's scope (AppScope::current()), as QML makes it.
    explicit CartModel(QObject *parent = nullptr);
    // An explicit scope, for tests.
    explicit CartModel(AppScope *scope, QObject *parent = nullptr);

    CartLineList *lines() { return &m_lines; }
    bool showsLoading() const;
    bool showsEmpty() const;
    bool hasLines() const;
    QString title() const;
    QString unitsText() const;
    QString totalText() const;
    bool canCheckout() const;
    bool signedIn() const;
    QString checkoutLabel() const;
    bool showsGuestNote() const;
    QString checkoutRoute() const;
    QVariantList recent() const;

    // A line's new quantity from its stepper; 0 removes it. A refusal answers
    // with the server's message (the line is already back as it was).
    Q_INVOKABLE QCoro::QmlTask setQuantity(qint64 variantId, qint64 quantity);
    // The bin button, Delete, the row's menu and a swipe.
    Q_INVOKABLE QCoro::QmlTask remove(qint64 variantId);
    // "Очистить" confirmed in its dialog.
    Q_INVOKABLE QCoro::QmlTask clear();
    // Whether a row let go after sliding `offset` px towards the start goes.
    Q_INVOKABLE bool swipeRemoves(double offset, double width) const;

signals:
    void cartChanged();
    void sessionChanged();
    void recentChanged();

private:
    void showCart();

    QPointer<AppScope> m_scope;
    CartLineList m_lines;
};

} // namespace shop

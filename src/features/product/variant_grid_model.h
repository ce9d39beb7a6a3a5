#pragma once
// The view-model of the size-and-colour sheet ("Выбрать несколько"): the grid
// of the product's variants (variant_grid_rules.h) with the quantities the
// shopper typed, the cell with the keyboard, and "В корзину", which sends the
// open cells with a quantity to the cart one after another and reports each
// line. The cells' limits follow the cart: what it holds already is taken off
// the stock.
#include "features/product/variant_grid_rules.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

class AppScope;

class VariantGridModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The product (a `product` value, as ProductModel gives it).
    Q_PROPERTY(QVariant product READ productValue WRITE setProduct NOTIFY productChanged)
    Q_PROPERTY(bool offered READ offered NOTIFY productChanged)
    Q_PROPERTY(QString rowAxis READ rowAxis NOTIFY productChanged)
    Q_PROPERTY(QString columnAxis READ columnAxis NOTIFY productChanged)
    Q_PROPERTY(QStringList rows READ rows NOTIFY productChanged)
    Q_PROPERTY(QStringList columns READ columns NOTIFY productChanged)
    // Per cell, row after row: {label, enabled, stock, quantity, limit, name}
    // (`name` is what a screen reader says).
    Q_PROPERTY(QVariantList cells READ cells NOTIFY cellsChanged)
    // The cell with the keyboard (-1 before one is entered).
    Q_PROPERTY(int current READ current NOTIFY currentChanged)
    // The units typed over every open cell, and the button's label.
    Q_PROPERTY(int totalUnits READ totalUnits NOTIFY cellsChanged)
    Q_PROPERTY(QString addLabel READ addLabel NOTIFY cellsChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // After an add with refusals: the heading and one {text, added} per line.
    Q_PROPERTY(QString reportTitle READ reportTitle NOTIFY reportChanged)
    Q_PROPERTY(QVariantList report READ report NOTIFY reportChanged)
public:
    explicit VariantGridModel(QObject *parent = nullptr);
    explicit VariantGridModel(AppScope *scope, QObject *parent = nullptr);

    QVariant productValue() const;
    void setProduct(const QVariant &product);
    void setProduct(const Product &product);

    bool offered() const { return !m_grid.cells.isEmpty(); }
    QString rowAxis() const { return m_grid.rowAxis; }
    QString columnAxis() const { return m_grid.columnAxis; }
    QStringList rows() const { return m_grid.rows; }
    QStringList columns() const { return m_grid.columns; }
    QVariantList cells() const;
    int current() const { return int(m_current); }
    int totalUnits() const;
    QString addLabel() const;
    bool busy() const { return m_busy; }
    QString reportTitle() const { return m_reportTitle; }
    QVariantList report() const { return m_report; }
    const grid::Grid &grid() const { return m_grid; }
    std::int64_t quantityAt(qsizetype index) const;

    // A click on a cell: it takes the keyboard; a closed cell is not entered.
    Q_INVOKABLE void select(int index);
    // An arrow key: the next open cell that way.
    Q_INVOKABLE void move(int dx, int dy);
    // A digit typed into the current cell; Backspace takes the last one off.
    Q_INVOKABLE void typeDigit(int digit);
    Q_INVOKABLE void erase();
    // The cell's − and + (and the keys - and +), within 0 … its limit.
    Q_INVOKABLE void change(int index, int delta);
    // "В корзину": every open cell with a quantity, one line after another.
    // `added(text)` follows when every line went in; otherwise the report
    // lists each line and the refused quantities stay typed.
    Q_INVOKABLE void addAll();
    QCoro::Task<> addAllTask();

signals:
    void productChanged();
    void cellsChanged();
    void currentChanged();
    void busyChanged();
    void reportChanged();
    void added(const QString &text);

private:
    void rebuild();
    void setQuantity(qsizetype index, std::int64_t quantity);
    void setCurrent(qsizetype index);

    QPointer<AppScope> m_scope;
    std::optional<Product> m_product;
    grid::Grid m_grid;
    QHash<std::int64_t, std::int64_t> m_quantities; // variant id → units typed
    qsizetype m_current = -1;
    bool m_fresh = true; // the next digit starts a new number
    bool m_busy = false;
    QString m_reportTitle;
    QVariantList m_report;
};

} // namespace shop

#pragma once
// The demo shop's own database, for a test that changes the shop behind the
// client's back as the shop's staff would (a stock, a price) and reads what
// the shop holds afterwards (a shopper's cart). Statements take their values
// bound, never spliced into the text.
#include <QList>
#include <QString>
#include <QVariantList>

namespace shop::test {

class ShopData {
public:
    explicit ShopData(const QString &file);
    ~ShopData();
    ShopData(const ShopData &) = delete;
    ShopData &operator=(const ShopData &) = delete;

    // The rows a query gives, each as its columns' values; none on a failure.
    QList<QVariantList> rows(const QString &sql, const QVariantList &values = {}) const;
    // Runs a change; the number of rows it changed, -1 when it failed.
    int change(const QString &sql, const QVariantList &values) const;
    // Runs a change; true when it changed exactly one row.
    bool changeOne(const QString &sql, const QVariantList &values) const { return change(sql, values) == 1; }

private:
    QString m_name;
};

} // namespace shop::test

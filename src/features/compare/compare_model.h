#pragma once
// The compare page's view-model: the products of the compare list, each
// loaded through the product loaders (a column per product, in the list's
// order), and the table's rows built from the loaded ones (compare_rules.h).
// A column still loading, or whose load failed, says so in its cells and
// takes no part in telling which rows differ.
#include "features/compare/compare_rules.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

class AppScope;
class LoaderBase;

class CompareModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
    Q_PROPERTY(QString categoryName READ categoryName NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    // Per product: {slug, productId, name, card, variant, loading, error}
    // (`card` and `variant` are undefined until the product is in).
    Q_PROPERTY(QVariantList columns READ columns NOTIFY changed)
    // Per row shown: {section, name, values, differs, opensSection}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool onlyDifferences READ onlyDifferences WRITE setOnlyDifferences NOTIFY changed)
public:
    explicit CompareModel(QObject *parent = nullptr);
    explicit CompareModel(AppScope *scope, QObject *parent = nullptr);

    bool isEmpty() const { return m_slugs.isEmpty(); }
    QString categoryName() const;
    QString subtitle() const;
    QVariantList columns() const;
    QVariantList rows() const;
    // The rows of the loaded products, all of them, before the switch.
    QList<compare::Row> allRows() const;
    bool onlyDifferences() const { return m_onlyDifferences; }
    void setOnlyDifferences(bool only);

    // A column's "×": the product leaves the list.
    Q_INVOKABLE void remove(const QString &slug);
    // A column's "Повторить".
    Q_INVOKABLE void retry(const QString &slug);

signals:
    void changed();

private:
    void follow();
    LoaderBase *loaderOf(const QString &slug) const;

    QPointer<AppScope> m_scope;
    QStringList m_slugs;
    QList<QPointer<LoaderBase>> m_loaders;
    bool m_onlyDifferences = false;
};

} // namespace shop

#pragma once
// The catalogue tab's view-model: the category tree's state (loading, error,
// empty, content) and the root categories. CatalogScreen.qml creates one
// (`CatalogModel {}`); while it lives the tree's loader counts as watched.
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

class AppScope;

class CatalogModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showsLoading READ showsLoading NOTIFY stateChanged)
    Q_PROPERTY(bool showsError READ showsError NOTIFY stateChanged)
    Q_PROPERTY(bool showsEmpty READ showsEmpty NOTIFY stateChanged)
    Q_PROPERTY(bool hasContent READ hasContent NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    // The root categories in the server's order (Category values).
    Q_PROPERTY(QVariantList roots READ roots NOTIFY stateChanged)
public:
    explicit CatalogModel(QObject *parent = nullptr);
    explicit CatalogModel(AppScope *scope, QObject *parent = nullptr);

    bool showsLoading() const;
    bool showsError() const;
    bool showsEmpty() const;
    bool hasContent() const;
    QString errorText() const;
    QVariantList roots() const;

    // The children's names of a category, joined for the line under its name.
    Q_INVOKABLE QString childrenLine(const QVariant &category) const;
    // "Повторить": the tree is asked for again.
    Q_INVOKABLE void retry();

signals:
    void stateChanged();

private:
    bool hasRoots() const;

    QPointer<AppScope> m_scope;
};

} // namespace shop

#pragma once
// The pickup sheet's view-model: the points offered by the checkout until a
// search has succeeded, the city and query fields, the city suggestions and
// the search itself, which runs only when asked (the button, Enter in either
// field, a picked suggestion), never while typing.
#include "models/checkout.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

class AppScope;

class PickupSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString city READ city WRITE setCity NOTIFY cityChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    // Known cities that start with the typed city, at most eight.
    Q_PROPERTY(QStringList citySuggestions READ citySuggestions NOTIFY cityChanged)
    Q_PROPERTY(bool searching READ searching NOTIFY searchingChanged)
    // The list shown: the last successful search's points, else the offered
    // ones; each a map with the card's texts and the point itself.
    Q_PROPERTY(QVariantList points READ pointsValue NOTIFY pointsChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY pointsChanged)
public:
    explicit PickupSheetModel(QObject *parent = nullptr);
    explicit PickupSheetModel(AppScope *scope, QObject *parent = nullptr);

    // What the sheet opens with.
    void start(QList<PickupPoint> offered, const QString &city, QList<PickupCity> cities);

    QString city() const { return m_city; }
    void setCity(const QString &city);
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    QStringList citySuggestions() const;
    bool searching() const { return m_searching; }
    // The points listed now.
    const QList<PickupPoint> &shown() const { return m_results ? *m_results : m_offered; }
    QVariantList pointsValue() const;
    bool isEmpty() const { return shown().isEmpty(); }

    // A picked suggestion: it becomes the city and a search starts.
    Q_INVOKABLE QCoro::QmlTask pickCity(const QString &name);
    // Searches by the trimmed city and query (either left out when blank).
    // Answers with the failure, if any; the list then stays as it was.
    Q_INVOKABLE QCoro::QmlTask search();
    QCoro::Task<> searchTask();

signals:
    void cityChanged();
    void queryChanged();
    void searchingChanged();
    void pointsChanged();

private:
    QPointer<AppScope> m_scope;
    QList<PickupPoint> m_offered;
    std::optional<QList<PickupPoint>> m_results;
    QList<PickupCity> m_cities;
    QString m_city;
    QString m_query;
    bool m_searching = false;
};

} // namespace shop

#pragma once
// `Formatting`, the QML singleton for amounts, plural forms and ratings.
#include "core/seen_time.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace shop {

// A rating with exactly one decimal and a decimal comma: 4.56 → "4,6", 5 → "5,0".
QString ratingText(double rating);

class Formatting : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit Formatting(QObject *parent = nullptr) : QObject(parent) {}
    static Formatting *create(QQmlEngine *, QJSEngine *) { return new Formatting; }

    // "1 234,50 ₽" with no-break spaces.
    Q_INVOKABLE QString money(double amount) const;
    // "1 234,50", without the currency.
    Q_INVOKABLE QString number(double amount) const;
    // "3 отзыва": the count and the Russian form that goes with it.
    Q_INVOKABLE QString plural(double count, const QString &one, const QString &few, const QString &many) const;
    Q_INVOKABLE QString rating(double value) const { return ratingText(value); }
    Q_INVOKABLE QString lastSeen(const QDateTime &seen) const { return lastSeenText(seen, QDateTime::currentDateTime()); }
};

} // namespace shop

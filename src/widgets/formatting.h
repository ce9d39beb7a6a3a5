#pragma once
// The formatting and layout helpers as QML singletons: `Fmt` for amounts,
// plural forms and ratings, `Metrics` for the width classes of a given width.
// Pages take theirs from the window they are in: `WindowMetrics`
// (window_metrics.h).
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace shop {

// A rating with exactly one decimal and a decimal comma: 4.56 → "4,6", 5 → "5,0".
QString ratingText(double rating);

class FormatObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Fmt)
    QML_SINGLETON
public:
    explicit FormatObject(QObject *parent = nullptr) : QObject(parent) {}
    static FormatObject *create(QQmlEngine *, QJSEngine *) { return new FormatObject; }

    // "1 234,50 ₽" with no-break spaces.
    Q_INVOKABLE QString money(double amount) const;
    // "1 234,50", without the currency.
    Q_INVOKABLE QString number(double amount) const;
    // "3 отзыва": the count and the Russian form that goes with it.
    Q_INVOKABLE QString plural(double count, const QString &one, const QString &few, const QString &many) const;
    Q_INVOKABLE QString rating(double value) const { return ratingText(value); }
};

class MetricsObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Metrics)
    QML_SINGLETON
    Q_PROPERTY(double tabletWidth READ tabletWidth CONSTANT)
    Q_PROPERTY(double wideWidth READ wideWidth CONSTANT)
    Q_PROPERTY(double contentWidth READ contentWidth CONSTANT)
public:
    explicit MetricsObject(QObject *parent = nullptr) : QObject(parent) {}
    static MetricsObject *create(QQmlEngine *, QJSEngine *) { return new MetricsObject; }

    double tabletWidth() const;
    double wideWidth() const;
    double contentWidth() const;
    Q_INVOKABLE bool isTablet(double width) const;
    Q_INVOKABLE bool isWide(double width) const;
    // The horizontal page margin for a window width.
    Q_INVOKABLE double inset(double width) const;
};

} // namespace shop

#pragma once
// `Metrics`, the QML singleton for the width classes and page margins of a
// given width. Pages take theirs from the window they are in: `WindowMetrics`
// (window_metrics.h).
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace shop {

class Metrics : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double tabletWidth READ tabletWidth CONSTANT)
    Q_PROPERTY(double wideWidth READ wideWidth CONSTANT)
    Q_PROPERTY(double contentWidth READ contentWidth CONSTANT)
public:
    explicit Metrics(QObject *parent = nullptr) : QObject(parent) {}
    static Metrics *create(QQmlEngine *, QJSEngine *) { return new Metrics; }

    double tabletWidth() const;
    double wideWidth() const;
    double contentWidth() const;
    Q_INVOKABLE bool isTablet(double width) const;
    Q_INVOKABLE bool isWide(double width) const;
    // The horizontal page margin for a window width.
    Q_INVOKABLE double inset(double width) const;
};

} // namespace shop

#pragma once
// `WindowMetrics`: the width classes and page margins of the window an item is
// shown in, as attached properties (`WindowMetrics.inset`, `.wide`, …). Pages
// lay out by the whole window's width, not by their own: beside the side rail
// of the wide shell a tab is narrower than the window.
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
class QQuickWindow;

namespace shop {

class WindowMetricsAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    // The window's width in logical pixels; 0 while the item is in no window.
    Q_PROPERTY(double width READ width NOTIFY changed)
    // At least 600 wide.
    Q_PROPERTY(bool tablet READ tablet NOTIFY changed)
    // At least 900 wide: the shell shows its side rail.
    Q_PROPERTY(bool wide READ wide NOTIFY changed)
    // The horizontal page margin.
    Q_PROPERTY(double inset READ inset NOTIFY changed)
    // The room under a tab page's content, clear of the floating bar.
    Q_PROPERTY(double navInset READ navInset NOTIFY changed)
public:
    // Follows the window of `owner` (an item), through every change of window.
    explicit WindowMetricsAttached(QObject *owner);

    double width() const { return m_width; }
    bool tablet() const;
    bool wide() const;
    double inset() const;
    double navInset() const;

signals:
    void changed();

private:
    void follow(QQuickWindow *window);
    void setWidth(double width);

    QMetaObject::Connection m_widthLink;
    double m_width = 0;
};

class WindowMetrics : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("WindowMetrics only gives attached properties")
    QML_ATTACHED(shop::WindowMetricsAttached)
public:
    using QObject::QObject;
    static WindowMetricsAttached *qmlAttachedProperties(QObject *object)
    {
        return new WindowMetricsAttached(object);
    }
};

} // namespace shop

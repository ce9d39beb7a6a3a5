#pragma once
// Toasts: short message cards that rise at the bottom of a `ToastHost` after an
// action and go away by themselves. At most one per host; a new one replaces
// the current one at once.
#include <QColor>
#include <algorithm>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

namespace shop {

namespace ToastTone {
Q_NAMESPACE
QML_ELEMENT
enum Tone { Success, Error, Info };
Q_ENUM_NS(Tone)
} // namespace ToastTone

// The icon name and accent colour of a tone.
QString toastIcon(ToastTone::Tone tone);
QColor toastAccent(ToastTone::Tone tone);
// How long a toast stays: 3 s, or 4 s when it offers an action.
int toastAutoHideMs(bool hasAction);

class ToastMessage {
    Q_GADGET
    QML_VALUE_TYPE(toastMessage)
    Q_PROPERTY(int id MEMBER id CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(int tone READ toneValue CONSTANT)
    Q_PROPERTY(QString actionLabel MEMBER actionLabel CONSTANT)
    Q_PROPERTY(bool hasAction READ hasAction CONSTANT)
    Q_PROPERTY(QColor accentColor READ accentColor CONSTANT)
    Q_PROPERTY(QString icon READ icon CONSTANT)
public:
    int id = 0;
    QString text;
    ToastTone::Tone tone = ToastTone::Success;
    QString actionLabel;
    QJSValue onAction;

    int toneValue() const { return tone; }
    bool hasAction() const { return onAction.isCallable(); }
    QColor accentColor() const { return toastAccent(tone); }
    QString icon() const { return toastIcon(tone); }
};

// The state half of a toast host: the current message and its auto-hide
// timer. ToastHost.qml draws it.
class ToastHostBase : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(shop::ToastMessage current READ current NOTIFY currentChanged)
    Q_PROPERTY(bool showing READ showing NOTIFY currentChanged)
    // Height of whatever covers the bottom edge of the content (the floating
    // navigation bar); the toast sits above it.
    Q_PROPERTY(qreal bottomInset READ bottomInset WRITE setBottomInset NOTIFY bottomInsetChanged)
    // Height the page in front keeps at its bottom edge for a bar or a
    // floating summary of its own; the toast sits above that too.
    Q_PROPERTY(qreal pageInset READ pageInset WRITE setPageInset NOTIFY pageInsetChanged)
    // What the toast keeps clear of at the bottom: the larger of the two.
    Q_PROPERTY(qreal clearance READ clearance NOTIFY clearanceChanged)
    // Multiplies the auto-hide delays; tests shorten them with it.
    Q_PROPERTY(qreal timeScale READ timeScale WRITE setTimeScale NOTIFY timeScaleChanged)
    // The interval of the pending auto-hide, 0 when none is pending.
    Q_PROPERTY(int pendingHideMs READ pendingHideMs NOTIFY currentChanged)
    // Whether this host showed the most recent toast of the program (Esc closes it).
    Q_PROPERTY(bool newest READ newest NOTIFY newestChanged)
public:
    explicit ToastHostBase(QQuickItem *parent = nullptr);
    ~ToastHostBase() override;

    ToastMessage current() const { return m_current; }
    bool showing() const { return m_current.id != 0; }
    qreal bottomInset() const { return m_bottomInset; }
    void setBottomInset(qreal inset);
    qreal pageInset() const { return m_pageInset; }
    void setPageInset(qreal inset);
    qreal clearance() const { return std::max(m_bottomInset, m_pageInset); }
    qreal timeScale() const { return m_timeScale; }
    void setTimeScale(qreal scale);
    int pendingHideMs() const { return m_timer.isActive() ? m_timer.interval() : 0; }
    bool newest() const;

    // Replaces the current toast and restarts the auto-hide.
    void show(const ToastMessage &message);
    // Cancels the auto-hide and clears the current toast, if any.
    Q_INVOKABLE void hide();
    // The toast's action button: hide first, then run the action.
    Q_INVOKABLE void triggerAction();

    // The nearest host above an item, through popups to the item that declares
    // them; null when there is none.
    static ToastHostBase *maybeOf(QQuickItem *context);

signals:
    void currentChanged();
    void bottomInsetChanged();
    void pageInsetChanged();
    void clearanceChanged();
    void timeScaleChanged();
    void newestChanged();

private:
    ToastMessage m_current;
    QTimer m_timer;
    qreal m_bottomInset = 0;
    qreal m_pageInset = 0;
    qreal m_timeScale = 1;
};

// Shows `text` in the nearest host above `context`, or, with no host, as a
// plain snack bar over the window. Every call takes the next message id, host
// or not, and returns it.
int showToast(QQuickItem *context, const QString &text, ToastTone::Tone tone,
              const QString &actionLabel = {}, const QJSValue &onAction = {});

// `Toast.show(this, "Сохранено", ToastTone.Success)` from QML.
class Toast : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit Toast(QObject *parent = nullptr) : QObject(parent) {}
    static Toast *create(QQmlEngine *, QJSEngine *) { return new Toast; }

    // The id the next message will take (one counter for the whole run).
    Q_INVOKABLE int nextId() const;
    Q_INVOKABLE int show(QQuickItem *context, const QString &text, int tone = ToastTone::Success,
                         const QString &actionLabel = {}, const QJSValue &onAction = {});
    Q_INVOKABLE shop::ToastHostBase *hostOf(QQuickItem *context) const { return ToastHostBase::maybeOf(context); }
};

} // namespace shop

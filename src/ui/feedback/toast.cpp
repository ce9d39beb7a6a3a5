/*
 * Shows short notices: a request climbs from the asking item to the nearest host above it, which
 * displays the message, or falls back to a snack bar in the window when there is none. A host
 * holds one current message, so a new one replaces it at once, and a single-shot timer clears it.
 * Two globals are shared by the hosts: the id counter and a pointer to the host that showed a
 * message last.
 */
#include "toast.h"
#include "core/palette.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>

namespace shop {

namespace {

int g_nextId = 1;
QPointer<ToastHostBase> g_newest;

int takeId()
{
    return g_nextId++;
}

// The pointer moves before either signal goes out, so handlers on both hosts already read the new
// answer from newest().
void setNewest(ToastHostBase *host)
{
    if (g_newest == host)
        return;
    QPointer<ToastHostBase> previous = g_newest;
    g_newest = host;
    if (previous)
        emit previous->newestChanged();
    if (host)
        emit host->newestChanged();
}

// With no host above the caller, the message is shown as a plain snack bar
// over the window's content; a newer one replaces it.
void showSnackBar(QQuickItem *context, const QString &text)
{
    QQuickWindow *window = context ? context->window() : nullptr;
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!window || !engine)
        return;
    static const char *slot = "_shopSnackBar";
    QQuickItem *root = window->contentItem();
    if (auto *previous = qvariant_cast<QQuickItem *>(root->property(slot)))
        previous->deleteLater();
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qt/qml/Shop/Ui/SnackBar.qml")));
    // Creation is split in two so that the text is set before completeCreate() runs the bar's
    // completion handlers.
    QObject *object = component.beginCreate(engine->rootContext());
    auto *bar = qobject_cast<QQuickItem *>(object);
    if (!bar) {
        delete object;
        return;
    }
    // The visual parent puts the bar on screen; the QObject parent makes the window's content own
    // it.
    bar->setParentItem(root);
    bar->setParent(root);
    bar->setProperty("text", text);
    component.completeCreate();
    root->setProperty(slot, QVariant::fromValue(bar));
}

} // namespace

QString toastIcon(ToastTone::Tone tone)
{
    switch (tone) {
    case ToastTone::Error:
        return QStringLiteral("warning");
    case ToastTone::Info:
        return QStringLiteral("info");
    case ToastTone::Success:
        break;
    }
    return QStringLiteral("check-circle");
}

QColor toastAccent(ToastTone::Tone tone)
{
    switch (tone) {
    case ToastTone::Error:
        return QColor::fromRgba(0xFFF87171);
    case ToastTone::Info:
        return QColor(Qt::white);
    case ToastTone::Success:
        break;
    }
    return QColor::fromRgba(Palette::primary);
}

int toastAutoHideMs(bool hasAction)
{
    return hasAction ? 4000 : 3000;
}

ToastHostBase::ToastHostBase(QQuickItem *parent) : QQuickItem(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ToastHostBase::hide);
}

// After the newest host is gone, no host counts as newest until one shows a message again.
ToastHostBase::~ToastHostBase()
{
    m_timer.stop();
    if (g_newest == this)
        g_newest = nullptr;
}

void ToastHostBase::setBottomInset(qreal inset)
{
    if (qFuzzyCompare(inset, m_bottomInset))
        return;
    // Read before the inset changes, so that clearanceChanged goes out only if the resulting
    // clearance really moved.
    const qreal before = clearance();
    m_bottomInset = inset;
    emit bottomInsetChanged();
    if (!qFuzzyCompare(before, clearance()))
        emit clearanceChanged();
}

void ToastHostBase::setPageInset(qreal inset)
{
    inset = std::max<qreal>(0, inset);
    if (qFuzzyCompare(inset, m_pageInset))
        return;
    const qreal before = clearance();
    m_pageInset = inset;
    emit pageInsetChanged();
    if (!qFuzzyCompare(before, clearance()))
        emit clearanceChanged();
}

// Zero and negative scales are ignored. A countdown already running keeps its length; the scale
// counts from the next show().
void ToastHostBase::setTimeScale(qreal scale)
{
    if (qFuzzyCompare(scale, m_timeScale) || scale <= 0)
        return;
    m_timeScale = scale;
    emit timeScaleChanged();
}

bool ToastHostBase::newest() const
{
    return g_newest == this;
}

void ToastHostBase::show(const ToastMessage &message)
{
    m_timer.stop();
    m_current = message;
    // At scale 0.5 a message without an action stays 1500 ms; at 0.0001 the product truncates to 0
    // and is raised to 1 ms.
    m_timer.setInterval(std::max(1, int(toastAutoHideMs(message.hasAction()) * m_timeScale)));
    m_timer.start();
    setNewest(this);
    emit currentChanged();
}

void ToastHostBase::hide()
{
    m_timer.stop();
    if (!showing())
        return;
    m_current = ToastMessage{};
    emit currentChanged();
}

void ToastHostBase::triggerAction()
{
    // Copied first because hide() resets the message. Hiding before the call lets the action show
    // a new message without it being cleared here.
    QJSValue action = m_current.onAction;
    hide();
    if (action.isCallable())
        action.call();
}

// The search starts at the item itself and prefers the visual parent to the QObject owner; a null
// context gives null.
ToastHostBase *ToastHostBase::maybeOf(QQuickItem *context)
{
    QObject *node = context;
    while (node) {
        if (auto *host = qobject_cast<ToastHostBase *>(node))
            return host;
        auto *item = qobject_cast<QQuickItem *>(node);
        QObject *owner = node->parent();
        // Content of a popup hangs under the window's overlay; continue from
        // the item that declared the popup instead.
        if (owner && owner->inherits("QQuickPopup"))
            node = owner->parent();
        else if (item && item->parentItem())
            node = item->parentItem();
        else
            node = owner;
    }
    return nullptr;
}

int showToast(QQuickItem *context, const QString &text, ToastTone::Tone tone, const QString &actionLabel,
              const QJSValue &onAction)
{
    ToastMessage message;
    message.id = takeId();
    message.text = text;
    message.tone = tone;
    message.actionLabel = actionLabel;
    message.onAction = onAction;
    // The id is taken either way, but the snack bar receives the text alone, without tone or
    // action.
    if (ToastHostBase *host = ToastHostBase::maybeOf(context))
        host->show(message);
    else
        showSnackBar(context, text);
    return message.id;
}

// Peeks at the id the next message will get, without using it up.
int Toast::nextId() const
{
    return g_nextId;
}

int Toast::show(QQuickItem *context, const QString &text, int tone, const QString &actionLabel,
                const QJSValue &onAction)
{
    // A number outside the range Success to Info is treated as Success.
    const auto value = tone >= ToastTone::Success && tone <= ToastTone::Info ? ToastTone::Tone(tone)
                                                                             : ToastTone::Success;
    return showToast(context, text, value, actionLabel, onAction);
}

} // namespace shop

/*
 * Connects a chat screen to the application's shared chat notifier. Its state changes run through
 * follow(), which syncs the list model before stateChanged is emitted, so bindings read messages
 * and flags that agree. Going the other way, the draft is sent through the notifier, and
 * setViewing() tells it whether the screen is shown and its window active. Without an AppScope the
 * model reports loading and sends nothing.
 */
#include "features/chat/chat_model.h"

#include "features/chat/chat_rules.h"
#include "providers/app_scope.h"

namespace shop {

ChatModel::ChatModel(QObject *parent) : ChatModel(AppScope::current(), parent) {}

ChatModel::ChatModel(AppScope *scope, QObject *parent) : QObject(parent), m_scope(scope)
{
    if (!scope)
        return;
    ChatNotifier *chat = scope->chat();
    connect(chat, &LoaderBase::stateChanged, this, [this] {
        follow();
        emit stateChanged();
    });
    connect(scope->session(), &NotifierBase::stateChanged, this, &ChatModel::sessionChanged);
    // Messages the notifier already holds are copied without a scroll request, unlike in follow().
    m_messages.sync(chat->state().valueOrPrevious().value_or(QList<ChatMessage>()));
    // The first use loads the conversation and starts the polling.
    chat->ensureStarted();
}

void ChatModel::follow()
{
    // The count is read before the sync replaces it: going from 3 messages to 5 asks for a scroll,
    // from 5 to 2 does not.
    const int before = m_messages.count();
    m_messages.sync(m_scope->chat()->state().valueOrPrevious().value_or(QList<ChatMessage>()));
    if (m_messages.count() > before)
        emit toBottomRequested();
}

bool ChatModel::signedIn() const { return m_scope && m_scope->session()->signedIn(); }
// Loading wins over error, and error over empty or content, so one of these four flags is true at
// a time.
bool ChatModel::showsLoading() const { return !m_scope || m_scope->chat()->showsLoading(); }
bool ChatModel::showsError() const { return m_scope && !showsLoading() && m_scope->chat()->showsError(); }
bool ChatModel::showsEmpty() const { return m_scope && !showsLoading() && !showsError() && m_messages.count() == 0; }
bool ChatModel::hasContent() const { return m_scope && !showsLoading() && !showsError() && m_messages.count() > 0; }
QString ChatModel::errorText() const { return m_scope ? m_scope->chat()->errorText() : QString(); }
QString ChatModel::title() const { return m_scope ? m_scope->chat()->title() : QStringLiteral("Магазин"); }
QString ChatModel::hint() const { return m_scope ? m_scope->chat()->hint() : QString(); }

void ChatModel::setShown(bool shown) { setViewing(shown, m_inActiveWindow); }

void ChatModel::setInActiveWindow(bool active) { setViewing(m_shown, active); }

void ChatModel::setViewing(bool shown, bool active)
{
    if (shown == m_shown && active == m_inActiveWindow)
        return;
    m_shown = shown;
    m_inActiveWindow = active;
    if (m_scope)
        m_scope->chat()->setViewer(this, m_shown, m_inActiveWindow);
    emit shownChanged();
}

bool ChatModel::canSend() const { return !m_sending && chat::sendable(m_draft).has_value(); }

void ChatModel::setDraft(const QString &draft)
{
    if (draft == m_draft)
        return;
    m_draft = draft;
    emit draftChanged();
    // m_couldSend is the value last announced, so typing on in a sendable draft emits nothing
    // more.
    if (canSend() != m_couldSend) {
        m_couldSend = canSend();
        emit canSendChanged();
    }
}

void ChatModel::setSending(bool sending)
{
    if (sending == m_sending)
        return;
    m_sending = sending;
    emit sendingChanged();
    if (canSend() != m_couldSend) {
        m_couldSend = canSend();
        emit canSendChanged();
    }
}

QCoro::Task<ActionResult> ChatModel::sendDraft()
{
    ActionResult ignored;
    ignored.ok = false;
    const std::optional<QString> text = chat::sendable(m_draft);
    if (!text || m_sending || !m_scope)
        co_return ignored;
    // The model may be destroyed during the await, so members are touched afterwards only once
    // this pointer is checked.
    QPointer<ChatModel> self(this);
    setSending(true);
    ActionResult result = co_await resultOf(m_scope->chat()->send(*text));
    // The screen is gone: nothing of it is left to change.
    if (!self)
        co_return result;
    if (result.ok) {
        // What the shopper typed while the message was on its way stays.
        if (m_draft.trimmed() == *text)
            setDraft(QString());
        emit toBottomRequested();
    }
    // Cleared after the draft: in the reverse order canSend would briefly turn true for the text
    // just sent.
    setSending(false);
    co_return result;
}

QCoro::QmlTask ChatModel::send() { return sendDraft(); }

void ChatModel::retry()
{
    if (m_scope)
        m_scope->chat()->invalidate();
}

} // namespace shop

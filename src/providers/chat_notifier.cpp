#include "providers/chat_notifier.h"

#include "core/api_exception.h"
#include "data/auth_repository.h"
#include "providers/action_result.h"
#include "providers/detached.h"
#include "providers/session_notifier.h"

namespace shop {

namespace {

const QString defaultTitle = QStringLiteral("Магазин");

// Overlapping polls and sends can bring a message twice; the first copy
// stays. Gives the messages that were new.
QList<ChatMessage> appendNew(QList<ChatMessage> &to, const QList<ChatMessage> &from)
{
    QList<ChatMessage> added;
    for (const ChatMessage &message : from) {
        const bool known =
            std::any_of(to.cbegin(), to.cend(), [&](const ChatMessage &m) { return m.id == message.id; });
        if (!known) {
            to.append(message);
            added.append(message);
        }
    }
    return added;
}

} // namespace

ChatNotifier::ChatNotifier(SessionNotifier *session, AuthRepository &auth, int pollIntervalMs, QObject *parent)
    : LoaderBase(parent), m_session(session), m_auth(auth), m_shownIntervalMs(pollIntervalMs),
      m_idleIntervalMs(pollIntervalMs), m_title(defaultTitle)
{
    m_timer.setInterval(pollIntervalMs);
    // Ticks do not wait for each other: each poll runs on its own.
    connect(&m_timer, &QTimer::timeout, this, [this] { runDetached(poll()); });
    // Once used, the chat lives (and polls) for the rest of the run, watched
    // or not: another shopper gets a fresh conversation at once.
    connect(session, &SessionNotifier::identityChanged, this, [this] {
        if (started())
            restartForNewInputs();
    });
}

void ChatNotifier::setIdlePollInterval(int ms)
{
    m_idleIntervalMs = ms;
    applyPace();
}

void ChatNotifier::applyPace()
{
    const int interval = m_viewers.isEmpty() ? m_idleIntervalMs : m_shownIntervalMs;
    if (m_timer.interval() != interval)
        m_timer.setInterval(interval); // a running timer starts its new period now
}

void ChatNotifier::setViewer(QObject *viewer, bool onScreen, bool inActiveWindow)
{
    const bool wasOnScreen = !m_viewers.isEmpty();
    const bool wasShown = shown();
    const bool known = m_viewers.contains(viewer) || m_attended.contains(viewer);
    if (onScreen)
        m_viewers.insert(viewer);
    else
        m_viewers.remove(viewer);
    if (onScreen && inActiveWindow)
        m_attended.insert(viewer);
    else
        m_attended.remove(viewer);
    const bool tracked = m_viewers.contains(viewer);
    if (tracked && !known)
        connect(viewer, &QObject::destroyed, this, [this, viewer] { setViewer(viewer, false, false); });
    else if (!tracked && known)
        disconnect(viewer, nullptr, this, nullptr);
    applyPace();
    if (wasShown != shown())
        emit shownChanged();
    // Back on screen after an idle stretch: what came meanwhile shows now
    // rather than at the next tick.
    if (!wasOnScreen && !m_viewers.isEmpty() && m_timer.isActive())
        runDetached(poll());
}

int ChatNotifier::messageCount() const
{
    const auto &messages = m_state.valueOrPrevious();
    return messages ? int(messages->size()) : 0;
}

QVariantList ChatNotifier::messagesValue() const
{
    // The start is deferred because a run emits stateChanged, which must not happen while a
    // binding is still reading this property.
    scheduleStart();
    const auto &messages = m_state.valueOrPrevious();
    return messages ? variantList(*messages) : QVariantList();
}

void ChatNotifier::scheduleStart() const
{
    if (started() || m_startScheduled)
        return;
    // Set before the timer fires, so several reads in the same turn queue a single start.
    m_startScheduled = true;
    auto *self = const_cast<ChatNotifier *>(this);
    QTimer::singleShot(0, self, [self] { self->ensureStarted(); });
}

QList<ChatMessage> ChatNotifier::currentMessages() const { return m_state.valueOrPrevious().value_or(QList<ChatMessage>()); }

void ChatNotifier::setMessages(QList<ChatMessage> messages)
{
    m_state = AsyncValue<QList<ChatMessage>>::data(std::move(messages));
    emit stateChanged();
}

void ChatNotifier::stopPolling()
{
    if (!m_timer.isActive())
        return;
    m_timer.stop();
    emit pollingChanged();
}

void ChatNotifier::forgetValue()
{
    // Another shopper: nothing of the previous conversation stays.
    m_state = AsyncValue<QList<ChatMessage>>::loading();
    // Back to 0 because ids of the old conversation must not limit what is fetched for the new
    // one.
    m_lastId = 0;
    m_title = defaultTitle;
    m_hint.clear();
    emit stateChanged();
}

void ChatNotifier::run(quint64 generation, bool refreshing, bool silent)
{
    // Whatever the previous build started ends here.
    stopPolling();
    // Has to come before the loading state below, which carries the previous messages along and
    // would otherwise show them to the next shopper.
    if (takeDropValue())
        forgetValue();
    if (!silent) {
        m_state = AsyncValue<QList<ChatMessage>>::loading(m_state.valueOrPrevious(), refreshing);
        emit stateChanged();
    }
    runDetached(build(generation));
}

QCoro::Task<> ChatNotifier::build(quint64 generation)
{
    QPointer<ChatNotifier> self(this);
    // A guest gets an empty conversation rather than an error, and the timer stays stopped.
    if (!m_session || !m_session->signedIn()) {
        setMessages({});
        finished(generation, false);
        co_return;
    }
    std::optional<ChatResult> answer;
    QString failure;
    try {
        answer = co_await m_auth.chat(0);
    } catch (const std::exception &e) {
        failure = shop::errorText(e);
    }
    // `self` is tested first because generation() reads a member. A superseded build leaves
    // without calling finished, since the newer run reports its own end.
    if (!self || generation != this->generation())
        co_return;
    if (!answer) {
        // The earlier messages stay available beside the error; polling stays off until another
        // run succeeds.
        m_state = AsyncValue<QList<ChatMessage>>::error(failure, m_state.valueOrPrevious());
        emit stateChanged();
        finished(generation, true);
        co_return;
    }
    m_lastId = answer->lastId;
    m_title = answer->title;
    m_hint = answer->hint;
    m_timer.start();
    emit pollingChanged();
    setMessages(answer->messages);
    finished(generation, false);
}

QCoro::Task<> ChatNotifier::poll()
{
    if (!m_session || !m_session->signedIn())
        co_return;
    QPointer<ChatNotifier> self(this);
    const quint64 build = generation();
    std::optional<ChatResult> answer;
    try {
        answer = co_await m_auth.chat(m_lastId);
    } catch (const std::exception &) {
        co_return; // the next tick tries again
    }
    if (!self || answer->messages.isEmpty() || build != generation())
        co_return;
    m_lastId = answer->lastId;
    QList<ChatMessage> messages = currentMessages();
    const QList<ChatMessage> added = appendNew(messages, answer->messages);
    setMessages(std::move(messages));
    if (!added.isEmpty())
        emit arrived(added);
    if (!self)
        co_return;
    // The unread counters of the profile follow.
    if (m_session)
        runDetached(m_session->refresh());
}

QCoro::Task<> ChatNotifier::send(QString text)
{
    QPointer<ChatNotifier> self(this);
    const quint64 build = generation();
    const std::int64_t knownBefore = m_lastId;
    std::optional<ChatMessage> message;
    try {
        message = co_await m_auth.sendChat(text);
    } catch (const ApiException &e) {
        if (!e.outcomeUnknown())
            throw;
    }
    QList<ChatMessage> arrivedNow;
    if (message) {
        arrivedNow.append(std::move(*message));
    } else {
        // The answer was lost after the message went out: what the shop
        // holds since then tells whether it was stored. It is never sent
        // again from here; the composer keeps the text for the shopper.
        std::optional<ChatResult> since;
        try {
            since = co_await m_auth.chat(knownBefore);
        } catch (const std::exception &) {
        }
        if (!since)
            throw ApiException::unknownOutcome(QStringLiteral(
                "Связь прервалась — не знаем, дошло ли сообщение. Проверьте переписку, прежде чем отправлять его снова."));
        const QString sent = text.trimmed();
        const bool stored = std::any_of(since->messages.cbegin(), since->messages.cend(),
                                        [&](const ChatMessage &m) { return m.mine && m.body.trimmed() == sent; });
        if (!stored)
            throw ApiException(QStringLiteral("Сообщение не отправлено: связь прервалась. Нажмите «Отправить» ещё раз."));
        arrivedNow = since->messages;
    }
    if (!self || build != generation())
        co_return;
    for (const ChatMessage &m : arrivedNow)
        m_lastId = std::max(m_lastId, m.id);
    QList<ChatMessage> messages = currentMessages();
    const QList<ChatMessage> added = appendNew(messages, arrivedNow);
    setMessages(std::move(messages));
    // A read-back may bring the shop's answers too; the cursor has passed
    // them, so no poll will announce them.
    QList<ChatMessage> answers;
    std::copy_if(added.cbegin(), added.cend(), std::back_inserter(answers), [](const ChatMessage &m) { return !m.mine; });
    if (self && !answers.isEmpty())
        emit arrived(answers);
}

QCoro::QmlTask ChatNotifier::send(const QVariant &text) { return qmlAction(send(text.toString())); }

} // namespace shop

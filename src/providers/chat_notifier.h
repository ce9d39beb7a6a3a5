#pragma once
// The signed-in shopper's conversation with the shop: loaded on first use,
// polled for newer messages while someone is signed in, and extended by the
// shopper's own messages. It is an asynchronous value like any loader (same
// loading / error / retry behaviour), rebuilt whenever another shopper signs in or out.
#include "core/state/async_value.h"
#include "core/state/loader.h"
#include "models/account.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

class AuthRepository;
class SessionNotifier;

class ChatNotifier : public LoaderBase {
    Q_OBJECT
    QML_NAMED_ELEMENT(ChatNotifier)
    QML_UNCREATABLE("The chat belongs to the application scope.")
    Q_PROPERTY(QVariantList messages READ messagesValue NOTIFY stateChanged)
    Q_PROPERTY(int messageCount READ messageCount NOTIFY stateChanged)
    Q_PROPERTY(QString title READ title NOTIFY stateChanged)
    Q_PROPERTY(QString hint READ hint NOTIFY stateChanged)
    Q_PROPERTY(bool polling READ polling NOTIFY pollingChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
public:
    static constexpr int defaultPollIntervalMs = 8000;
    // The pace while no chat screen is on screen: the shop's answers are
    // still noticed (and announced on the desktop) at a modest cost.
    static constexpr int defaultIdlePollIntervalMs = 60000;

    ChatNotifier(SessionNotifier *session, AuthRepository &auth, int pollIntervalMs = defaultPollIntervalMs,
                 QObject *parent = nullptr);
    // Without a call the idle pace is the shown one.
    void setIdlePollInterval(int ms);

    const AsyncValue<QList<ChatMessage>> &state() const { return m_state; }
    // The newest message id known here, sent as "after" when polling.
    std::int64_t lastId() const { return m_lastId; }
    QString title() const { return m_title; }
    QString hint() const { return m_hint; }
    bool polling() const { return m_timer.isActive(); }
    int messageCount() const;
    // Whether a chat screen is on screen in the active window: the shopper
    // reads the answers there, so the desktop is not told about them.
    bool shown() const { return !m_attended.isEmpty(); }
    // A chat screen that is (or stops being) on screen, and whether its
    // window is the active one. While one is on screen the chat polls at
    // the shown pace, else at the idle one. A destroyed viewer counts as gone.
    void setViewer(QObject *viewer, bool onScreen, bool inActiveWindow);
    QVariantList messagesValue() const;

    // Fetches the messages newer than lastId and appends them; a failure
    // changes nothing (the next tick tries again).
    QCoro::Task<> poll();
    // Sends one message and appends the server's copy; a failure reaches the
    // caller and changes nothing. A message whose answer was lost is looked
    // for in the conversation: found, it is sent (with what came since);
    // not found, the failure says to send it again; never resent here.
    QCoro::Task<> send(QString text);
    // QML entry point: answers its caller with an ActionResult (see
    // action_result.h).
    Q_INVOKABLE QCoro::QmlTask send(const QVariant &text);

    bool isLoading() const override { return m_state.isLoading(); }
    bool showsLoading() const override { return m_state.showsLoading(); }
    bool showsError() const { return m_state.hasError(); }
    bool hasError() const override { return m_state.hasError(); }
    bool hasValue() const override { return m_state.hasValue(); }
    QString errorText() const override { return m_state.errorText(); }
    QVariant valueVariant() const override { return messagesValue(); }

signals:
    void pollingChanged();
    void shownChanged();
    // Messages a poll brought that were not known yet, in the server's
    // order: the shop's answers, or the shopper's own sent elsewhere. Not
    // the first load and not what send() appends.
    void arrived(const QList<shop::ChatMessage> &messages);

protected:
    void run(quint64 generation, bool refreshing, bool silent) override;
    void forgetValue() override;

private:
    QCoro::Task<> build(quint64 generation);
    void setMessages(QList<ChatMessage> messages);
    QList<ChatMessage> currentMessages() const;
    void stopPolling();
    void applyPace();
    // Reading the messages from QML starts the first load on the next turn.
    void scheduleStart() const;

    QPointer<SessionNotifier> m_session;
    AuthRepository &m_auth;
    AsyncValue<QList<ChatMessage>> m_state = AsyncValue<QList<ChatMessage>>::loading();
    QTimer m_timer;
    int m_shownIntervalMs;
    int m_idleIntervalMs;
    QSet<QObject *> m_viewers;  // on screen
    QSet<QObject *> m_attended; // on screen in the active window
    std::int64_t m_lastId = 0;
    QString m_title;
    QString m_hint;
    mutable bool m_startScheduled = false;
};

} // namespace shop

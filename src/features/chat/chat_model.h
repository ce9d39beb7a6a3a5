#pragma once
// The chat screen's view-model: the conversation as a list model, the title
// and hint the shop gives, the composer's text and its send. ChatScreen.qml
// creates one (`ChatModel {}`); it watches the application's chat, which
// loads on first use and then polls for the rest of the run while someone is
// signed in, whether a chat screen is open or not.
#include "features/chat/chat_messages_model.h"
#include "providers/action_result.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

class AppScope;

class ChatModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY sessionChanged)
    Q_PROPERTY(bool showsLoading READ showsLoading NOTIFY stateChanged)
    Q_PROPERTY(bool showsError READ showsError NOTIFY stateChanged)
    Q_PROPERTY(bool showsEmpty READ showsEmpty NOTIFY stateChanged)
    Q_PROPERTY(bool hasContent READ hasContent NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(QString title READ title NOTIFY stateChanged)
    Q_PROPERTY(QString hint READ hint NOTIFY stateChanged)
    Q_PROPERTY(shop::ChatMessagesModel *messages READ messages CONSTANT)
    // The composer's text; kept here so that a failed send keeps it.
    Q_PROPERTY(QString draft READ draft WRITE setDraft NOTIFY draftChanged)
    Q_PROPERTY(bool sending READ sending NOTIFY sendingChanged)
    // The draft is long enough and nothing is on its way.
    Q_PROPERTY(bool canSend READ canSend NOTIFY canSendChanged)
    // The screen is on screen (the chat polls at its shown pace), and its
    // window is the active one (the shop's answers are not announced on the
    // desktop).
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    Q_PROPERTY(bool inActiveWindow READ inActiveWindow WRITE setInActiveWindow NOTIFY shownChanged)
public:
    explicit ChatModel(QObject *parent = nullptr);
    explicit ChatModel(AppScope *scope, QObject *parent = nullptr);

    bool signedIn() const;
    bool showsLoading() const;
    bool showsError() const;
    bool showsEmpty() const;
    bool hasContent() const;
    QString errorText() const;
    QString title() const;
    QString hint() const;
    ChatMessagesModel *messages() { return &m_messages; }
    QString draft() const { return m_draft; }
    void setDraft(const QString &draft);
    bool sending() const { return m_sending; }
    bool canSend() const;
    bool shown() const { return m_shown; }
    void setShown(bool shown);
    bool inActiveWindow() const { return m_inActiveWindow; }
    void setInActiveWindow(bool active);

    // Sends the draft: nothing happens for a text shorter than two characters
    // or while a send is on its way (the answer is then not ok, without a
    // message). On success the sent text leaves the composer and the list
    // scrolls to the bottom; a refusal keeps the text and answers with the
    // message for an error toast.
    QCoro::Task<ActionResult> sendDraft();
    Q_INVOKABLE QCoro::QmlTask send();
    // "Повторить" after a failed load.
    Q_INVOKABLE void retry();

signals:
    void sessionChanged();
    void stateChanged();
    void draftChanged();
    void sendingChanged();
    void canSendChanged();
    void shownChanged();
    // The list should scroll to its newest message (after the next frame):
    // on the first load, when a poll or a send brought messages.
    void toBottomRequested();

private:
    void follow();
    void setSending(bool sending);
    void setViewing(bool shown, bool active);

    QPointer<AppScope> m_scope;
    ChatMessagesModel m_messages;
    QString m_draft;
    bool m_sending = false;
    bool m_couldSend = false;
    bool m_shown = false;
    bool m_inActiveWindow = false;
};

} // namespace shop

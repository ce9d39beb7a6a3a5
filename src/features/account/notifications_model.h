#pragma once
// The notifications screen's view-model: the list with its read marks, the
// one "seen" call of a visit, and where a pressed card leads.
// NotificationsScreen.qml creates one (`NotificationsModel {}`). Opening the
// screen tells the server, once, that the shopper has seen the notifications
// and reloads the profile, so the unread badges of the bell and the profile
// drop; the list on screen keeps the marks it arrived with, so the shopper
// still sees what was new, and the next visit fetches it again.
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

class AppScope;

class NotificationsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY sessionChanged)
    Q_PROPERTY(bool showsLoading READ showsLoading NOTIFY stateChanged)
    Q_PROPERTY(bool showsError READ showsError NOTIFY stateChanged)
    Q_PROPERTY(bool showsEmpty READ showsEmpty NOTIFY stateChanged)
    Q_PROPERTY(bool hasContent READ hasContent NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    // One card per notification (notificationRow in account_rules.h).
    Q_PROPERTY(QVariantList items READ items NOTIFY stateChanged)
    // The "seen" call of this visit has been sent.
    Q_PROPERTY(bool seenSent READ seenSent NOTIFY seenSentChanged)
public:
    explicit NotificationsModel(QObject *parent = nullptr);
    explicit NotificationsModel(AppScope *scope, QObject *parent = nullptr);
    ~NotificationsModel() override;

    bool signedIn() const;
    bool showsLoading() const;
    bool showsError() const;
    bool showsEmpty() const;
    bool hasContent() const;
    QString errorText() const;
    bool busy() const;
    QVariantList items() const;
    bool seenSent() const { return m_seenSent; }

    // Pull, F5 and "Повторить": what is shown stays until the answer is in.
    Q_INVOKABLE void refresh();

signals:
    void sessionChanged();
    void stateChanged();
    void seenSentChanged();

private:
    // Sends "seen" once per visit, as soon as someone is signed in.
    void markSeenOnce();

    QPointer<AppScope> m_scope;
    bool m_seenSent = false;
};

} // namespace shop

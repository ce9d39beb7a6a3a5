#pragma once
// The home screen's view-model: the showcase's state (loading, error, content)
// and content, the recently viewed products, what the bar shows for a
// signed-in shopper, and the screen's actions. HomeScreen.qml creates one
// (`HomeModel {}`); while it lives the home loader counts as watched, so a new
// shopper's home page is fetched at once, and after the screen is gone it
// waits for the next visit.
#include "models/home.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

class AppScope;

class HomeModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The skeleton, the error state, or the sections.
    Q_PROPERTY(bool showsLoading READ showsLoading NOTIFY stateChanged)
    Q_PROPERTY(bool showsError READ showsError NOTIFY stateChanged)
    Q_PROPERTY(bool hasContent READ hasContent NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    // A load is under way (the pull indicator spins while it is).
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    // The shop does not answer and the sections are the last seen, sent by
    // the shop at `lastSeenAt` (the offline banner says so).
    Q_PROPERTY(bool offline READ offline NOTIFY stateChanged)
    Q_PROPERTY(QDateTime lastSeenAt READ lastSeenAt NOTIFY stateChanged)
    Q_PROPERTY(QString storeName READ storeName NOTIFY stateChanged)
    Q_PROPERTY(QVariantList hero READ hero NOTIFY stateChanged)
    Q_PROPERTY(QVariantList mid READ mid NOTIFY stateChanged)
    Q_PROPERTY(QVariantList categories READ categories NOTIFY stateChanged)
    Q_PROPERTY(QVariantList rails READ rails NOTIFY stateChanged)
    Q_PROPERTY(QVariantList features READ features NOTIFY stateChanged)
    Q_PROPERTY(QVariantList recent READ recent NOTIFY recentChanged)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY sessionChanged)
    Q_PROPERTY(int unreadNotifications READ unreadNotifications NOTIFY sessionChanged)
public:
    // The application's scope (AppScope::current()), as QML makes it.
    explicit HomeModel(QObject *parent = nullptr);
    // An explicit scope, for tests.
    explicit HomeModel(AppScope *scope, QObject *parent = nullptr);

    bool showsLoading() const;
    bool showsError() const;
    bool hasContent() const;
    QString errorText() const;
    bool busy() const;
    bool offline() const;
    QDateTime lastSeenAt() const;
    QString storeName() const;
    QVariantList hero() const;
    QVariantList mid() const;
    QVariantList categories() const;
    QVariantList rails() const;
    QVariantList features() const;
    QVariantList recent() const;
    bool signedIn() const;
    int unreadNotifications() const;

    // A reload the shopper asked for (pull, F5, "Повторить"): what is shown
    // stays until the answer is in.
    Q_INVOKABLE void refresh();
    // The search page for what was typed in the bar; empty for a blank text.
    Q_INVOKABLE QString searchRoute(const QString &query) const;

signals:
    void stateChanged();
    void recentChanged();
    void sessionChanged();

private:
    const HomeData *shown() const;

    QPointer<AppScope> m_scope;
};

} // namespace shop

#pragma once
// The profile tab's view-model: which form the tab takes (a spinner while the
// session is restored, the guest's invitation, or the signed-in shopper's
// card and menus), the card's texts, the three menus, the footer with the
// site's host and the build, and signing out. ProfileScreen.qml creates one;
// the card and the badges follow the profile the session holds.
#include "providers/action_result.h"

#include <QCoroQmlTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

class AppScope;
struct Me;

class ProfileModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY sessionChanged)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY sessionChanged)
    // "Кабинет" for a signed-in shopper, else "Войти".
    Q_PROPERTY(QString title READ title NOTIFY sessionChanged)
    Q_PROPERTY(QString name READ name NOTIFY sessionChanged)
    Q_PROPERTY(QString email READ email NOTIFY sessionChanged)
    Q_PROPERTY(bool emailVerified READ emailVerified NOTIFY sessionChanged)
    Q_PROPERTY(QString avatarLetter READ avatarLetter NOTIFY sessionChanged)
    // The bonus balance as a plain integer.
    Q_PROPERTY(QString bonusBalance READ bonusBalance NOTIFY sessionChanged)
    Q_PROPERTY(QVariantList accountMenu READ accountMenu NOTIFY sessionChanged)
    Q_PROPERTY(QVariantList shopLinks READ shopLinks CONSTANT)
    Q_PROPERTY(QVariantList signOutMenu READ signOutMenu CONSTANT)
    Q_PROPERTY(QString footer READ footer CONSTANT)
    // Where the guest's invitation returns to after signing in.
    Q_PROPERTY(QString returnRoute READ returnRoute CONSTANT)
public:
    explicit ProfileModel(QObject *parent = nullptr);
    explicit ProfileModel(AppScope *scope, QObject *parent = nullptr);

    bool loading() const;
    bool signedIn() const;
    QString title() const;
    QString name() const;
    QString email() const;
    bool emailVerified() const;
    QString avatarLetter() const;
    QString bonusBalance() const;
    QVariantList accountMenu() const;
    QVariantList shopLinks() const;
    QVariantList signOutMenu() const;
    QString footer() const;
    QString returnRoute() const;

    // Signs out (the shopper confirmed it in the dialog). The tab then shows
    // the guest's invitation by itself; a refusal of the keychain answers its
    // message.
    Q_INVOKABLE QCoro::QmlTask signOut();

signals:
    void sessionChanged();

private:
    const Me *me() const;

    QPointer<AppScope> m_scope;
};

} // namespace shop

#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace shop {

// Builds the locations the screens navigate to, from the route table's
// patterns. Every path segment and query value is percent-encoded whole (only
// letters, digits and "-._~" stay as written), so a slug holding "/", "?", "#"
// or "%" stays one segment, and the router's matcher gives back exactly the
// text that went in. QML calls the same functions on the singleton Routes
// (module Shop.Router): `Navigation.router.push(Routes.product(slug))`.
class Routes : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // The shell's tabs.
    Q_INVOKABLE static QString home();
    Q_INVOKABLE static QString catalog();
    Q_INVOKABLE static QString favorites();
    Q_INVOKABLE static QString cart();
    Q_INVOKABLE static QString profile();

    Q_INVOKABLE static QString category(const QString &slug);
    Q_INVOKABLE static QString product(const QString &slug);
    // The products of the compare list side by side.
    Q_INVOKABLE static QString compare();
    // "/search", with the query only when it is not empty.
    Q_INVOKABLE static QString search(const QString &query = QString());
    Q_INVOKABLE static QString checkout();
    Q_INVOKABLE static QString orders();
    // An order's page; `placed` greets the shopper who just placed it.
    Q_INVOKABLE static QString order(qint64 id, bool placed = false);
    Q_INVOKABLE static QString addresses();
    Q_INVOKABLE static QString chat();
    Q_INVOKABLE static QString notifications();
    Q_INVOKABLE static QString settings();

    // The sign-in and registration pages, which lead on to `next` (a
    // location) once the shopper is signed in; without "next" when it is
    // empty. ("register" is a keyword of C++.)
    Q_INVOKABLE static QString login(const QString &next = QString());
    Q_INVOKABLE static QString registration(const QString &next = QString());
};

} // namespace shop

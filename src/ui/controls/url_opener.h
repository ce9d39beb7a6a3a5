#pragma once
// `UrlOpener.open(address)`: the one way the views hand an address that came
// from the shop's data to the system's browser.
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace shop {

class UrlOpener : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // `site` is the shop's own site, whose origin may also be opened over
    // plain http; the QML singleton uses the configured one.
    explicit UrlOpener(const QUrl &site, QObject *parent = nullptr);
    static UrlOpener *create(QQmlEngine *, QJSEngine *);

    // Opens the address with the system's handler when the link policy allows
    // it; otherwise ignores it and logs it without its query. Returns whether
    // the address was handed over and the handler took it.
    Q_INVOKABLE bool open(const QString &address) const;

private:
    QUrl m_site;
};

} // namespace shop

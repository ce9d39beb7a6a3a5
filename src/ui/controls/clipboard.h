#pragma once
// The system clipboard for QML: what a copy button puts there, and whether
// it holds text to paste.
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

class Clipboard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // Puts `text` on the clipboard (and, on X11, the selection the middle
    // button pastes); an empty text changes nothing. Returns whether it did.
    Q_INVOKABLE bool copy(const QString &text) const;
    Q_INVOKABLE QString text() const;
};

} // namespace shop

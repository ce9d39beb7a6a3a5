#pragma once
// The client's keyboard shortcuts in one table: the Shortcut items take
// their keys from it by name, and the help dialog (F1) lists it, so the two
// cannot tell different stories.
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

struct KeyboardShortcut {
    QString name;          // how the Shortcut items ask for it
    QStringList sequences; // the keys, portable form ("Ctrl+F")
    QString keysText;      // the keys as the help shows them
    QString description;   // what they do, in Russian
};

// In the order the help lists them.
const QList<KeyboardShortcut> &keyboardShortcuts();
// The keys of the shortcut named `name`; none for a name not in the table.
QStringList shortcutSequences(const QString &name);
// Whether the table lists `sequence` (compared as key sequences, so
// "ctrl+f" and "Ctrl+F" are one).
bool shortcutListed(const QString &sequence);

class KeyboardShortcuts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Each as {keys, description}, in the help's order.
    Q_PROPERTY(QVariantList entries READ entries CONSTANT)
public:
    using QObject::QObject;
    QVariantList entries() const;
    // As a list of variants, the type of Shortcut.sequences.
    Q_INVOKABLE QVariantList sequences(const QString &name) const;
};

} // namespace shop

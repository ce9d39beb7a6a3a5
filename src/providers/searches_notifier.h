#pragma once
// The recent search texts, newest first, at most 8, kept across runs. Texts
// are trimmed, at least 2 characters long, and unique regardless of case.
#include "providers/history_notifier.h"

#include <QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

class LocalStore;

class SearchesNotifier : public HistoryNotifier<QString> {
    Q_OBJECT
    QML_NAMED_ELEMENT(SearchesNotifier)
    QML_UNCREATABLE("The search history belongs to the application scope.")
    Q_PROPERTY(QStringList texts READ texts NOTIFY stateChanged)
    Q_PROPERTY(int count READ count NOTIFY stateChanged)
public:
    static constexpr qsizetype maxTexts = 8;

    explicit SearchesNotifier(const LocalStore &store, QObject *parent = nullptr);

    // Trims the text; one character or less changes nothing. The same text in
    // another letter case is replaced by this one, first.
    Q_INVOKABLE void remember(const QString &text);
    // Forgets every text, here and in the store.
    Q_INVOKABLE void clear() { clearEntries(); }

    QStringList texts() const { return state(); }
    int count() const { return int(state().size()); }

protected:
    bool sameEntry(const QString &a, const QString &b) const override { return a.toLower() == b.toLower(); }
    QCoro::Task<QList<QString>> readStored() const override;
    void writeStored(const QList<QString> &texts) const override;

private:
    const LocalStore &m_store;
};

} // namespace shop

#pragma once
// A short list of recent entries kept on this machine, newest first, without
// two equal entries and within a limit; the recently viewed products and the
// search history are both such lists.
//
// The stored list is read right after the holder is made, so the first draw
// never waits for storage. Entries remembered before that read finished stay
// first; the stored entries are appended behind them (without duplicates,
// within the limit) when the read arrives, and only then is the list written,
// so an early entry never overwrites the stored history. A clear before the
// read finished discards what the read brings.
#include "core/state/notifier.h"
#include "providers/detached.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QTimer>

namespace shop {

template <class T>
class HistoryNotifier : public Notifier<QList<T>> {
public:
    qsizetype limit() const { return m_limit; }
    // True once the stored list has been read (or discarded by a clear).
    bool settled() const { return m_settled; }

protected:
    HistoryNotifier(qsizetype limit, QObject *parent) : Notifier<QList<T>>({}, parent), m_limit(limit)
    {
        QTimer::singleShot(0, this, [this] { runDetached(load()); });
    }

    virtual bool sameEntry(const T &a, const T &b) const = 0;
    virtual QCoro::Task<QList<T>> readStored() const = 0;
    virtual void writeStored(const QList<T> &entries) const = 0;

    void rememberEntry(const T &entry)
    {
        QList<T> next{entry};
        appendNew(next, this->state());
        publish(std::move(next));
    }

    void clearEntries()
    {
        m_settled = true;
        m_dirty = false;
        this->setState({});
        writeStored({});
    }

private:
    // Appends the entries of `from` that `to` does not hold yet, within the limit.
    void appendNew(QList<T> &to, const QList<T> &from) const
    {
        for (const T &candidate : from) {
            if (to.size() >= m_limit)
                break;
            const bool known = std::any_of(to.cbegin(), to.cend(),
                                           [&](const T &entry) { return sameEntry(entry, candidate); });
            if (!known)
                to.append(candidate);
        }
    }

    void publish(QList<T> next)
    {
        if (next.size() > m_limit)
            next.resize(m_limit);
        this->setState(std::move(next));
        if (m_settled)
            writeStored(this->state());
        else
            m_dirty = true; // written once the stored entries are behind it
    }

    QCoro::Task<> load()
    {
        QPointer<QObject> self(this);
        QList<T> stored;
        try {
            stored = co_await readStored();
        } catch (...) {
            stored.clear(); // an unreadable history is an empty one
        }
        if (!self || m_settled)
            co_return;
        m_settled = true;
        QList<T> merged;
        appendNew(merged, this->state());
        appendNew(merged, stored);
        this->setState(std::move(merged));
        if (m_dirty) {
            m_dirty = false;
            writeStored(this->state());
        }
    }

    qsizetype m_limit;
    bool m_settled = false;
    bool m_dirty = false; // remembered before the stored list arrived
};

} // namespace shop

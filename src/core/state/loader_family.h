#pragma once
#include "loader.h"

#include <QHash>

namespace shop {

// The untyped half of a family, so that dependencies can be wired once for all
// members.
class LoaderFamilyBase : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    template <class Source, class Signal>
    void dependsOn(const Source *source, Signal signal)
    {
        connect(source, signal, this, &LoaderFamilyBase::inputChanged);
    }
public slots:
    virtual void inputChanged() = 0;
    virtual void invalidateAll() = 0;
    // Every member's supersede(): a write changed what they show.
    virtual void supersedeAll() = 0;

public:
    // The members now, for one who looks after all of them.
    virtual QList<LoaderBase *> members() const = 0;

signals:
    // A member was made (the first get() of its key).
    void memberMade(shop::LoaderBase *member);
};

// One loader per key; keys compare by value (operator==, qHash). The family
// keeps at most `capacity` members: past it, the least recently asked-for
// member that nobody watches and that is not loading is dropped, so a long
// browse does not grow without end.
template <class Key, class T>
class LoaderFamily : public LoaderFamilyBase {
public:
    using Fetch = std::function<QCoro::Task<T>(const Key &)>;

    explicit LoaderFamily(Fetch fetch, QObject *parent = nullptr, typename Loader<T>::ToVariant toVariant = {})
        : LoaderFamilyBase(parent), m_fetch(std::move(fetch)), m_toVariant(std::move(toVariant))
    {
    }

    static constexpr qsizetype defaultCapacity = 24;

    Loader<T> *get(const Key &key)
    {
        auto it = m_loaders.find(key);
        if (it != m_loaders.end()) {
            m_recency.removeOne(key);
            m_recency.append(key);
            return it.value();
        }
        auto *loader = new Loader<T>([fetch = m_fetch, key]() { return fetch(key); }, this, m_toVariant);
        loader->setRetryPolicy(m_retry);
        if (m_storedFor)
            loader->setStored(m_storedFor(key));
        if (m_onFirstValue)
            loader->setOnFirstValue([onFirst = m_onFirstValue, key](const T &value) { onFirst(key, value); });
        m_loaders.insert(key, loader);
        m_recency.append(key);
        trim();
        emit memberMade(loader);
        return loader;
    }
    // Runs once per member, with the first value it receives (see Loader).
    void setOnFirstValue(std::function<void(const Key &, const T &)> onFirst) { m_onFirstValue = std::move(onFirst); }
    // Backs each member with the disk (see Loader::setStored): a member made
    // again after it was dropped shows its stored value at once.
    void setStored(std::function<typename Loader<T>::Stored(const Key &)> storedFor) { m_storedFor = std::move(storedFor); }
    void setCapacity(qsizetype capacity)
    {
        m_capacity = std::max<qsizetype>(1, capacity);
        trim();
    }
    bool contains(const Key &key) const { return m_loaders.contains(key); }
    qsizetype size() const { return m_loaders.size(); }
    void setRetryPolicy(RetryPolicy policy)
    {
        m_retry = policy;
        for (auto *l : std::as_const(m_loaders))
            l->setRetryPolicy(policy);
    }

    void inputChanged() override
    {
        for (auto *l : std::as_const(m_loaders))
            l->inputChanged();
    }
    void invalidateAll() override
    {
        for (auto *l : std::as_const(m_loaders))
            l->invalidate();
    }
    void supersedeAll() override
    {
        for (auto *l : std::as_const(m_loaders))
            l->supersede();
    }
    QList<LoaderBase *> members() const override
    {
        QList<LoaderBase *> out;
        out.reserve(m_loaders.size());
        for (auto *l : std::as_const(m_loaders))
            out << l;
        return out;
    }

private:
    void trim()
    {
        // The newest member is the one just asked for: it always stays.
        for (qsizetype i = 0; m_loaders.size() > m_capacity && i + 1 < m_recency.size();) {
            Loader<T> *loader = m_loaders.value(m_recency.at(i));
            if (loader->isWatched() || loader->isRunning()) {
                ++i;
                continue;
            }
            m_loaders.remove(m_recency.at(i));
            m_recency.removeAt(i);
            // Deleted on the next turn: the member may be inside one of its
            // own signals right now.
            loader->deleteLater();
        }
    }

    Fetch m_fetch;
    typename Loader<T>::ToVariant m_toVariant;
    std::function<void(const Key &, const T &)> m_onFirstValue;
    std::function<typename Loader<T>::Stored(const Key &)> m_storedFor;
    RetryPolicy m_retry;
    qsizetype m_capacity = defaultCapacity;
    QHash<Key, Loader<T> *> m_loaders;
    QList<Key> m_recency; // least recently asked-for first
};

} // namespace shop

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
};

// One loader per key; keys compare by value (operator==, qHash).
template <class Key, class T>
class LoaderFamily : public LoaderFamilyBase {
public:
    using Fetch = std::function<QCoro::Task<T>(const Key &)>;

    explicit LoaderFamily(Fetch fetch, QObject *parent = nullptr, typename Loader<T>::ToVariant toVariant = {})
        : LoaderFamilyBase(parent), m_fetch(std::move(fetch)), m_toVariant(std::move(toVariant))
    {
    }

    Loader<T> *get(const Key &key)
    {
        auto it = m_loaders.find(key);
        if (it != m_loaders.end())
            return it.value();
        auto *loader = new Loader<T>([fetch = m_fetch, key]() { return fetch(key); }, this, m_toVariant);
        loader->setRetryPolicy(m_retry);
        m_loaders.insert(key, loader);
        return loader;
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

private:
    Fetch m_fetch;
    typename Loader<T>::ToVariant m_toVariant;
    RetryPolicy m_retry;
    QHash<Key, Loader<T> *> m_loaders;
};

} // namespace shop

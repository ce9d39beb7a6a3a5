#pragma once
#include <QObject>
#include <concepts>

namespace shop {

// A state holder's signal half. A state replacement emits stateChanged only
// when the new state differs from the old one, so watchers never redo work
// for an answer that changed nothing.
class NotifierBase : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void stateChanged();
};

// A state holder whose state is an immutable value, replaced whole. After every
// co_await a holder checks a QPointer to itself before touching its state.
template <std::equality_comparable S>
class Notifier : public NotifierBase {
public:
    explicit Notifier(S initial, QObject *parent = nullptr) : NotifierBase(parent), m_state(std::move(initial)) {}
    const S &state() const { return m_state; }

protected:
    void setState(S next)
    {
        if (next == m_state)
            return;
        m_state = std::move(next);
        emit stateChanged();
    }

private:
    S m_state;
};

} // namespace shop

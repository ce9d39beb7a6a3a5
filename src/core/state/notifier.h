#pragma once
#include <QObject>

namespace shop {

// A state holder's signal half. Every state replacement emits stateChanged,
// even when the new state equals the old one.
class NotifierBase : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void stateChanged();
};

// A state holder whose state is an immutable value, replaced whole. After every
// co_await a holder checks a QPointer to itself before touching its state.
template <class S>
class Notifier : public NotifierBase {
public:
    explicit Notifier(S initial, QObject *parent = nullptr) : NotifierBase(parent), m_state(std::move(initial)) {}
    const S &state() const { return m_state; }

protected:
    void setState(S next)
    {
        m_state = std::move(next);
        emit stateChanged();
    }

private:
    S m_state;
};

} // namespace shop

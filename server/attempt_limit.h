#pragma once
// How often one client address may have a password checked (sign-in,
// registration). Each check costs the serving thread a PBKDF2 derivation, so
// a flood of them from one address would stall every other request.
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>

namespace demo {

class AttemptLimit {
public:
    // A bucket of `perMinute` attempts per address, refilled evenly over a
    // minute; 0 turns the limit off.
    explicit AttemptLimit(int perMinute = 0);
    void setPerMinute(int perMinute) { m_perMinute = perMinute; }
    // Takes one attempt for `from`, or answers false when none is left.
    bool allow(const QHostAddress &from);

private:
    struct Bucket {
        double left;
        qint64 atMs;
    };
    int m_perMinute;
    QElapsedTimer m_clock;
    QHash<QString, Bucket> m_buckets;
};

} // namespace demo

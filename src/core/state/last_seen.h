#pragma once
#include <QByteArray>
#include <QDateTime>

namespace shop {

// A value read back from the disk, and when the shop sent it.
template <class T>
struct LastSeen {
    T value;
    QDateTime savedAt;
    QByteArray digest; // tells one stored answer from another
};

} // namespace shop

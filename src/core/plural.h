#pragma once
#include <QString>
#include <cstdint>

namespace shop {

// The count in decimal, a space and the Russian form of the word that goes
// with it: `one` for 1, 21, 101…; `few` for 2–4, 22–24…; `many` for the rest,
// including 11–14.
QString plural(std::int64_t count, const QString &one, const QString &few, const QString &many);

} // namespace shop

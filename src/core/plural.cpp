#include "plural.h"

namespace shop {

QString plural(std::int64_t count, const QString &one, const QString &few, const QString &many)
{
    // Non-negative remainders, so that a negative count picks its form by the
    // same rule as a positive one.
    const std::int64_t d = ((count % 10) + 10) % 10;
    const std::int64_t h = ((count % 100) + 100) % 100;
    const QString &form = (d == 1 && h != 11)                        ? one
                          : (d >= 2 && d <= 4 && (h < 10 || h > 19)) ? few
                                                                     : many;
    return QString::number(count) + u' ' + form;
}

} // namespace shop

#include "formatting.h"
#include "core/money.h"
#include "core/plural.h"

#include <cmath>

namespace shop {

QString ratingText(double rating)
{
    if (!std::isfinite(rating))
        rating = 0;
    // Round on the tenths first so that 4.55 reads 4,6 as a person expects,
    // not 4,5 from its binary form.
    const double tenths = std::round(rating * 10) / 10;
    return QString::number(tenths, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString Formatting::money(double amount) const
{
    return Money::format(amount);
}

QString Formatting::number(double amount) const
{
    return Money::number(amount);
}

QString Formatting::plural(double count, const QString &one, const QString &few, const QString &many) const
{
    return shop::plural(std::int64_t(std::llround(count)), one, few, many);
}

} // namespace shop

#include "money.h"
#include <cmath>

namespace shop {

namespace {
constexpr QChar kNoBreakSpace(0x00A0);
constexpr QChar kMinus(0x2212);
} // namespace

QString Money::number(double amount)
{
    // Amounts come through the lenient readers and are always finite; anything
    // else is shown as nothing owed rather than as "nan".
    if (!std::isfinite(amount))
        amount = 0.0;

    // A whole amount shows no decimals; any other shows exactly two, rounded
    // to the nearest hundredth (ties away from zero), so 999.999 becomes
    // "1000.00" and keeps its decimals. Adding 0.0 turns −0 into 0.
    const bool whole = amount == std::round(amount);
    const QString plain = whole ? QString::number(std::round(amount) + 0.0, 'f', 0)
                                : QString::number(amount, 'f', 2);

    const qsizetype point = plain.indexOf(u'.');
    QString integer = point < 0 ? plain : plain.left(point);
    const QString fraction = point < 0 ? QString() : plain.mid(point + 1);

    const bool negative = integer.startsWith(u'-');
    if (negative)
        integer.remove(0, 1);

    QString out;
    out.reserve(integer.size() + integer.size() / 3 + 4);
    if (negative)
        out += kMinus;
    for (qsizetype i = 0; i < integer.size(); ++i) {
        const qsizetype fromEnd = integer.size() - i;
        if (i > 0 && fromEnd % 3 == 0)
            out += kNoBreakSpace;
        out += integer.at(i);
    }
    if (!fraction.isEmpty())
        out += u',' + fraction;
    return out;
}

QString Money::format(double amount)
{
    return number(amount) + kNoBreakSpace + QStringLiteral("₽");
}

} // namespace shop

#pragma once
#include <QString>

namespace shop {

// Amounts of roubles written the Russian way: digits grouped by no-break
// spaces, the true minus sign, a decimal comma and two decimals only when the
// amount is not whole.
class Money {
public:
    Money() = delete;
    // number(amount), a no-break space, then "₽".
    static QString format(double amount);
    // The amount alone, without the currency.
    static QString number(double amount);
};

} // namespace shop

#include "accent.h"

namespace shop {

const std::array<QRgb, 7> &accentColors()
{
    static const std::array<QRgb, 7> colors = {
        0xFF6366F1, 0xFF0EA5E9, 0xFFF43F5E, 0xFF10B981, 0xFFF59E0B, 0xFF8B5CF6, 0xFFEC4899,
    };
    return colors;
}

QColor accentFor(const QString &slug)
{
    // Unsigned arithmetic: the sum of a very long slug wraps instead of overflowing.
    quint64 sum = 0;
    for (const QChar unit : slug)
        sum += unit.unicode();
    return QColor::fromRgba(accentColors()[sum % accentColors().size()]);
}

} // namespace shop

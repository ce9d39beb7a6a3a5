/*
 * Computes the entrance delay of strip items and cleans up submitted search text.
 */
#include "motion.h"

#include <algorithm>

namespace shop {

RevealTiming revealTiming(int index)
{
    // Index 3 waits 135 ms; 12 is clamped to 8 and waits 360 ms; a negative index waits 0.
    const int k = std::clamp(index, 0, kRevealLastStaggered);
    return RevealTiming{k * kRevealStepMs, kRevealSettleMs};
}

std::optional<QString> searchQuery(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

} // namespace shop

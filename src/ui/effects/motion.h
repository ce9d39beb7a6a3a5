#pragma once
// Timing rules of the motion views: the press dip, the staggered entrance of
// list items and the expanding search field.
#include <QString>
#include <optional>

namespace shop {

// How long a press dip takes to change the scale, either way.
inline constexpr int kPressScaleMs = 140;
// Each item of a strip starts this much after the one before, up to the ninth.
inline constexpr int kRevealStepMs = 45;
inline constexpr int kRevealSettleMs = 380;
inline constexpr int kRevealLastStaggered = 8;
inline constexpr double kRevealRise = 18;
// The search field takes focus this long after it opens, once it is laid out.
inline constexpr int kSearchFocusDelayMs = 60;
inline constexpr int kSearchSwitchMs = 260;

struct RevealTiming {
    int delayMs = 0;    // wait before the item starts to move
    int settleMs = kRevealSettleMs;
    int totalMs() const { return delayMs + settleMs; }
};

// Item `index` waits 45 ms per position before it, at most 8 positions, so a
// long strip does not keep the later items hidden.
RevealTiming revealTiming(int index);

// The query a submitted search field hands on: trimmed, or none when blank.
std::optional<QString> searchQuery(const QString &text);

} // namespace shop

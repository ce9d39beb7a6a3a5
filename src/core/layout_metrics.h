#pragma once

namespace shop {

// Width classes and page margins, as pure functions of the window's width in
// logical pixels, so that every page lays out the same way. The width is the
// whole window's, never a tab's or a column's: beside the wide shell's rail a
// tab is narrower than the window, yet its pages lay out as the window does.
class LayoutMetrics {
public:
    LayoutMetrics() = delete;

    static constexpr double tabletWidth = 600;
    static constexpr double wideWidth = 900;
    // The widest a page's content column gets; wider windows centre it.
    static constexpr double contentWidth = 1120;

    static bool isTablet(double width) { return width >= tabletWidth; }
    // From this width on the shell shows the side rail instead of the bottom bar.
    static bool isWide(double width) { return width >= wideWidth; }
    // The horizontal page margin: 32, 24 or 16 by width class, but never less
    // than what keeps the content column at `contentWidth`.
    static double inset(double width);
    // The room a tab page leaves under its scrolling content so that nothing
    // stays hidden behind the floating navigation bar of narrow windows (the
    // side rail of wide ones covers nothing, the page keeps a small margin).
    static double navInset(double width) { return isWide(width) ? 24 : 102; }
};

} // namespace shop

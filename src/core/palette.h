#pragma once
// The program's one light palette and the brand tables that turn colour names
// sent by the server (order statuses, banner themes) into colours.
#include <QColor>
#include <QPointF>
#include <QRgb>
#include <QString>
#include <array>
#include <utility>

namespace shop {

namespace Palette {
inline constexpr QRgb primary = 0xFF2563EB;     // buttons, selection
inline constexpr QRgb deepBlue = 0xFF1D4ED8;    // text buttons, selected tab
inline constexpr QRgb ink = 0xFF111827;         // text and icons on light ground
inline constexpr QRgb greyText = 0xFF4B5563;    // labels
inline constexpr QRgb mutedText = 0xFF6B7280;   // hints, unselected tabs
inline constexpr QRgb border = 0xFFD1D5DB;      // borders, disabled fill
inline constexpr QRgb lightBorder = 0xFFE5E7EB; // light borders, dividers
inline constexpr QRgb background = 0xFFF9FAFB;  // page background
inline constexpr QRgb surface = 0xFFFFFFFF;     // cards, inputs, sheets, dialogs
inline constexpr QRgb error = 0xFFDC2626;
inline constexpr QRgb slate = 0xFF0F172A;       // side rail, toasts
inline constexpr QRgb logoBlue = 0xFF1145E5;
inline constexpr QRgb paleGrey = 0xFFF3F4F6;    // neutral pills, stepper bar, bones
inline constexpr QRgb paleBlue = 0xFFEFF6FF;    // selected choice cards, brand pills
inline constexpr QRgb amber = 0xFFF59E0B;       // rating stars
inline constexpr QRgb success = 0xFF059669;     // discounts, in stock
} // namespace Palette

// One drop shadow: colour (with its opacity), offset, blur radius and spread.
struct Shadow {
    QColor color;
    QPointF offset;
    double blur = 0;
    double spread = 0;
    bool operator==(const Shadow &) const = default;
};

namespace BrandTables {
// Foreground colour of an order status colour name; grey for unknown names.
QColor statusColor(const QString &name);
// The pale background that goes with a status colour; neutral for unknown names.
QColor statusTint(const QString &name);
// Start and end colours of a banner's background gradient for a theme name.
std::pair<QColor, QColor> bannerGradient(const QString &name);
// The blue glow under the primary button: a tight shadow and a wide soft one
// whose opacity is `strength`.
std::array<Shadow, 2> glow(double strength = 0.55);
} // namespace BrandTables

// Headline text style: letter spacing −0.8 from size 24 up, −0.3 below.
double displayLetterSpacing(double size);
inline constexpr double displayLineHeight = 1.15;
inline constexpr int displayWeight = 700;

// The colour with its HSL lightness moved by `delta`, clamped to 0..1.
QColor shiftLightness(const QColor &color, double delta);

// The contrast of two opaque colours as the ratio of their relative
// luminances (sRGB), each plus 0.05: 1 for equal colours, 21 for black on
// white. Readable text wants 4.5, a focus ring or a control's edge 3.
double contrastRatio(const QColor &a, const QColor &b);

// The focus ring's colour for a control of colour `control` on `ground`:
// of black and white, the one whose weaker contrast with the two is the
// stronger.
QColor focusRingColor(const QColor &ground, const QColor &control);

} // namespace shop

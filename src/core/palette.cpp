/*
 * Maps server colour names to brand colours and does the colour arithmetic behind shadows, text
 * and focus rings. The name functions read static tables built on first call, and a name missing
 * from them gets a fixed fallback instead of an error. Focus ring choice rests on contrastRatio,
 * which in turn rests on relativeLuminance. Nothing here changes state after the tables are built.
 */
#include "palette.h"

#include <cmath>

#include <QHash>
#include <algorithm>

namespace shop {

namespace {

QColor lookup(const QHash<QString, QRgb> &table, const QString &name, QRgb fallback)
{
    // fromRgba keeps the alpha byte of the entry, so table values need the leading FF to be
    // opaque. Keys match exactly, case included.
    return QColor::fromRgba(table.value(name, fallback));
}

} // namespace

namespace BrandTables {

QColor statusColor(const QString &name)
{
    static const QHash<QString, QRgb> table{
        {QStringLiteral("amber"), 0xFFD97706},   {QStringLiteral("indigo"), 0xFF4F46E5},
        {QStringLiteral("sky"), 0xFF0284C7},     {QStringLiteral("emerald"), 0xFF059669},
        {QStringLiteral("rose"), 0xFFE11D48},    {QStringLiteral("orange"), 0xFFEA580C},
        {QStringLiteral("slate"), 0xFF475569},
    };
    return lookup(table, name, Palette::greyText);
}

QColor statusTint(const QString &name)
{
    // "slate" deliberately has no tint of its own and takes the neutral one.
    static const QHash<QString, QRgb> table{
        {QStringLiteral("amber"), 0xFFFFFBEB},   {QStringLiteral("indigo"), 0xFFEEF2FF},
        {QStringLiteral("sky"), 0xFFF0F9FF},     {QStringLiteral("emerald"), 0xFFECFDF5},
        {QStringLiteral("rose"), 0xFFFFF1F2},    {QStringLiteral("orange"), 0xFFFFF7ED},
    };
    return lookup(table, name, Palette::paleGrey);
}

std::pair<QColor, QColor> bannerGradient(const QString &name)
{
    static const QHash<QString, std::pair<QRgb, QRgb>> table{
        {QStringLiteral("rose"), {0xFFF43F5E, 0xFFBE123C}},
        {QStringLiteral("dark"), {0xFF1F2937, 0xFF030712}},
        {QStringLiteral("emerald"), {0xFF10B981, 0xFF047857}},
        {QStringLiteral("amber"), {0xFFF59E0B, 0xFFB45309}},
        {QStringLiteral("sky"), {0xFF0EA5E9, 0xFF0369A1}},
    };
    // Unknown names, and "indigo", which has no entry here, get this indigo to violet pair.
    const auto colours = table.value(name, {0xFF4F46E5, 0xFF5B21B6});
    return {QColor::fromRgba(colours.first), QColor::fromRgba(colours.second)};
}

std::array<Shadow, 2> glow(double strength)
{
    QColor tight = QColor::fromRgba(Palette::primary);
    tight.setAlphaF(0.25f);
    QColor wide = QColor::fromRgba(Palette::primary);
    // setAlphaF takes 0..1, so a strength of 1.4 is drawn as 1.
    wide.setAlphaF(float(std::clamp(strength, 0.0, 1.0)));
    return {Shadow{tight, QPointF(0, 1), 2, 0}, Shadow{wide, QPointF(0, 8), 20, -10}};
}

} // namespace BrandTables

double displayLetterSpacing(double size)
{
    return size >= 24 ? -0.8 : -0.3;
}

QColor shiftLightness(const QColor &color, double delta)
{
    const QColor hsl = color.toHsl();
    const double lightness = std::clamp(hsl.lightnessF() + delta, 0.0, 1.0);
    // A grey has no hue: hslHueF gives -1, which fromHslF accepts, so greys stay grey. Alpha is
    // carried over unchanged.
    return QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), float(lightness), hsl.alphaF()).toRgb();
}

namespace {

double relativeLuminance(const QColor &color)
{
    // The channel weights below apply to linear light, so the sRGB curve is undone first.
    const auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const QColor rgb = color.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor focusRingColor(const QColor &ground, const QColor &control)
{
    // Black rather than the theme's ink: only black stays 3:1 from the
    // darker end of the primary button's gradient.
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    const auto weaker = [&](const QColor &ring) { return std::min(contrastRatio(ring, ground), contrastRatio(ring, control)); };
    // On white with a Palette::primary control, black scores min(21, 4.1) and white min(1, 5.2),
    // so black wins. A tie also goes to black.
    return weaker(black) >= weaker(white) ? black : white;
}

} // namespace shop

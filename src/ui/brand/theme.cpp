/*
 * Supplies the theme's computed values: fonts, line heights, tag colours, gradients and shadows.
 * The free functions serve C++ directly, and the Theme and Brand methods wrap such functions or
 * the brand tables in types QML can read, such as lists and maps. Nothing is stored between calls.
 */
#include "theme.h"
#include "ui/brand/fonts.h"

#include <cmath>

namespace shop {

std::pair<QColor, QColor> tagColors(TagTone::Tone tone)
{
    switch (tone) {
    case TagTone::Brand:
        return {QColor::fromRgba(Palette::paleBlue), QColor::fromRgba(Palette::deepBlue)};
    case TagTone::Success:
        return {QColor::fromRgba(0xFFECFDF5), QColor::fromRgba(0xFF059669)};
    case TagTone::Danger:
        return {QColor::fromRgba(0xFFFEF2F2), QColor::fromRgba(Palette::error)};
    case TagTone::OnDark:
        // White at an alpha of 26 out of 255, about a tenth, so the dark surface shows through.
        return {QColor(255, 255, 255, 26), QColor(Qt::white)};
    case TagTone::Neutral:
        break;
    }
    return {QColor::fromRgba(Palette::paleGrey), QColor::fromRgba(Palette::greyText)};
}

QFont textFont(double pixelSize, int weight)
{
    QFont font;
    font.setFamilies(shop::fontFamilies());
    // Rounded to whole pixels and kept at 1 or more, as QFont requires.
    font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    font.setWeight(QFont::Weight(weight));
    return font;
}

QFont displayFont(double size)
{
    QFont font = textFont(size, displayWeight);
    // Absolute spacing is in pixels, so it is worked out anew for each size, from the unrounded
    // value.
    font.setLetterSpacing(QFont::AbsoluteSpacing, displayLetterSpacing(size));
    return font;
}

QStringList Theme::fontFamilies() const
{
    return shop::fontFamilies();
}

int Theme::lineHeight(double size, double factor) const
{
    // Halves round away from zero: 15 × 1.5 = 22.5 gives 23.
    return int(std::lround(size * factor));
}

QVariantList Brand::bannerGradient(const QString &name) const
{
    const auto [start, end] = BrandTables::bannerGradient(name);
    return {start, end};
}

QVariantList Brand::glow(double strength) const
{
    QVariantList shadows;
    for (const Shadow &shadow : BrandTables::glow(strength))
        shadows << QVariantMap{{QStringLiteral("color"), shadow.color},
                               {QStringLiteral("x"), shadow.offset.x()},
                               {QStringLiteral("y"), shadow.offset.y()},
                               {QStringLiteral("blur"), shadow.blur},
                               {QStringLiteral("spread"), shadow.spread}};
    return shadows;
}

static TagTone::Tone toneOf(int tone)
{
    // QML passes a plain int. The range test relies on Neutral being the lowest enumerator and
    // OnDark the highest; a number outside, such as -1, becomes Neutral.
    return tone >= TagTone::Neutral && tone <= TagTone::OnDark ? TagTone::Tone(tone) : TagTone::Neutral;
}

QColor Brand::tagBackground(int tone) const
{
    return tagColors(toneOf(tone)).first;
}

QColor Brand::tagForeground(int tone) const
{
    return tagColors(toneOf(tone)).second;
}

} // namespace shop

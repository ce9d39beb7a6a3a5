#pragma once
// Each product and category gets its own accent colour from its slug, so the
// studio light behind an emoji stays the same on every run and machine.
#include <QColor>
#include <QString>
#include <array>

namespace shop {

// The seven accents, in the order the slug hash indexes them.
const std::array<QRgb, 7> &accentColors();

// The accent at (sum of the slug's UTF-16 code units) mod 7; the first accent
// for an empty slug.
QColor accentFor(const QString &slug);

} // namespace shop

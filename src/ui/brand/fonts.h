#pragma once
#include <QStringList>

namespace shop {

// Registers the bundled "InstrumentSans" weights (regular, 500, 600, 700) and
// makes the application font a family list: InstrumentSans first, then Inter
// for the Cyrillic it lacks, then Noto Color Emoji for emoji in colour.
// Safe to call more than once; returns whether all four weights registered.
bool loadFonts();

// The family list every text style of the theme uses.
QStringList fontFamilies();

} // namespace shop

#pragma once
// The theme as QML sees it: the palette, the text styles and the brand tables.
#include "core/palette.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace shop {

// The colour scheme of a `Tag` pill.
namespace TagTone {
Q_NAMESPACE
QML_ELEMENT
enum Tone { Neutral, Brand, Success, Danger, OnDark };
Q_ENUM_NS(Tone)
} // namespace TagTone

// Background and foreground colours of a tag tone.
std::pair<QColor, QColor> tagColors(TagTone::Tone tone);

// The text style of a given size and weight in the program's font families.
QFont textFont(double pixelSize, int weight = 400);
// The bold headline style of `size` (letter spacing by size).
QFont displayFont(double size);

class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor primary READ primary CONSTANT)
    Q_PROPERTY(QColor deepBlue READ deepBlue CONSTANT)
    Q_PROPERTY(QColor ink READ ink CONSTANT)
    Q_PROPERTY(QColor greyText READ greyText CONSTANT)
    Q_PROPERTY(QColor mutedText READ mutedText CONSTANT)
    Q_PROPERTY(QColor border READ border CONSTANT)
    Q_PROPERTY(QColor lightBorder READ lightBorder CONSTANT)
    Q_PROPERTY(QColor background READ background CONSTANT)
    Q_PROPERTY(QColor surface READ surface CONSTANT)
    Q_PROPERTY(QColor error READ error CONSTANT)
    Q_PROPERTY(QColor slate READ slate CONSTANT)
    Q_PROPERTY(QColor logoBlue READ logoBlue CONSTANT)
    Q_PROPERTY(QColor paleGrey READ paleGrey CONSTANT)
    Q_PROPERTY(QColor paleBlue READ paleBlue CONSTANT)
    Q_PROPERTY(QColor amber READ amber CONSTANT)
    Q_PROPERTY(QColor success READ success CONSTANT)
    // Bottom colour of the primary button's gradient (primary, 8 % darker).
    Q_PROPERTY(QColor primaryLow READ primaryLow CONSTANT)
    Q_PROPERTY(QStringList fontFamilies READ fontFamilies CONSTANT)
    // Body text (15 px, line height 1.4) and small text (13 px, 1.35).
    Q_PROPERTY(QFont body READ body CONSTANT)
    Q_PROPERTY(QFont small READ small CONSTANT)
public:
    explicit Theme(QObject *parent = nullptr) : QObject(parent) {}
    static Theme *create(QQmlEngine *, QJSEngine *) { return new Theme; }

    static QColor c(QRgb rgba) { return QColor::fromRgba(rgba); }
    QColor primary() const { return c(Palette::primary); }
    QColor deepBlue() const { return c(Palette::deepBlue); }
    QColor ink() const { return c(Palette::ink); }
    QColor greyText() const { return c(Palette::greyText); }
    QColor mutedText() const { return c(Palette::mutedText); }
    QColor border() const { return c(Palette::border); }
    QColor lightBorder() const { return c(Palette::lightBorder); }
    QColor background() const { return c(Palette::background); }
    QColor surface() const { return c(Palette::surface); }
    QColor error() const { return c(Palette::error); }
    QColor slate() const { return c(Palette::slate); }
    QColor logoBlue() const { return c(Palette::logoBlue); }
    QColor paleGrey() const { return c(Palette::paleGrey); }
    QColor paleBlue() const { return c(Palette::paleBlue); }
    QColor amber() const { return c(Palette::amber); }
    QColor success() const { return c(Palette::success); }
    QColor primaryLow() const { return shiftLightness(primary(), -0.08); }
    QStringList fontFamilies() const;
    QFont body() const { return textFont(15); }
    QFont small() const { return textFont(13); }

    // The headline style: bold, letter spacing −0.8 from 24 px up, −0.3 below.
    Q_INVOKABLE QFont display(double size) const { return displayFont(size); }
    // Any other style: the program's families at a pixel size and weight.
    Q_INVOKABLE QFont font(double size, int weight = 400) const { return textFont(size, weight); }
    // A line height given as a multiple of the font size, in whole pixels.
    Q_INVOKABLE int lineHeight(double size, double factor) const;
    Q_INVOKABLE QColor lightness(const QColor &color, double delta) const { return shiftLightness(color, delta); }
    // The keyboard focus ring's colour around a control of colour `control`
    // on `ground`: at least 3:1 against both wherever the palette allows it.
    Q_INVOKABLE QColor focusColor(const QColor &ground, const QColor &control) const
    {
        return focusRingColor(ground, control);
    }
};

class Brand : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit Brand(QObject *parent = nullptr) : QObject(parent) {}
    static Brand *create(QQmlEngine *, QJSEngine *) { return new Brand; }

    Q_INVOKABLE QColor statusColor(const QString &name) const { return BrandTables::statusColor(name); }
    Q_INVOKABLE QColor statusTint(const QString &name) const { return BrandTables::statusTint(name); }
    // [start, end] of a banner theme's gradient.
    Q_INVOKABLE QVariantList bannerGradient(const QString &name) const;
    // The two glow shadows as {color, x, y, blur, spread}.
    Q_INVOKABLE QVariantList glow(double strength = 0.55) const;
    Q_INVOKABLE QColor tagBackground(int tone) const;
    Q_INVOKABLE QColor tagForeground(int tone) const;
};

} // namespace shop

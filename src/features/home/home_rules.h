#pragma once
// The home screen's layout rules, kept out of QML so that tests reach them.
#include <QColor>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

namespace home {
// Height of one hero banner: a column on narrow windows, one row from tablet
// width on.
double heroHeight(int index, bool compact, bool tablet);
// Share of the row's width (tablet layout): the first banner of a full hero
// takes twice the width of each other one.
int heroFlex(int index, bool compact);
constexpr double kHeroSpacing = 12;
// Height of the whole hero of `count` banners: nothing without banners, the
// row's height from tablet width on, else the column of banners with their gaps.
double heroBlockHeight(int count, bool compact, bool tablet);
int featureColumns(bool tablet);
constexpr double kFeatureCellHeight = 104;
constexpr double kCategoryTileWidth = 128;
constexpr double kCategoryTileHeight = 108;
// The route the search field opens for a query, or an empty text when the
// query is blank.
QString searchRoute(const QString &query);
// A banner's picture: the mobile picture, else the full one, else none.
QString bannerPicture(const QVariant &mobileImageUrl, const QVariant &imageUrl);
QColor bannerTextColor(const QString &textTone);
// What of a banner's text block fits in `room` px of height: the title and the
// button always stay; the subtitle goes before the title would be pushed out,
// and the badge goes first. Parts are `spacing` apart. The title keeps the
// lines of `titleLine` px (at most two, at least one) that fit in what the
// other parts leave, so a long title never runs over the card's top.
struct BannerParts {
    bool badge = true;
    bool subtitle = true;
    int titleLines = 2;
};
BannerParts bannerParts(double room, double spacing, double badge, double title, double subtitle, double button,
                        double titleLine = 0);
} // namespace home

// The rules above for QML.
class HomeRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double featureCellHeight READ featureCellHeight CONSTANT)
    Q_PROPERTY(double categoryTileWidth READ categoryTileWidth CONSTANT)
    Q_PROPERTY(double categoryTileHeight READ categoryTileHeight CONSTANT)
public:
    using QObject::QObject;
    double featureCellHeight() const { return home::kFeatureCellHeight; }
    double categoryTileWidth() const { return home::kCategoryTileWidth; }
    double categoryTileHeight() const { return home::kCategoryTileHeight; }
    Q_INVOKABLE double heroHeight(int index, bool compact, bool tablet) const { return home::heroHeight(index, compact, tablet); }
    Q_INVOKABLE int heroFlex(int index, bool compact) const { return home::heroFlex(index, compact); }
    Q_INVOKABLE double heroBlockHeight(int count, bool compact, bool tablet) const
    {
        return home::heroBlockHeight(count, compact, tablet);
    }
    Q_PROPERTY(double heroSpacing READ heroSpacing CONSTANT)
    double heroSpacing() const { return home::kHeroSpacing; }
    Q_INVOKABLE int featureColumns(bool tablet) const { return home::featureColumns(tablet); }
    Q_INVOKABLE QString bannerPicture(const QVariant &mobileImageUrl, const QVariant &imageUrl) const
    {
        return home::bannerPicture(mobileImageUrl, imageUrl);
    }
    Q_INVOKABLE QColor bannerTextColor(const QString &textTone) const { return home::bannerTextColor(textTone); }
    // {badge, subtitle, titleLines}: whether each fits, and the title's lines;
    // a height of 0 is a missing part.
    Q_INVOKABLE QVariantMap bannerParts(double room, double spacing, double badge, double title, double subtitle,
                                        double button, double titleLine) const
    {
        const home::BannerParts parts = home::bannerParts(room, spacing, badge, title, subtitle, button, titleLine);
        return {{QStringLiteral("badge"), parts.badge},
                {QStringLiteral("subtitle"), parts.subtitle},
                {QStringLiteral("titleLines"), parts.titleLines}};
    }
};

} // namespace shop

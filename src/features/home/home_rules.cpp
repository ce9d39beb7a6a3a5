/*
 * Works out the home screen's banner sizes, what of a banner's text fits, and its picture, text
 * colour and search route. The functions keep no state and depend only on their arguments.
 * heroBlockHeight() adds up the answers of heroHeight(), so the block and its banners cannot
 * disagree.
 */
#include "home_rules.h"

#include "router/routes.h"

#include <algorithm>

#include <QUrl>

namespace shop::home {

double heroHeight(int index, bool compact, bool tablet)
{
    if (tablet)
        return compact ? 150 : 300;
    if (compact)
        return 150;
    return index == 0 ? 260 : 160;
}

int heroFlex(int index, bool compact) { return !compact && index == 0 ? 2 : 1; }

double heroBlockHeight(int count, bool compact, bool tablet)
{
    if (count <= 0)
        return 0;
    // In a row the index does not affect the height, so banner 0 stands for all of them.
    if (tablet)
        return heroHeight(0, compact, true);
    // Three banners that are not compact take 2 * 12 + 260 + 160 + 160 = 604.
    double total = kHeroSpacing * (count - 1);
    for (int i = 0; i < count; ++i)
        total += heroHeight(i, compact, false);
    return total;
}

BannerParts bannerParts(double room, double spacing, double badge, double title, double subtitle, double button,
                        double titleLine)
{
    // The height of the parts that are there, with a gap between each two.
    auto stack = [spacing](std::initializer_list<double> parts) {
        double total = 0;
        int count = 0;
        for (double h : parts) {
            // A missing part adds neither height nor gap: 20, 0 and 30 with a spacing of 8 make
            // 58.
            if (h > 0) {
                total += h;
                ++count;
            }
        }
        return total + spacing * std::max(0, count - 1);
    };
    BannerParts parts;
    // The badge is judged with every part in place, the subtitle only after the badge's fate is
    // known. With room 100, spacing 8, badge 20, title 40, subtitle 20 and button 30, the stack is
    // 134, so the badge goes; the remaining 106 is still too much, so the subtitle goes too.
    parts.badge = badge > 0 && stack({badge, title, subtitle, button}) <= room;
    parts.subtitle = subtitle > 0 && stack({parts.badge ? badge : 0, title, subtitle, button}) <= room;
    if (titleLine > 0) {
        const double others = stack({parts.badge ? badge : 0, parts.subtitle ? subtitle : 0, button});
        const double left = room - others - (others > 0 ? spacing : 0);
        // Only whole lines count, and one stays even if the space left is negative.
        parts.titleLines = std::clamp(int(left / titleLine), 1, 2);
    }
    return parts;
}

int featureColumns(bool tablet) { return tablet ? 4 : 2; }

QString searchRoute(const QString &query)
{
    const QString trimmed = query.trimmed();
    if (trimmed.isEmpty())
        return {};
    return Routes::search(trimmed);
}

QString bannerPicture(const QVariant &mobileImageUrl, const QVariant &imageUrl)
{
    const QString mobile = mobileImageUrl.isNull() ? QString() : mobileImageUrl.toString();
    if (!mobile.isEmpty())
        return mobile;
    return imageUrl.isNull() ? QString() : imageUrl.toString();
}

QColor bannerTextColor(const QString &textTone)
{
    return textTone == QLatin1String("dark") ? QColor(0xFF111827u) : QColor(Qt::white);
}

} // namespace shop::home

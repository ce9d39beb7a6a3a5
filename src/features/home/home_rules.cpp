#include "home_rules.h"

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
    if (tablet)
        return heroHeight(0, compact, true);
    double total = kHeroSpacing * (count - 1);
    for (int i = 0; i < count; ++i)
        total += heroHeight(i, compact, false);
    return total;
}

int featureColumns(bool tablet) { return tablet ? 4 : 2; }

QString searchRoute(const QString &query)
{
    const QString trimmed = query.trimmed();
    if (trimmed.isEmpty())
        return {};
    return QStringLiteral("/search?q=") + QString::fromLatin1(QUrl::toPercentEncoding(trimmed));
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

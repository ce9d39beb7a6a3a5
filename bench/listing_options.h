#pragma once
// The listing benchmark's options, shared by the benchmark and the client
// processes it starts (which get them passed on, with the drive to run and
// the address of the relayed shop).
#include <QCommandLineParser>
#include <QStringList>
#include <algorithm>

namespace bench {

struct ListingOptions {
    QString drive;      // empty in the benchmark itself; "scroll" or "browse" in a client process
    QString apiUrl;     // the relayed shop's API, for a client process
    QString category;   // the listing scrolled from its top to its end and back
    int scale = 10000;  // products the demo shop is seeded with
    int step = 40;      // pixels the listing moves per scroll tick
    int limitSeconds = 300; // the longest a scroll may take, both ways
    QStringList browseCategories;
    int browseProducts = 10;
    int bareRuns = 3;
};

inline void addListingOptions(QCommandLineParser &parser)
{
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("category"), QStringLiteral("Slug of the category scrolled (1000 products or more)."),
         QStringLiteral("slug"), QStringLiteral("hobbi")},
        {QStringLiteral("scale"), QStringLiteral("Products the demo shop is seeded with."), QStringLiteral("N"),
         QStringLiteral("10000")},
        {QStringLiteral("step"), QStringLiteral("Pixels the listing moves per tick (ticks every 16 ms)."),
         QStringLiteral("px"), QStringLiteral("40")},
        {QStringLiteral("limit"), QStringLiteral("Longest the scroll down and back may take."), QStringLiteral("s"),
         QStringLiteral("300")},
        {QStringLiteral("browse-categories"), QStringLiteral("Comma-separated slugs of the categories browsed."),
         QStringLiteral("slugs"), QStringLiteral("kuhnya,odezhda,dom-i-uyut")},
        {QStringLiteral("browse-products"), QStringLiteral("Product pages opened while browsing."), QStringLiteral("N"),
         QStringLiteral("10")},
        {QStringLiteral("bare-runs"), QStringLiteral("Runs of the bare window (the median is taken)."),
         QStringLiteral("N"), QStringLiteral("3")},
        {QStringLiteral("drive"), QStringLiteral("Internal: run a drive (scroll, browse) in this process."),
         QStringLiteral("name")},
        {QStringLiteral("api"), QStringLiteral("Internal: the shop's API for a drive."), QStringLiteral("url")},
    });
}

inline ListingOptions readListingOptions(const QCommandLineParser &parser)
{
    ListingOptions o;
    o.drive = parser.value(QStringLiteral("drive"));
    o.apiUrl = parser.value(QStringLiteral("api"));
    o.category = parser.value(QStringLiteral("category"));
    o.scale = std::max(0, parser.value(QStringLiteral("scale")).toInt());
    o.step = std::max(1, parser.value(QStringLiteral("step")).toInt());
    o.limitSeconds = std::max(10, parser.value(QStringLiteral("limit")).toInt());
    o.browseCategories = parser.value(QStringLiteral("browse-categories")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    o.browseProducts = std::max(0, parser.value(QStringLiteral("browse-products")).toInt());
    o.bareRuns = std::max(1, parser.value(QStringLiteral("bare-runs")).toInt());
    return o;
}

// The options a client process is started with for `drive`.
inline QStringList driveArguments(const ListingOptions &o, const QString &drive, const QString &apiUrl)
{
    return {QStringLiteral("--drive"), drive,
            QStringLiteral("--api"), apiUrl,
            QStringLiteral("--category"), o.category,
            QStringLiteral("--step"), QString::number(o.step),
            QStringLiteral("--limit"), QString::number(o.limitSeconds),
            QStringLiteral("--browse-categories"), o.browseCategories.join(QLatin1Char(',')),
            QStringLiteral("--browse-products"), QString::number(o.browseProducts)};
}

} // namespace bench

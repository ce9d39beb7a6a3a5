#include "fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace shop {

namespace {

// The family name the bundled files declare ("Instrument Sans"); the program
// refers to it as "InstrumentSans", which is mapped onto it as a substitute.
QString &registeredFamily()
{
    static QString family = QStringLiteral("Instrument Sans");
    return family;
}

} // namespace

QStringList fontFamilies()
{
    return {registeredFamily(), QStringLiteral("Inter"), QStringLiteral("Noto Color Emoji")};
}

bool loadFonts()
{
    static int loaded = -1;
    if (loaded < 0) {
        loaded = 0;
        for (const char *weight : {"400Regular", "500Medium", "600SemiBold", "700Bold"}) {
            const int id = QFontDatabase::addApplicationFont(
                QStringLiteral(":/shop/fonts/InstrumentSans_%1.ttf").arg(QLatin1String(weight)));
            if (id < 0)
                continue;
            ++loaded;
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (!families.isEmpty())
                registeredFamily() = families.first();
        }
        QFont::insertSubstitutions(QStringLiteral("InstrumentSans"), fontFamilies());
    }
    QFont font = QGuiApplication::font();
    font.setFamilies(fontFamilies());
    font.setPixelSize(15);
    QGuiApplication::setFont(font);
    return loaded == 4;
}

} // namespace shop

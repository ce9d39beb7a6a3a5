/*
 * Loads Qt's Russian catalogues and installs them for the whole application, which owns the
 * translators.
 */
#include "qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace shop {

void installQtTranslations()
{
    static bool done = false;
    // Without an application object the call leaves the flag unset, so a later call can still
    // install them.
    if (done || !QCoreApplication::instance())
        return;
    done = true;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // "qt" gathers qtbase (and qtmultimedia); Qt Quick's texts come apart.
    for (const char *catalogue : {"qt", "qtdeclarative"}) {
        auto *translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(QLocale(QLocale::Russian), QLatin1String(catalogue), QStringLiteral("_"), folder))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
}

} // namespace shop

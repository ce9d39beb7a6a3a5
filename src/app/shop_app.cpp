#include "shop_app.h"
#include "core/env.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTranslator>
#include <QUrl>

namespace shop {

ShopApp::ShopApp(QObject *parent) : QObject(parent) {}
ShopApp::~ShopApp() = default;

void ShopApp::prepareApplication()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    QGuiApplication::setOrganizationName(QStringLiteral("shop"));
    QGuiApplication::setApplicationName(QStringLiteral("shop"));
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));

    auto *qtTranslator = new QTranslator(qApp);
    if (qtTranslator->load(QLocale(QLocale::Russian), QStringLiteral("qt"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTranslator);

    QQuickStyle::setStyle(QStringLiteral("Basic"));
}

bool ShopApp::start()
{
    prepareApplication();
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    const QUrl url(QStringLiteral("qrc:/qt/qml/Shop/App/Main.qml"));
    m_engine->setInitialProperties({{QStringLiteral("startRoute"), startRoute()}});
    m_engine->load(url);
    return !m_engine->rootObjects().isEmpty();
}

} // namespace shop

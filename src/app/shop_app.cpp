#include "shop_app.h"
#include "providers/app_scope.h"
#include "render_setup.h"
#include "startup_marks.h"
#include "widgets/fonts.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QScreen>
#include <QSettings>
#include <QTranslator>
#include <QUrl>

namespace shop {

namespace {
const QString kGeometryKey = QStringLiteral("window/geometry");
}

ShopApp::ShopApp(AppConfig config, QObject *parent) : QObject(parent), m_config(std::move(config)) {}

ShopApp::~ShopApp()
{
    saveGeometry();
    // The window goes before the state it shows.
    m_engine.reset();
    if (AppScope::current() == m_scope.get())
        AppScope::setCurrent(nullptr);
}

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
    loadFonts();
}

QQuickWindow *ShopApp::window() const
{
    if (!m_engine || m_engine->rootObjects().isEmpty())
        return nullptr;
    return qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
}

bool ShopApp::start()
{
    prepareApplication();
    chooseSceneGraphBackend();
    m_scope = std::make_unique<AppScope>(m_config);
    AppScope::setCurrent(m_scope.get());
    prefetchHome();
    // The keychain is asked while the window's QML loads.
    m_scope->session()->restoreNow();

    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    m_engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Shop/App/Main.qml")));
    QQuickWindow *w = window();
    if (!w)
        return false;
    restoreGeometry(w);
    if (StartupMarks::enabled())
        new StartupMarks(w, m_scope->catalogLoaders().home, this);
    return true;
}

void ShopApp::prefetchHome()
{
    // A window that opens on the home screen asks for its data as soon as the
    // session is known, while the shell and the screen are still being built.
    AppScope *scope = m_scope.get();
    auto start = [scope] {
        if (scope->session()->phase() != SessionNotifier::Loading && scope->router()->shellActive()
            && scope->router()->routeName() == QLatin1String("home"))
            scope->catalogLoaders().home->ensureStarted();
    };
    // After the loaders have taken in the new identity, so this first load is
    // not marked out of date by the same change.
    connect(scope->session(), &SessionNotifier::identityChanged, scope->catalogLoaders().home, start);
    start();
}

void ShopApp::restoreGeometry(QQuickWindow *window) const
{
    const QRect saved = QSettings().value(kGeometryKey).toRect();
    if (!saved.isValid() || saved.width() < 360 || saved.height() < 480)
        return;
    // Only where it is still on a screen (a monitor may have gone away).
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().intersects(saved)) {
            window->setGeometry(saved);
            return;
        }
    }
}

void ShopApp::saveGeometry() const
{
    if (QQuickWindow *w = window(); w && w->visibility() == QWindow::Windowed)
        QSettings().setValue(kGeometryKey, w->geometry());
}

} // namespace shop

// The Qt Quick Test runner: the QML modules the test file needs (imported by
// the generated qml_test_plugins.h), the application's locale, style and
// fonts, and a `TestEnv` singleton that tells tests where screenshots go.
#include "qml_test_plugins.h"
#include "ui/brand/fonts.h"

#include <QDir>
#include <QLocale>
#include <QObject>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQuickTest>

namespace {

class TestEnv : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString screenshotDir READ screenshotDir CONSTANT)
public:
    QString screenshotDir() const
    {
        const QString dir = QStringLiteral(SHOP_SCREENSHOT_DIR);
        QDir().mkpath(dir);
        return dir;
    }
};

class Setup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        shop::loadFonts();
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        qmlRegisterSingletonType<TestEnv>("Shop.Test", 1, 0, "TestEnv",
                                          [](QQmlEngine *, QJSEngine *) -> QObject * { return new TestEnv; });
    }
};

} // namespace

QUICK_TEST_MAIN_WITH_SETUP(shop_qml, Setup)

#include "qml_test_main.moc"

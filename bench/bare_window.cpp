// The toolkit's floor on this machine: a Qt Quick window with one rectangle,
// reporting its first frame the same way the client does.
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nWindow { width: 1280; height: 800; visible: true\n"
                      "  Rectangle { anchors.fill: parent; anchors.margins: 40; color: \"#2563EB\" } }",
                      QUrl());
    std::unique_ptr<QObject> root(component.create());
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    if (!window)
        return 1;
    bool first = true;
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [&first] {
        if (first) {
            first = false;
            std::printf("mark first-frame\n");
            std::fflush(stdout);
        }
    }, Qt::DirectConnection);
    return app.exec();
}

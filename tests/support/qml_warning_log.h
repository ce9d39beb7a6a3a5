#pragma once
// Records the warnings that QML prints (binding loops, type errors, failed
// assignments, console.warn …) while a test runs, so that the test can fail on
// any of them. Messages still reach the handler that was in place (QtTest's
// log) as before.
#include <QMessageLogContext>
#include <QStringList>

namespace shop::test {

class QmlWarningLog {
public:
    // Starts recording; one log at a time.
    QmlWarningLog();
    // Stops recording and puts the previous handler back.
    ~QmlWarningLog();
    QmlWarningLog(const QmlWarningLog &) = delete;
    QmlWarningLog &operator=(const QmlWarningLog &) = delete;

    // The recorded warnings since the last call, oldest first; the log is
    // empty afterwards.
    QStringList take();

    // Whether a message is a warning from QML: from the "qml" or "js"
    // categories (console.*, engine warnings), from Qt's own "qt.qml…"
    // categories, or naming the QML file it is about (qrc:/…, file:…).
    static bool isQmlWarning(QtMsgType type, const QMessageLogContext &context, const QString &message);
};

} // namespace shop::test

/*
 * Keeps QML warnings in one process-wide list by standing in as Qt's message handler from the
 * log's construction to its destruction. A message is classified first, stored if it counts as a
 * QML warning, and then handed to the handler found at construction. The mutex guards the list and
 * the recording flag, because Qt calls the handler on whichever thread logs.
 */
#include "qml_warning_log.h"

#include <QMutex>
#include <QMutexLocker>

namespace shop::test {

namespace {

QMutex g_mutex;
QtMessageHandler g_previous = nullptr;
bool g_recording = false;
QStringList g_warnings;

void record(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (QmlWarningLog::isQmlWarning(type, context, message)) {
        // The inner scope releases the mutex before forwarding, so a slow previous handler does
        // not hold up other threads or take().
        QMutexLocker lock(&g_mutex);
        if (g_recording)
            g_warnings << message;
    }
    if (g_previous)
        g_previous(type, context, message);
}

} // namespace

QmlWarningLog::QmlWarningLog()
{
    QMutexLocker lock(&g_mutex);
    Q_ASSERT(!g_recording);
    g_warnings.clear();
    g_recording = true;
    g_previous = qInstallMessageHandler(record);
}

QmlWarningLog::~QmlWarningLog()
{
    QMutexLocker lock(&g_mutex);
    g_recording = false;
    qInstallMessageHandler(g_previous);
    g_previous = nullptr;
    g_warnings.clear();
}

QStringList QmlWarningLog::take()
{
    QMutexLocker lock(&g_mutex);
    QStringList out;
    out.swap(g_warnings);
    return out;
}

bool QmlWarningLog::isQmlWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtWarningMsg && type != QtCriticalMsg && type != QtFatalMsg)
        return false;
    const QLatin1String category(context.category ? context.category : "");
    if (category == QLatin1String("qml") || category == QLatin1String("js")
        || category.startsWith(QLatin1String("qt.qml")))
        return true;
    return message.startsWith(QLatin1String("qrc:/")) || message.startsWith(QLatin1String("file:"))
           || message.startsWith(QLatin1String("<Unknown File>"));
}

} // namespace shop::test

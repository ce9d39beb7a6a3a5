#pragma once
// Keeps what one logging category prints for the life of this object, its
// debug lines turned on (or left as the rules have them, to see that they are
// off); every other message goes on to the previous handler.
#include <QLoggingCategory>
#include <QStringList>

namespace shop::test {

class LogCapture {
public:
    explicit LogCapture(const char *category, bool turnOn = true) : m_category(category)
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
        if (turnOn)
            QLoggingCategory::setFilterRules(QString::fromLatin1(category) + QStringLiteral(".debug=true"));
    }
    ~LogCapture()
    {
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList lines;

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (s_current && context.category && s_current->m_category == context.category)
            s_current->lines << text;
        else if (s_current && s_current->m_previous)
            s_current->m_previous(type, context, text);
    }

    QByteArray m_category;
    QtMessageHandler m_previous = nullptr;
    static inline LogCapture *s_current = nullptr;
};

} // namespace shop::test

/*
 * Carries a failed request's message, status and field errors, and picks the text the shopper sees
 * for an exception. Both exception types convert their text to UTF-8 while being built, so what()
 * can hand out a pointer that stays valid as long as the exception lives.
 */
#include "api_exception.h"

namespace shop {

ApiException::ApiException(QString message, std::optional<int> statusCode, FieldErrors fieldErrors)
    : m_message(std::move(message)), m_statusCode(statusCode), m_fieldErrors(std::move(fieldErrors)),
      m_utf8(m_message.toUtf8())
{
}

ApiException ApiException::unknownOutcome(QString message)
{
    ApiException e(message.isEmpty() ? QStringLiteral("Связь прервалась — не знаем, дошёл ли запрос.") : std::move(message));
    e.m_outcomeUnknown = true;
    return e;
}

QString ApiException::firstError(const QString &field) const
{
    for (const auto &[name, messages] : m_fieldErrors) {
        // An empty list yields an empty text here, the same answer as for a field without errors.
        if (name == field)
            return messages.value(0);
    }
    return {};
}

QVariantMap ApiException::fieldErrorMap() const
{
    QVariantMap map;
    for (const auto &[name, messages] : m_fieldErrors) {
        if (!messages.isEmpty())
            map.insert(name, messages.first());
    }
    return map;
}

DataFormatError::DataFormatError(QString detail) : m_detail(std::move(detail)), m_utf8(message().toUtf8()) {}

QString DataFormatError::message() const
{
    return QStringLiteral("Сервер прислал непонятный ответ. Попробуйте позже.");
}

// Exceptions of other types get the general text; their what() is not shown.
QString errorText(const std::exception &error)
{
    if (auto *api = dynamic_cast<const ApiException *>(&error))
        return api->message();
    if (auto *format = dynamic_cast<const DataFormatError *>(&error))
        return format->message();
    return QStringLiteral("Что-то пошло не так.");
}

} // namespace shop

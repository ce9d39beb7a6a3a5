#pragma once
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

namespace shop {

// Field name → messages, in the order the server sent the fields.
using FieldErrors = std::vector<std::pair<QString, QStringList>>;

// The one error of every failed API request. `message` is Russian text for the
// shopper and never empty.
class ApiException : public std::exception {
public:
    ApiException(QString message, std::optional<int> statusCode = std::nullopt, FieldErrors fieldErrors = {});

    const QString &message() const { return m_message; }
    std::optional<int> statusCode() const { return m_statusCode; }
    const FieldErrors &fieldErrors() const { return m_fieldErrors; }
    // The first message for a field, or an empty text.
    QString firstError(const QString &field) const;
    // Field name → first message, for forms in QML.
    QVariantMap fieldErrorMap() const;

    QString toString() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    std::optional<int> m_statusCode;
    FieldErrors m_fieldErrors;
    QByteArray m_utf8;
};

// A success answer whose body does not have the shape the caller needs.
class DataFormatError : public std::exception {
public:
    explicit DataFormatError(QString detail);
    QString message() const;
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_detail;
    QByteArray m_utf8;
};

// The Russian text to show for any exception a request or a reader may throw.
QString errorText(const std::exception &error);

} // namespace shop

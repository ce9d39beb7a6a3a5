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
//
// Two kinds of failure must be told apart by whoever made a write:
// - a refusal or a request that cannot have reached the shop (a status arrived,
//   or the connection failed before the whole request went out): nothing
//   happened there, so an optimistic change is rolled back;
// - an unknown outcome (`outcomeUnknown()`): a write (POST, PUT, PATCH, DELETE)
//   went out whole and its answer was lost (the connection dropped, or no
//   answer came within the time limit). The shop may or may not have acted.
//   The client never sends the write again on its own; the state holder reads
//   the state back (GET) to learn what happened, and never repeats the write
//   blindly. `statusCode()` is none and `message` says the answer was lost.
// A GET that loses its answer is an ordinary failure: reading twice is harmless.
class ApiException : public std::exception {
public:
    ApiException(QString message, std::optional<int> statusCode = std::nullopt, FieldErrors fieldErrors = {});
    // The failure of a write whose answer was lost after it went out; a
    // holder that knows which write it was says what to check in `message`.
    static ApiException unknownOutcome(QString message = QString());

    const QString &message() const { return m_message; }
    std::optional<int> statusCode() const { return m_statusCode; }
    const FieldErrors &fieldErrors() const { return m_fieldErrors; }
    bool outcomeUnknown() const { return m_outcomeUnknown; }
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
    bool m_outcomeUnknown = false;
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

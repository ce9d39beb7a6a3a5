#pragma once
// The rules of the sign-in and registration forms, kept out of QML so that
// tests reach them: the field validators with their messages, where a
// successful sign-in leads, and the link between the two pages.
#include <QString>
#include <QVariantMap>

namespace shop::auth {

// Each validator answers the message to show under its field, or an empty
// text when the value passes.
QString emailError(const QString &email);             // no "@": "Введите почту"
QString signInPasswordError(const QString &password); // empty: "Введите пароль"
QString nameError(const QString &name);               // blank: "Как к вам обращаться?"
QString newPasswordError(const QString &password);    // under 8 characters: "Не короче 8 символов"

// The registration's refusal when the documents were not accepted.
QString consentMissingMessage();

// Where the page leads once the shopper is signed in: `next` when it is a
// page of this application, otherwise the home tab. An address elsewhere
// ("https://host", "//host") or a path no route knows is never followed.
QString afterSignIn(const QString &next);

// The text a field shows: the validator's message when there is one, else
// the server's first message for the field's key.
QString fieldMessage(const QString &validatorMessage, const QVariantMap &serverErrors, const QString &key);

// The sign-up page's trimmed phone: none (an empty text) when only blanks
// were typed.
QString optionalPhone(const QString &phone);

} // namespace shop::auth

#pragma once
// The API bearer token, kept in the system's secure storage (the keychain)
// and nowhere else. Nothing here ever logs or shows the token.
#include "api_exception.h"

#include <QCoroTask>
#include <QString>
#include <optional>

namespace shop {

// The keychain refused to store or delete the token. It is an ApiException
// without a status, so that the screens which show a failed sign-in or
// sign-out show this message the same way.
class TokenStorageError : public ApiException {
public:
    using ApiException::ApiException;
};

class LocalStore;

class TokenStorage {
public:
    static constexpr const char *key = "shop_api_token";

    // `service` names the keychain entry's owner; tests pass a unique one so
    // that they never touch the program's own entry.
    // `pending`, when given, remembers across runs a token that the keychain
    // refused to delete (see clear()).
    explicit TokenStorage(QString service = QStringLiteral("shop"), const LocalStore *pending = nullptr);

    const QString &service() const { return m_service; }

    // The stored token, or none when there is none or the keychain cannot be
    // read: a failure here only means the shopper starts as a guest. A token
    // whose deletion the keychain refused earlier is deleted first and never
    // read back.
    QCoro::Task<std::optional<QString>> read() const;
    // Replaces the stored token; throws TokenStorageError when the keychain
    // refuses.
    QCoro::Task<> write(QString token) const;
    // Deletes the stored token; deleting a token that is not there succeeds.
    // Throws TokenStorageError when the keychain refuses; the process forgets
    // the token all the same (no further request carries it), and the
    // deletion is tried again by the first read of the next run.
    QCoro::Task<> clear() const;

    // Reads go to the keychain once per service and process; afterwards the
    // process's own writes and clears keep the remembered value current.
    // Tests that must see the keychain itself forget it first.
    static void forgetKnown();
    // Makes every deletion fail as the keychain's refusal does. The Secret
    // Service that the tests run cannot be told to refuse one deletion while
    // it still serves reads and writes, so the tests that need a refusing
    // keychain set this; nothing else does.
    static void setRefuseDeletesForTesting(bool refuse);

private:
    QCoro::Task<bool> deleteEntry() const;

    QString m_service;
    const LocalStore *m_pending = nullptr;
};

} // namespace shop

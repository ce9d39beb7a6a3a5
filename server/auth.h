#pragma once
// Accounts: password hashes, bearer tokens and the shopper's profile record.
#include "shop.h"

namespace demo {

// "pbkdf2_sha256$<iterations>$<salt>$<hash>", salt and hash in base64.
QString hashPassword(const QString &password);
// The same, with a given salt (the seed uses fixed salts to stay deterministic).
QString hashPassword(const QString &password, const QByteArray &salt);
bool verifyPassword(const QString &password, const QString &stored);

// A new random token for the user; only its SHA-256 is kept.
QString issueToken(Shop &shop, qint64 userId, const QString &deviceName);
QByteArray tokenDigest(const QString &token);

// The profile as "/auth/me" answers it, with the unread counters.
Json meJson(Shop &shop, qint64 userId);

} // namespace demo

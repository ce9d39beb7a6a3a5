/*
 * Registers and signs in shoppers, edits their profile and password, and turns a bearer token back
 * into a user. Sign-in and registration both end in session, which issues a token and returns it
 * with the profile; later requests present that token to authenticate, which looks up its digest
 * among tokens that aren't revoked. Handlers gather input errors in a Validation and call check()
 * before they write, and the code after that call relies on the input being valid. Password hashes
 * carry their own salt and iteration count, so verification depends on the stored string and not
 * on the current settings.
 */
#include "auth.h"

#include "formats.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace demo {

namespace {

// Applies to new hashes. verifyPassword reads the count from the stored string, so changing this
// number leaves existing passwords valid.
constexpr int pbkdf2Iterations = 120000;
// The error text in checkNewPassword spells out the 8, so the two have to change together.
constexpr int passwordMin = 8;
constexpr int failedLoginLimit = 20; // per e-mail within ten minutes

// The password is hashed as UTF-8, so Cyrillic letters count in full. The 32-byte length must stay
// as it is: sameBytes rejects a different length, and stored hashes would stop matching.
QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations, 32);
}

// count must be a multiple of 4, because the buffer is filled in 32-bit words: 16 bytes take 4
// words, 32 bytes take 8. The system generator is used since the results serve as salts and
// tokens.
QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), count / 4);
    return bytes;
}

// Runs through the whole array even after a difference, so the time taken doesn't show how many
// leading bytes were right. diff collects the differing bits and stays 0 only for equal arrays.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

std::optional<QString> bearerToken(const Request &request)
{
    const QByteArray header = request.header("authorization").trimmed();
    if (!header.startsWith("Bearer ") && !header.startsWith("bearer "))
        return std::nullopt;
    // 7 is the length of "Bearer " with its space. Latin-1 maps each byte to one character, and
    // tokenDigest converts back the same way.
    const QString token = QString::fromLatin1(header.mid(7).trimmed());
    if (token.isEmpty())
        return std::nullopt;
    return token;
}

// One text for an unknown address and for a wrong password, so the answer doesn't reveal which
// addresses have an account.
QString genericLoginFailure() { return QStringLiteral("Неверная почта или пароль."); }

// The answer of sign-in and registration: {"token", "user"} at the top level.
Response session(Shop &shop, qint64 userId, const Json &body, int status)
{
    // The device name comes from the client, so it is cut to 60 characters before it is stored
    // with the token.
    QString device = textField(body, "device_name").value_or(QStringLiteral("mobile")).left(60);
    const QString token = issueToken(shop, userId, device);
    return Response::json({{"token", utf8(token)}, {"user", meJson(shop, userId)}}, status);
}

// Name, e-mail and phone of a profile form; shared by registration and editing.
struct ProfileInput {
    QString name;
    QString email;
    // Empty when no phone was given, and also when the given one couldn't be normalized; in the
    // second case an error has been added as well. Callers store an empty value as NULL.
    std::optional<QString> phone;
};

// Adds its findings to v and returns whatever it read, so the result may be used only after the
// caller's v.check(). exceptUserId leaves one account out of the duplicate search; registration
// passes 0 as it has no row of its own yet.
ProfileInput readProfile(const Json &body, Validation &v, Shop &shop, qint64 exceptUserId)
{
    ProfileInput in;
    in.name = textField(body, "name").value_or(QString()).trimmed();
    if (in.name.isEmpty())
        v.add(QStringLiteral("name"), QStringLiteral("Укажите имя."));
    else if (in.name.size() > 100)
        v.add(QStringLiteral("name"), QStringLiteral("Имя — не длиннее 100 символов."));

    // Trimmed and lower-cased here and in login alike. If one of them changed, a shopper could
    // register an address that sign-in doesn't find.
    in.email = textField(body, "email").value_or(QString()).trimmed().toLower();
    if (in.email.isEmpty())
        v.add(QStringLiteral("email"), QStringLiteral("Укажите почту."));
    else if (!looksLikeEmail(in.email))
        v.add(QStringLiteral("email"), QStringLiteral("Проверьте адрес почты."));
    else if (shop.db.one(QStringLiteral("SELECT id FROM users WHERE email = ? AND id <> ?"), {in.email, exceptUserId}))
        v.add(QStringLiteral("email"), QStringLiteral("Эта почта уже зарегистрирована."));

    const QString phone = textField(body, "phone").value_or(QString()).trimmed();
    // The phone is optional: a blank one passes without an error, while one that normalizePhone
    // rejects is reported.
    if (!phone.isEmpty()) {
        in.phone = normalizePhone(phone);
        if (!in.phone)
            v.add(QStringLiteral("phone"), QStringLiteral("Телефон в формате +7 900 123-45-67."));
    }
    return in;
}

// The tests are chained, so one password yields at most one message. The password isn't trimmed,
// neither here nor in login, so spaces at its ends count.
void checkNewPassword(const Json &body, Validation &v)
{
    const QString password = textField(body, "password").value_or(QString());
    if (password.size() < passwordMin)
        v.add(QStringLiteral("password"), QStringLiteral("Пароль — не короче 8 символов."));
    else if (password.size() > 200)
        v.add(QStringLiteral("password"), QStringLiteral("Пароль слишком длинный."));
    else if (textField(body, "password_confirmation").value_or(QString()) != password)
        v.add(QStringLiteral("password"), QStringLiteral("Пароли не совпадают."));
}

Response registerAccount(Shop &shop, Context &c)
{
    const Json &body = c.body();
    Validation v;
    // The profile, the password and the consent are all examined before v.check(), so the shopper
    // sees every problem at once.
    const ProfileInput in = readProfile(body, v, shop, 0);
    checkNewPassword(body, v);
    if (!flagField(body, "consent"))
        v.add(QStringLiteral("consent"), QStringLiteral("Нужно согласие на обработку персональных данных."));
    v.check();

    // Dereferencing the password field relies on the check above: a missing password is treated as
    // empty there and fails the minimum length. The opening balance of 300 is repeated in the
    // title of the notification below, so both must change together.
    const qint64 id = shop.db.insert(
        QStringLiteral("INSERT INTO users (name, email, phone, password_hash, marketing_consent, bonus_balance, created_at) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {in.name, in.email, in.phone ? QVariant(*in.phone) : QVariant(), hashPassword(*textField(body, "password")),
         flagField(body, "marketing") ? 1 : 0, 300, nowIso()});
    shop.db.insert(QStringLiteral("INSERT INTO notifications (user_id, icon, title, body, is_read, created_at) VALUES (?, ?, ?, ?, 0, ?)"),
                   {id, QStringLiteral("🎁"), QStringLiteral("300 приветственных баллов"),
                    QStringLiteral("Баллами можно оплатить часть следующего заказа."), nowIso()});
    // The new account is signed in at once, with 201 as the status instead of the 200 of a
    // sign-in.
    return session(shop, id, body, 201);
}

// The order matters here: the attempt limit comes before the costly hashing, the password before
// the blocked flag, and failures are cleared only after both have passed.
Response login(Shop &shop, Context &c)
{
    const Json &body = c.body();
    const QString email = textField(body, "email").value_or(QString()).trimmed().toLower();
    const QString password = textField(body, "password").value_or(QString());
    Validation v;
    if (email.isEmpty())
        v.add(QStringLiteral("email"), QStringLiteral("Введите почту."));
    if (password.isEmpty())
        v.add(QStringLiteral("password"), QStringLiteral("Введите пароль."));
    v.check();

    // Failures are counted by the address typed in, whether or not an account has it. A refused
    // attempt adds no row, so waiting is enough: the count drops as failures become older than 600
    // seconds.
    const qint64 recentFailures = shop.db.scalar(QStringLiteral("SELECT COUNT(*) FROM login_failures WHERE email = ? AND at > ?"),
                                                 {email, isoAgo(600)}).toLongLong();
    if (recentFailures >= failedLoginLimit)
        fail(429, QStringLiteral("Слишком много попыток входа. Попробуйте через несколько минут."));

    const auto user = shop.db.one(QStringLiteral("SELECT id, password_hash, blocked FROM users WHERE email = ?"), {email});
    // An unknown address costs the same hashing time as a wrong password.
    static const QString decoy = hashPassword(QStringLiteral("decoy-password"));
    // verifyPassword has to stand left of "&& user": the other way round, an unknown address would
    // skip the hashing and answer faster. The user test still matters, because someone typing the
    // decoy's own password would otherwise match without an account.
    const bool matches = verifyPassword(password, user ? user->value(QStringLiteral("password_hash")).toString() : decoy) && user;
    if (!matches) {
        // Stored before wrong.check(), which ends the request; after it the failure would never be
        // counted.
        shop.db.insert(QStringLiteral("INSERT INTO login_failures (email, at) VALUES (?, ?)"), {email, nowIso()});
        Validation wrong;
        wrong.add(QStringLiteral("email"), genericLoginFailure());
        wrong.check();
    }
    // Tested after the password, so the blocked state is shown only to someone who knows it.
    if (user->value(QStringLiteral("blocked")).toBool())
        fail(403, QStringLiteral("Аккаунт заблокирован. Напишите нам на почту магазина."), "account_blocked");
    // A successful sign-in resets the counter, so earlier typing mistakes don't add up with later
    // ones.
    shop.db.exec(QStringLiteral("DELETE FROM login_failures WHERE email = ?"), {email});
    return session(shop, user->value(QStringLiteral("id")).toLongLong(), body, 200);
}

Response updateMe(Shop &shop, Context &c)
{
    const Json &body = c.body();
    Validation v;
    // Leaving out the user's own row lets them save the form with their address unchanged.
    const ProfileInput in = readProfile(body, v, shop, c.me().id);
    v.check();
    // c.me() holds the address as it was when the request was authenticated, so it serves as the
    // old value.
    const bool emailChanged = in.email != c.me().email;
    // All form fields are written each time, so a body without a phone clears the stored one. A
    // changed address loses its verified mark; an unchanged one keeps it.
    shop.db.exec(QStringLiteral("UPDATE users SET name = ?, email = ?, phone = ?, marketing_consent = ?, "
                                "email_verified = CASE WHEN ? THEN 0 ELSE email_verified END WHERE id = ?"),
                 {in.name, in.email, in.phone ? QVariant(*in.phone) : QVariant(),
                  flagField(body, "marketing") ? 1 : 0, emailChanged ? 1 : 0, c.me().id});
    // Read from the database again, so the answer shows the values just stored and not those in
    // c.me().
    return Response::json({{"data", meJson(shop, c.me().id)}});
}

Response changePassword(Shop &shop, Context &c)
{
    const Json &body = c.body();
    Validation v;
    // The hash is fetched here because authenticate doesn't load it into the user.
    const auto stored = shop.db.scalar(QStringLiteral("SELECT password_hash FROM users WHERE id = ?"), {c.me().id}).toString();
    // A wrong current password is only noted at this point, so problems with the new one are
    // reported in the same answer.
    if (!verifyPassword(textField(body, "current_password").value_or(QString()), stored))
        v.add(QStringLiteral("current_password"), QStringLiteral("Текущий пароль указан неверно."));
    checkNewPassword(body, v);
    v.check();
    shop.db.exec(QStringLiteral("UPDATE users SET password_hash = ? WHERE id = ?"), {hashPassword(*textField(body, "password")), c.me().id});
    // Other devices sign in again with the new password; this one stays.
    shop.db.exec(QStringLiteral("UPDATE tokens SET revoked = 1 WHERE user_id = ? AND id <> ?"), {c.me().id, c.me().tokenId});
    return Response::json({{"message", "Пароль изменён."}});
}

} // namespace

// The same password and salt give the same string. Base64 never contains "$", so verifyPassword
// can split the result into exactly four parts.
QString hashPassword(const QString &password, const QByteArray &salt)
{
    return QStringLiteral("pbkdf2_sha256$%1$%2$%3")
        .arg(pbkdf2Iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(derive(password, salt, pbkdf2Iterations).toBase64()));
}

// A fresh 16-byte salt for each call gives two users with the same password different hashes.
QString hashPassword(const QString &password) { return hashPassword(password, randomBytes(16)); }

// Repeats the derivation with the salt and count taken from the stored string and compares the
// results.
bool verifyPassword(const QString &password, const QString &stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    // An empty or foreign string fails here and counts as a wrong password; an empty one, for
    // example, splits into a single part.
    if (parts.size() != 4 || parts[0] != QLatin1String("pbkdf2_sha256"))
        return false;
    // toInt() gives 0 for text that isn't a number, so the test below covers that case as well as
    // zero and negative counts.
    const int iterations = parts[1].toInt();
    if (iterations < 1)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    return sameBytes(derive(password, salt, iterations), expected);
}

// Tokens are found by equality, so the digest must come out the same each time and can't be
// salted. A single fast hash is enough because a token is 32 random bytes and not something a
// person chose.
QByteArray tokenDigest(const QString &token)
{
    return QCryptographicHash::hash(token.toLatin1(), QCryptographicHash::Sha256).toHex();
}

QString issueToken(Shop &shop, qint64 userId, const QString &deviceName)
{
    // 32 random bytes become 64 hex characters, plain ASCII that fits in a header.
    const QString token = QString::fromLatin1(randomBytes(32).toHex());
    shop.db.insert(QStringLiteral("INSERT INTO tokens (user_id, token_hash, device_name, created_at) VALUES (?, ?, ?, ?)"),
                   {userId, QString::fromLatin1(tokenDigest(token)), deviceName, nowIso()});
    return token;
}

Json meJson(Shop &shop, qint64 userId)
{
    // Profile and both unread counters come from one statement, so they describe the same moment.
    const auto u = shop.db.one(QStringLiteral(
        "SELECT u.name, u.email, u.phone, u.email_verified, u.marketing_consent, u.bonus_balance, "
        "(SELECT COUNT(*) FROM chat_messages m WHERE m.user_id = u.id AND m.mine = 0 AND m.is_read = 0) AS unread_chats, "
        "(SELECT COUNT(*) FROM notifications n WHERE n.user_id = u.id AND n.is_read = 0) AS unread_notifications "
        "FROM users u WHERE u.id = ?"), {userId});
    if (!u)
        notFound();
    const Row &r = *u;
    return {
        {"id", userId},
        {"name", utf8(r.value("name").toString())},
        {"email", utf8(r.value("email").toString())},
        {"phone", r.value("phone").isNull() ? Json(nullptr) : Json(utf8(r.value("phone").toString()))},
        {"email_verified", r.value("email_verified").toBool()},
        {"marketing_consent", r.value("marketing_consent").toBool()},
        {"bonus_balance", r.value("bonus_balance").toLongLong()},
        {"unread_chats", r.value("unread_chats").toLongLong()},
        {"unread_notifications", r.value("unread_notifications").toLongLong()},
    };
}

// With required set, a missing or unknown token fails with 401 and a blocked account with 403.
// Without it both cases return nullopt, and the request can go on as a guest's.
std::optional<User> authenticate(Shop &shop, const Request &request, bool required)
{
    const auto token = bearerToken(request);
    std::optional<Row> row;
    if (token) {
        // token_id is renamed because both tables have an id column, and u.id keeps the plain
        // name. A revoked token finds no row and is treated like an unknown one.
        row = shop.db.one(QStringLiteral(
            "SELECT t.id AS token_id, u.id, u.name, u.email, u.phone, u.email_verified, u.marketing_consent, "
            "u.bonus_balance, u.blocked FROM tokens t JOIN users u ON u.id = t.user_id "
            "WHERE t.token_hash = ? AND t.revoked = 0"), {QString::fromLatin1(tokenDigest(*token))});
    }
    if (!row) {
        if (required)
            fail(401, QStringLiteral("Нужно войти заново."));
        return std::nullopt;
    }
    if (row->value("blocked").toBool()) {
        if (required)
            fail(403, QStringLiteral("Аккаунт заблокирован. Напишите нам на почту магазина."), "account_blocked");
        return std::nullopt;
    }
    User u;
    u.id = row->value("id").toLongLong();
    // Logout and changePassword need to know which token made the request: the first revokes it,
    // the second spares it.
    u.tokenId = row->value("token_id").toLongLong();
    u.name = row->value("name").toString();
    u.email = row->value("email").toString();
    if (!row->value("phone").isNull())
        u.phone = row->value("phone").toString();
    u.emailVerified = row->value("email_verified").toBool();
    u.marketing = row->value("marketing_consent").toBool();
    u.bonus = row->value("bonus_balance").toLongLong();
    return u;
}

// Registration and sign-in are public since the caller has no token yet; the other routes act on
// c.me().
void addAuthRoutes(Router &router, Shop &shop)
{
    router.add("POST", QStringLiteral("auth/register"), Access::Public, [&shop](Context &c) { return registerAccount(shop, c); });
    router.add("POST", QStringLiteral("auth/login"), Access::Public, [&shop](Context &c) { return login(shop, c); });
    router.add("GET", QStringLiteral("auth/me"), Access::Account,
               [&shop](Context &c) { return Response::json({{"data", meJson(shop, c.me().id)}}); });
    router.add("PATCH", QStringLiteral("auth/me"), Access::Account, [&shop](Context &c) { return updateMe(shop, c); });
    router.add("PUT", QStringLiteral("auth/password"), Access::Account, [&shop](Context &c) { return changePassword(shop, c); });
    router.add("POST", QStringLiteral("auth/logout"), Access::Account, [&shop](Context &c) {
        // Ends this session alone; the user's other devices keep their tokens. The row stays, and
        // authenticate passes over it because of the flag.
        shop.db.exec(QStringLiteral("UPDATE tokens SET revoked = 1 WHERE id = ?"), {c.me().tokenId});
        return Response::json({{"message", "Вы вышли из аккаунта."}});
    });
}

} // namespace demo

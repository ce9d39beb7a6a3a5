// The rules of the sign-in, registration, profile and settings pages: every
// validator with its message, where a sign-in leads for each kind of "next"
// (read from the sign-in page's location as the router reads it), the
// avatar's first character, the menus' badges and routes, and the password
// form's own check.
#include "features/auth/auth_rules.h"
#include "features/profile/profile_rules.h"
#include "models/account.h"
#include "router/redirect.h"
#include "router/route_table.h"

#include <QTest>

using namespace shop;

// Checks the account pages' rule functions directly, with no widgets and no network. A slot whose
// name ends in _data fills a table, and Qt Test then runs its partner once per row; the partner
// fetches cells by column name, so the names and types on both sides must agree. The slots share
// no fields and each builds its own input, so they can run alone or in another order. Expected
// texts are compared exactly, which means a reworded message in the rules has to be changed here
// too.
class AccountFormsRulesTest : public QObject {
    Q_OBJECT
private slots:
    void validators_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        // A passing row gives QString() here. Qt compares a null string equal to an empty one, so
        // a validator may return either to say that the value is fine.
        QTest::addColumn<QString>("message"); // empty: passes
        const QString email = QStringLiteral("Введите почту");
        const QString password = QStringLiteral("Введите пароль");
        const QString name = QStringLiteral("Как к вам обращаться?");
        const QString shortPassword = QStringLiteral("Не короче 8 символов");
        // The address check pinned here is loose: "demo.example.com" fails for want of an @, while
        // a lone "@" passes. A stricter rule would break the third row.
        QTest::newRow("e-mail empty") << "email" << "" << email;
        QTest::newRow("e-mail without @") << "email" << "demo.example.com" << email;
        QTest::newRow("e-mail with @ only") << "email" << "@" << QString();
        QTest::newRow("e-mail with spaces around") << "email" << "  demo@example.com " << QString();
        // A sign-in password only has to be non-empty. A single space passes, so the value must
        // not be trimmed first, and "1" passes because length is not judged at sign-in.
        QTest::newRow("sign-in password empty") << "password" << "" << password;
        QTest::newRow("sign-in password of a space") << "password" << " " << QString();
        QTest::newRow("sign-in password short is the server's business") << "password" << "1" << QString();
        // Unlike a password, a name is judged without its surrounding whitespace: a space, a tab
        // and a space count as no name.
        QTest::newRow("name empty") << "name" << "" << name;
        QTest::newRow("name of blanks") << "name" << " \t " << name;
        QTest::newRow("name") << "name" << " Аня " << QString();
        // Seven characters fail and eight pass. The last row adds a space to seven characters to
        // reach eight, so a new password is measured as typed, without trimming.
        QTest::newRow("new password of 7") << "newPassword" << "1234567" << shortPassword;
        QTest::newRow("new password empty") << "newPassword" << "" << shortPassword;
        QTest::newRow("new password of 8") << "newPassword" << "12345678" << QString();
        QTest::newRow("new password of 7 and a space counts 8") << "newPassword" << "1234567 " << QString();
    }
    void validators()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QString got;
        // The field cell picks the validator. The final else takes "newPassword" and also a
        // misspelt or new field name, so a further validator needs a branch of its own before it.
        if (field == QLatin1String("email"))
            got = auth::emailError(value);
        else if (field == QLatin1String("password"))
            got = auth::signInPasswordError(value);
        else if (field == QLatin1String("name"))
            got = auth::nameError(value);
        else
            got = auth::newPasswordError(value);
        QCOMPARE(got, message);
    }

    void fixedMessages()
    {
        QCOMPARE(auth::consentMissingMessage(), QStringLiteral("Без согласия с документами регистрация невозможна."));
        // The two entries are compared character for character: here they differ by a trailing
        // space, in the next check by the case of one letter. Trimming or folding case would hide
        // both differences.
        QCOMPARE(profile::passwordMismatch(QStringLiteral("secret12"), QStringLiteral("secret12 ")),
                 QStringLiteral("Пароли не совпадают."));
        QCOMPARE(profile::passwordMismatch(QStringLiteral("Secret12"), QStringLiteral("secret12")),
                 QStringLiteral("Пароли не совпадают."));
        QCOMPARE(profile::passwordMismatch(QString(), QString()), QString()); // left to the server
        // Equal entries pass even when they are short and padded with blanks; this check looks at
        // equality and leaves length to the new password validator.
        QCOMPARE(profile::passwordMismatch(QStringLiteral(" a "), QStringLiteral(" a ")), QString());
    }

    // The query text after "/login?next=", as it stands in the location, and
    // where a successful sign-in leads: both the page and the router's
    // redirect for a signed-in shopper on the sign-in page.
    void nextAfterSignIn_data()
    {
        QTest::addColumn<QString>("rawNext");
        QTest::addColumn<QString>("target");
        // These four rows are accepted targets. A slash may stand raw or as %2F, the encoded ? and
        // = come back as part of the path "/orders/5?placed=1", and "/42" is returned as it is,
        // not expanded to a longer form.
        QTest::newRow("a plain path") << "/checkout" << "/checkout";
        QTest::newRow("an encoded path") << "%2Fcheckout" << "/checkout";
        QTest::newRow("an order with its flag") << "%2Forders%2F5%3Fplaced%3D1" << "/orders/5?placed=1";
        QTest::newRow("the short form of an order") << "%2F42" << "/42";
        // From here on each value falls back to "/home". Encoded forms sit beside plain ones
        // because the decision has to be made on the decoded text: "%2F%2Felsewhere" shows no
        // leading slashes until it is decoded.
        QTest::newRow("an absolute address") << "https://elsewhere" << "/home";
        QTest::newRow("an encoded absolute address") << "https%3A%2F%2Felsewhere%2Fcheckout" << "/home";
        // This value starts with a slash, yet URL rules read "//elsewhere" as a host name, so
        // testing for a leading slash alone is not enough.
        QTest::newRow("another host without a scheme") << "//elsewhere" << "/home";
        QTest::newRow("another host, encoded") << "%2F%2Felsewhere%2Fcheckout" << "/home";
        // Decodes to a slash and a backslash. Browsers treat a backslash in a web address like a
        // slash, which makes this another spelling of "//elsewhere".
        QTest::newRow("a backslash host") << "%2F%5Celsewhere" << "/home";
        QTest::newRow("a path no route knows") << "/unknown" << "/home";
        QTest::newRow("a relative path") << "checkout" << "/home";
        QTest::newRow("empty") << "" << "/home";
        QTest::newRow("javascript") << "javascript:alert(1)" << "/home";
    }
    void nextAfterSignIn()
    {
        QFETCH(QString, rawNext);
        QFETCH(QString, target);
        for (const char *page : {"/login", "/register"}) {
            // The raw text is appended without encoding it again, so the decoding done by
            // matchLocation is part of what is tested.
            const QString location = QLatin1String(page) + QStringLiteral("?next=") + rawNext;
            const RouteMatch match = matchLocation(location);
            // The route's name is the page path without its slash, "/login" giving "login".
            // Checking it first shows that the query did not disturb the match before its
            // parameter is used.
            QCOMPARE(match.name, QString::fromLatin1(page).mid(1));
            const QString next = match.params.value(QStringLiteral("next")).toString();
            QCOMPARE(auth::afterSignIn(next), target);
            // The router moves a signed-in shopper off the page to the same place.
            const std::optional<QString> redirected =
                redirectOnce(SessionPhase::Authenticated, location, QStringLiteral("/home"));
            // QVERIFY leaves the function on failure, so the next line never dereferences an empty
            // optional.
            QVERIFY(redirected);
            QCOMPARE(*redirected, target);
        }
    }

    void serverFieldMessages()
    {
        // Server messages are keyed by field name, the same key that is passed as the last
        // argument of fieldMessage.
        const QVariantMap server{{QStringLiteral("email"), QStringLiteral("Эта почта уже зарегистрирована.")}};
        // The server's message shows until a validator has one of its own.
        QCOMPARE(auth::fieldMessage({}, server, QStringLiteral("email")), QStringLiteral("Эта почта уже зарегистрирована."));
        QCOMPARE(auth::fieldMessage(QStringLiteral("Введите почту"), server, QStringLiteral("email")),
                 QStringLiteral("Введите почту"));
        // The server said nothing about this field and no validator did either, so the result is
        // empty and the e-mail's message does not leak over.
        QCOMPARE(auth::fieldMessage({}, server, QStringLiteral("phone")), QString());
        // An optional phone of blanks counts as not given. In the next check the outer blanks go
        // while the one inside the number stays.
        QCOMPARE(auth::optionalPhone(QStringLiteral("   ")), QString());
        QCOMPARE(auth::optionalPhone(QStringLiteral(" +7 900 ")), QStringLiteral("+7 900"));
    }

    void avatarLetter_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("letter");
        // Names with nothing visible in them get a question mark, so the avatar is not left blank.
        QTest::newRow("empty") << "" << "?";
        QTest::newRow("blanks") << "   " << "?";
        QTest::newRow("lower-case Cyrillic") << "алексей" << "А";
        QTest::newRow("leading blank") << " борис" << "Б";
        // "е" and a combining acute accent: one character on screen.
        QTest::newRow("letter with a combining accent") << QStringLiteral("е\u0301ва") << QStringLiteral("Е\u0301");
        // This emoji takes two UTF-16 units in a QString. Taking only the first unit would yield
        // half a surrogate pair, which is not a printable character.
        QTest::newRow("emoji outside the basic plane") << QStringLiteral("😀 Вера") << QStringLiteral("😀");
        // A family of three joined by zero-width joiners.
        QTest::newRow("joined emoji") << QStringLiteral("👩\u200D👩\u200D👦 семья") << QStringLiteral("👩\u200D👩\u200D👦");
        // A flag is two regional letters of two UTF-16 units each, four units in all, and has to
        // come back whole.
        QTest::newRow("flag") << QStringLiteral("🇷🇺") << QStringLiteral("🇷🇺");
    }
    void avatarLetter()
    {
        QFETCH(QString, name);
        QFETCH(QString, letter);
        QCOMPARE(profile::avatarLetter(name), letter);
    }

    void accountMenu()
    {
        Me me;
        me.unreadChats = 12;
        me.unreadNotifications = 0;
        // The menu is built from the counts in me at the time of the call; a later change to me
        // needs a new call, as at the end of this test.
        const QVariantList menu = profile::accountMenu(me);
        QCOMPARE(menu.size(), 5);
        QStringList labels, routes;
        QList<qint64> badges;
        for (const QVariant &entry : menu) {
            const QVariantMap map = entry.toMap();
            labels << map.value(QStringLiteral("label")).toString();
            routes << map.value(QStringLiteral("route")).toString();
            // A missing badge key converts to 0 just as a stored 0 does, so the list below accepts
            // either for an entry without a count.
            badges << map.value(QStringLiteral("badge")).toLongLong();
        }
        QCOMPARE(labels, (QStringList{QStringLiteral("Мои заказы"), QStringLiteral("Чат с магазином"),
                                      QStringLiteral("Уведомления"), QStringLiteral("Адреса и получатели"),
                                      QStringLiteral("Настройки профиля")}));
        QCOMPARE(routes, (QStringList{QStringLiteral("/orders"), QStringLiteral("/chat"), QStringLiteral("/notifications"),
                                      QStringLiteral("/addresses"), QStringLiteral("/settings")}));
        // The 12 unread chats land on the second entry, the chat, and the zero on the third shows
        // that the two counts are not swapped.
        QCOMPARE(badges, (QList<qint64>{0, 12, 0, 0, 0}));
        // Every entry leads to a route of the table.
        for (const QString &route : routes)
            QVERIFY2(!matchLocation(route).isError(), qPrintable(route));

        me.unreadNotifications = 3;
        // Index 2 is the notifications entry, relying on the order checked above.
        QCOMPARE(profile::accountMenu(me).at(2).toMap().value(QStringLiteral("badge")).toLongLong(), 3);
    }

    void shopLinksAndFooter()
    {
        const QVariantList links = profile::shopLinks(QStringLiteral("https://shop.test"));
        QStringList urls;
        for (const QVariant &entry : links)
            urls << entry.toMap().value(QStringLiteral("url")).toString();
        // The first link is the base address itself, and the documents' paths are appended to it
        // with a single slash.
        QCOMPARE(urls, (QStringList{QStringLiteral("https://shop.test"), QStringLiteral("https://shop.test/privacy"),
                                    QStringLiteral("https://shop.test/oferta")}));
        QCOMPARE(profile::footer(QStringLiteral("shop.test"), QStringLiteral("0.1.5+6")),
                 QStringLiteral("shop.test · сборка 0.1.5+6"));
        // value(0) gives an invalid variant when the list is empty, so an empty menu shows up as a
        // wrong label and not as an out-of-range access.
        const QVariantMap signOut = profile::signOutMenu().value(0).toMap();
        QCOMPARE(signOut.value(QStringLiteral("label")).toString(), QStringLiteral("Выйти"));
        QVERIFY(signOut.value(QStringLiteral("destructive")).toBool());
    }
};

// Provides main with a core application only, so the tests need no display. The .moc include that
// follows is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(AccountFormsRulesTest)
#include "account_forms_rules_test.moc"

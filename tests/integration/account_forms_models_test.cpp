// The view-models of the sign-in, registration, profile and settings pages
// against shops on loopback: what the forms send (trimmed e-mail, the password
// as typed, no phone when blank), what the validators and the password check
// stop before anything is sent, the refusals' messages and field errors in the
// right form, the demo shop's accounts (the demo shopper, a blocked one, a
// fresh registration), the guest's cart handed over once, and the profile tab
// from guest to shopper and back.
#include "counting_proxy.h"
#include "demo_server.h"
#include "features/auth/login_model.h"
#include "features/auth/register_model.h"
#include "features/profile/profile_model.h"
#include "features/profile/settings_model.h"
#include "models/cart.h"
#include "models/home.h"
#include "providers/app_scope.h"
#include "state_fixture.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace shop;
using shop::test::await;
using shop::test::RecordedRequest;
using shop::test::ScriptedShop;

namespace {

const QString demoEmail = QStringLiteral("demo@example.com");
const QString demoPassword = QStringLiteral("demo12345");

Json bodyOf(const RecordedRequest &request) { return Json::parse(request.body.toStdString(), nullptr, false); }

// A text field of a request body; "<null>" or "<missing>" otherwise.
QString textOf(const Json &body, const char *key)
{
    if (!body.contains(key))
        return QStringLiteral("<missing>");
    if (body[key].is_null())
        return QStringLiteral("<null>");
    return body[key].is_string() ? QString::fromStdString(body[key].get<std::string>()) : QStringLiteral("<not a text>");
}

// The demo shop behind a relay that counts what the client asks for.
struct CountedDemoShop {
    test::DemoServer server;
    CountingProxy proxy{quint16(server.baseUrl().port())};
    bool listening = proxy.listen(0);
    QUrl apiUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(proxy.port())); }
    qsizetype count(const QString &call) const { return proxy.requests().count(call); }
};

QString uniqueEmail()
{
    return QStringLiteral("new-%1@example.com").arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
}

} // namespace

class AccountFormsModelsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { TokenStorage::forgetKnown(); }

    // Sign-in sends the e-mail without the blanks around it and the password
    // exactly as typed; the refusal's message shows and the page is no longer
    // busy; nothing is remembered of a refused attempt.
    void signInSendsTrimmedEmailAndExactPassword()
    {
        ScriptedShop shop;
        QVERIFY(shop.started());
        shop.on("POST", "/auth/login", 422,
                R"({"message":"Неверная почта или пароль.","errors":{"email":["Неверная почта или пароль."]}})");
        test::StateFixture fixture;
        AppScope scope(fixture.config(shop.apiUrl()));
        QTRY_COMPARE(scope.session()->phase(), SessionNotifier::Guest);

        LoginModel model(&scope);
        QSignalSpy changes(&model, &LoginModel::formChanged);
        auto running = model.attempt(QStringLiteral("  demo@example.com \t"), QStringLiteral(" pass word "));
        QVERIFY(model.loading()); // busy at once
        QVERIFY(model.error().isEmpty());
        const ActionResult result = await(std::move(running));
        QVERIFY(!result.ok);
        QCOMPARE(result.message, QStringLiteral("Неверная почта или пароль."));
        QCOMPARE(model.error(), QStringLiteral("Неверная почта или пароль."));
        QVERIFY(!model.loading());
        QVERIFY(model.emailError().isEmpty()); // the refusal is shown once, under the fields
        QVERIFY(changes.size() >= 2);

        const QList<RecordedRequest> sent = shop.requestsFor("POST /auth/login");
        QCOMPARE(sent.size(), 1);
        const Json body = bodyOf(sent.first());
        QCOMPARE(textOf(body, "email"), QStringLiteral("demo@example.com"));
        QCOMPARE(textOf(body, "password"), QStringLiteral(" pass word "));
        QCOMPARE(scope.session()->phase(), SessionNotifier::Guest);
        QVERIFY(scope.localStore().lastEmail().isEmpty());

        // A new attempt clears the last refusal while it runs.
        auto again = model.attempt(QStringLiteral("demo@example.com"), QStringLiteral("x"));
        QVERIFY(model.error().isEmpty());
        await(std::move(again));
        QCOMPARE(shop.count("POST /auth/login"), 2);
    }

    // What the validators and the consent stop never reaches the server.
    void invalidFormsSendNothing_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("values"); // login: e-mail, password; register: name, e-mail, phone, password
        QTest::addColumn<bool>("consent");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        QTest::newRow("sign-in: e-mail without @") << "login" << QStringList{"demo.example.com", "demo12345"} << false
                                                   << "email" << "Введите почту";
        QTest::newRow("sign-in: empty password") << "login" << QStringList{"demo@example.com", ""} << false
                                                 << "password" << "Введите пароль";
        QTest::newRow("registration: blank name") << "register" << QStringList{"  ", "a@b.ru", "", "12345678"} << true
                                                  << "name" << "Как к вам обращаться?";
        QTest::newRow("registration: e-mail without @") << "register" << QStringList{"Аня", "ab.ru", "", "12345678"}
                                                        << true << "email" << "Введите почту";
        QTest::newRow("registration: 7-character password") << "register" << QStringList{"Аня", "a@b.ru", "", "1234567"}
                                                             << true << "password" << "Не короче 8 символов";
        QTest::newRow("registration: no consent") << "register" << QStringList{"Аня", "a@b.ru", "", "12345678"} << false
                                                  << "error" << "Без согласия с документами регистрация невозможна.";
    }
    void invalidFormsSendNothing()
    {
        QFETCH(QString, form);
        QFETCH(QStringList, values);
        QFETCH(bool, consent);
        QFETCH(QString, field);
        QFETCH(QString, message);
        ScriptedShop shop;
        QVERIFY(shop.started());
        test::StateFixture fixture;
        AppScope scope(fixture.config(shop.apiUrl()));
        QTRY_COMPARE(scope.session()->phase(), SessionNotifier::Guest);

        QObject *model = nullptr;
        ActionResult result;
        LoginModel login(&scope);
        RegisterModel registration(&scope);
        if (form == QLatin1String("login")) {
            model = &login;
            result = await(login.attempt(values[0], values[1]));
        } else {
            model = &registration;
            registration.setConsent(consent);
            result = await(registration.attempt(values[0], values[1], values[2], values[3]));
        }
        QVERIFY(!result.ok);
        QVERIFY(result.message.isEmpty());
        QVERIFY(!model->property("loading").toBool());
        const QString property = field == QLatin1String("error") ? field : field + QStringLiteral("Error");
        QCOMPARE(model->property(qPrintable(property)).toString(), message);
        QTest::qWait(50);
        QCOMPARE(shop.calls(), QByteArrayList());
    }

    // Registration sends what the form holds, trimmed, and no phone when none
    // was typed; the server's first message for each field shows under it,
    // and its general message above the button.
    void registrationSendsTheFormAndShowsServerErrors_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("phoneSent");
        QTest::newRow("empty phone") << "" << false;
        QTest::newRow("phone of blanks") << "   " << false;
        QTest::newRow("phone with blanks around") << " +7 900 123-45-67 " << true;
    }
    void registrationSendsTheFormAndShowsServerErrors()
    {
        QFETCH(QString, phone);
        QFETCH(bool, phoneSent);
        ScriptedShop shop;
        QVERIFY(shop.started());
        shop.on("POST", "/auth/register", 422,
                R"({"message":"Эта почта уже зарегистрирована.","errors":{"email":["Эта почта уже зарегистрирована.","second"],"phone":["Телефон в формате +7 900 123-45-67."]}})");
        test::StateFixture fixture;
        AppScope scope(fixture.config(shop.apiUrl()));
        QTRY_COMPARE(scope.session()->phase(), SessionNotifier::Guest);

        RegisterModel model(&scope);
        model.setConsent(true);
        model.setMarketing(true);
        const ActionResult result =
            await(model.attempt(QStringLiteral(" Аня "), QStringLiteral(" anya@example.com "), phone, QStringLiteral("пароль 123 ")));
        QVERIFY(!result.ok);
        const QList<RecordedRequest> sent = shop.requestsFor("POST /auth/register");
        QCOMPARE(sent.size(), 1);
        const Json body = bodyOf(sent.first());
        QCOMPARE(textOf(body, "name"), QStringLiteral("Аня"));
        QCOMPARE(textOf(body, "email"), QStringLiteral("anya@example.com"));
        QCOMPARE(textOf(body, "password"), QStringLiteral("пароль 123 "));
        QVERIFY(body.contains("marketing") && body["marketing"] == true);
        QCOMPARE(textOf(body, "phone"), phoneSent ? QStringLiteral("+7 900 123-45-67") : QStringLiteral("<null>"));

        QCOMPARE(model.error(), QStringLiteral("Эта почта уже зарегистрирована."));
        QCOMPARE(model.emailError(), QStringLiteral("Эта почта уже зарегистрирована."));
        QCOMPARE(model.phoneError(), QStringLiteral("Телефон в формате +7 900 123-45-67."));
        QVERIFY(model.nameError().isEmpty());
        QVERIFY(model.passwordError().isEmpty());
        QVERIFY(!model.loading());

        // The next attempt clears them while it runs.
        auto again = model.attempt(QStringLiteral("Аня"), QStringLiteral("anya2@example.com"), {}, QStringLiteral("12345678"));
        QVERIFY(model.emailError().isEmpty());
        QVERIFY(model.phoneError().isEmpty());
        QVERIFY(model.error().isEmpty());
        await(std::move(again));
    }

    // The demo shop: a wrong password and the blocked account show their
    // messages and leave a guest; the demo shopper's sign-in hands the guest's
    // two cart lines and its favourite over once, remembers the e-mail (never the password) and
    // leads on to "next".
    void demoShopSignIn()
    {
        CountedDemoShop shop;
        QVERIFY2(shop.server.isRunning(), qPrintable(shop.server.errorText()));
        QVERIFY(shop.listening);
        test::StateFixture fixture;
        AppScope scope(fixture.config(shop.apiUrl()));
        QTRY_COMPARE(scope.session()->phase(), SessionNotifier::Guest);
        const HomeData home = await(scope.catalogLoaders().home->future());
        QVERIFY(!home.rails.isEmpty() && home.rails.first().products.size() >= 2);
        await(scope.cart()->add(home.rails.first().products.at(0)));
        await(scope.cart()->add(home.rails.first().products.at(1)));
        QCOMPARE(scope.cart()->count(), qint64(2));
        QList<qint64> guestVariants;
        for (const CartLine &line : scope.cart()->state().lines)
            guestVariants << line.variantId;
        QCOMPARE(guestVariants.size(), 2);
        const qint64 favourite = home.rails.first().products.at(0).id;
        await(scope.favorites()->toggle(favourite));

        LoginModel model(&scope);
        model.setNext(QStringLiteral("/checkout"));
        QCOMPARE(model.target(), QStringLiteral("/checkout"));
        QCOMPARE(model.registerRoute(), QStringLiteral("/register?next=%2Fcheckout"));

        ActionResult result = await(model.attempt(demoEmail, QStringLiteral("wrong-password")), 30000);
        QVERIFY(!result.ok);
        QCOMPARE(model.error(), QStringLiteral("Неверная почта или пароль."));
        result = await(model.attempt(QStringLiteral("blocked@example.com"), demoPassword), 30000);
        QVERIFY(!result.ok);
        QCOMPARE(model.error(), QStringLiteral("Аккаунт заблокирован. Напишите нам на почту магазина."));
        QCOMPARE(scope.session()->phase(), SessionNotifier::Guest);
        QCOMPARE(scope.cart()->count(), qint64(2)); // the guest's cart is untouched

        shop.proxy.reset();
        result = await(model.attempt(QStringLiteral(" ") + demoEmail, demoPassword), 30000);
        QVERIFY2(result.ok, qPrintable(result.message));
        QCOMPARE(scope.session()->phase(), SessionNotifier::Authenticated);
        QVERIFY(model.error().isEmpty());
        QVERIFY(!model.loading());
        QCOMPARE(shop.count(QStringLiteral("POST /api/v1/auth/login")), 1);
        QCOMPARE(shop.count(QStringLiteral("POST /api/v1/cart/merge")), 1);
        QCOMPARE(shop.count(QStringLiteral("POST /api/v1/favorites/merge")), 1);
        // Both guest lines are in the account's cart now (it may hold more),
        // and the machine keeps no guest copy.
        for (qint64 variant : guestVariants)
            QVERIFY2(scope.cart()->quantityOf(variant) >= 1, qPrintable(QString::number(variant)));
        QVERIFY(await(scope.localStore().readCart()).isEmpty());
        QVERIFY(scope.favorites()->contains(favourite));

        QCOMPARE(scope.localStore().lastEmail(), demoEmail);
        QFile prefs(fixture.settingsFile());
        QVERIFY(prefs.open(QIODevice::ReadOnly));
        QVERIFY(!prefs.readAll().contains(demoPassword.toUtf8()));
        QCOMPARE(LoginModel(&scope).lastEmail(), demoEmail); // offered the next time
    }

    // A fresh account on the demo shop: signed in at once under its name.
    void demoShopRegistration()
    {
        test::DemoServer server;
        QVERIFY2(server.isRunning(), qPrintable(server.errorText()));
        test::StateFixture fixture;
        AppScope scope(fixture.config(server.apiUrl()));
        QTRY_COMPARE(scope.session()->phase(), SessionNotifier::Guest);

        RegisterModel model(&scope);
        model.setNext(QStringLiteral("https://elsewhere"));
        QCOMPARE(model.target(), QStringLiteral("/home"));
        model.setConsent(true);
        const QString email = uniqueEmail();
        const ActionResult result =
            await(model.attempt(QStringLiteral("Новый Покупатель"), email, QStringLiteral("  "), QStringLiteral("password1")), 30000);
        QVERIFY2(result.ok, qPrintable(result.message));
        QCOMPARE(scope.session()->phase(), SessionNotifier::Authenticated);
        QCOMPARE(scope.session()->me()->name, QStringLiteral("Новый Покупатель"));
        QCOMPARE(scope.session()->me()->email, email);
        QVERIFY(!scope.session()->me()->phone);
        QCOMPARE(scope.localStore().lastEmail(), email);

        // The same e-mail again: the server's message under "Почта".
        RegisterModel twice(&scope);
        twice.setConsent(true);
        const ActionResult refused =
            await(twice.attempt(QStringLiteral("Ещё раз"), email, {}, QStringLiteral("password1")), 30000);
        QVERIFY(!refused.ok);
        QCOMPARE(twice.emailError(), QStringLiteral("Эта почта уже зарегистрирована."));
    }

    // The profile tab follows the session: a guest's invitation, the demo
    // shopper's card and menus, and back to the invitation after signing out.
    void profileFollowsTheSession()
    {
        test::DemoServer server;
        QVERIFY2(server.isRunning(), qPrintable(server.errorText()));
        test::StateFixture fixture;
        AppScope scope(fixture.config(server.apiUrl()));
        ProfileModel model(&scope);
        QVERIFY(model.loading());
        QTRY_VERIFY(!model.loading());
        QVERIFY(!model.signedIn());
        QCOMPARE(model.title(), QStringLiteral("Войти"));
        QVERIFY(model.accountMenu().isEmpty());
        QCOMPARE(model.returnRoute(), QStringLiteral("/profile"));
        QVERIFY(model.footer().contains(QStringLiteral(" · сборка 0.1.5+6")));

        QSignalSpy changed(&model, &ProfileModel::sessionChanged);
        await(scope.session()->login(demoEmail, demoPassword), 30000);
        QVERIFY(changed.size() >= 1);
        QVERIFY(model.signedIn());
        QCOMPARE(model.title(), QStringLiteral("Кабинет"));
        const Me *me = scope.session()->me();
        QCOMPARE(model.name(), me->name);
        QCOMPARE(model.avatarLetter(), me->name.left(1).toUpper());
        QCOMPARE(model.bonusBalance(), QString::number(me->bonusBalance));
        const QVariantMap chat = model.accountMenu().at(1).toMap();
        QCOMPARE(chat.value(QStringLiteral("badge")).toLongLong(), me->unreadChats);

        const ActionResult out = await(resultOf(scope.session()->logout()), 30000);
        QVERIFY(out.ok);
        QVERIFY(!model.signedIn());
        QCOMPARE(model.title(), QStringLiteral("Войти"));
    }

    // Settings: the forms start from the profile; a mismatch of the new
    // passwords sends nothing; each form's refusal shows only under its own
    // fields; a save clears only its own form's errors.
    void settingsFormsKeepTheirOwnErrors()
    {
        CountedDemoShop shop;
        QVERIFY2(shop.server.isRunning(), qPrintable(shop.server.errorText()));
        QVERIFY(shop.listening);
        test::StateFixture fixture;
        AppScope scope(fixture.config(shop.apiUrl()));
        QTRY_COMPARE(scope.session()->phase(), SessionNotifier::Guest);
        await(scope.session()->login(demoEmail, demoPassword), 30000);
        const Me me = *scope.session()->me();

        SettingsModel model(&scope);
        QCOMPARE(model.initialName(), me.name);
        QCOMPARE(model.initialEmail(), me.email);
        QCOMPARE(model.initialPhone(), me.phone.value_or(QString()));
        QCOMPARE(model.initialMarketing(), me.marketingConsent);
        QSignalSpy profileSaved(&model, &SettingsModel::profileSaved);
        QSignalSpy profileRefused(&model, &SettingsModel::profileRefused);
        QSignalSpy passwordSaved(&model, &SettingsModel::passwordSaved);
        QSignalSpy passwordRefused(&model, &SettingsModel::passwordRefused);

        // A trailing space makes the repeat differ: nothing is sent.
        shop.proxy.reset();
        ActionResult result = await(model.savePassword(demoPassword, QStringLiteral("newpass123"), QStringLiteral("newpass123 ")));
        QVERIFY(!result.ok);
        QCOMPARE(model.repeatPasswordError(), QStringLiteral("Пароли не совпадают."));
        QVERIFY(!model.savingPassword());
        QTest::qWait(50);
        QCOMPARE(shop.proxy.requests(), QStringList());
        QCOMPARE(passwordRefused.size(), 0); // no toast for the page's own check

        // A wrong current password: the server's message under its field only.
        result = await(model.savePassword(QStringLiteral("not-the-password"), QStringLiteral("newpass123"),
                                          QStringLiteral("newpass123")), 30000);
        QVERIFY(!result.ok);
        QCOMPARE(model.currentPasswordError(), QStringLiteral("Текущий пароль указан неверно."));
        QVERIFY(model.repeatPasswordError().isEmpty());
        QVERIFY(model.nameError().isEmpty() && model.emailError().isEmpty() && model.phoneError().isEmpty());
        QCOMPARE(passwordRefused.size(), 1);
        QCOMPARE(shop.count(QStringLiteral("PUT /api/v1/auth/password")), 1);

        // A refused profile keeps the password form's errors and shows its own.
        result = await(model.saveProfile(QStringLiteral("  "), QStringLiteral("12"), QStringLiteral("broken"), true), 30000);
        QVERIFY(!result.ok);
        QVERIFY(!model.emailError().isEmpty());
        QVERIFY(!model.phoneError().isEmpty());
        QCOMPARE(model.currentPasswordError(), QStringLiteral("Текущий пароль указан неверно."));
        QCOMPARE(profileRefused.size(), 1);
        QCOMPARE(profileRefused.first().first().toString(), result.message);
        QCOMPARE(scope.session()->me()->email, me.email); // nothing changed on the server

        // A valid save: the errors of this form go, the session holds the answer.
        auto saving = model.saveProfile(QStringLiteral(" Алексей Новый "), me.phone.value_or(QString()), me.email, false);
        QVERIFY(model.savingProfile());
        QVERIFY(model.emailError().isEmpty());
        result = await(std::move(saving), 30000);
        QVERIFY2(result.ok, qPrintable(result.message));
        QVERIFY(!model.savingProfile());
        QCOMPARE(profileSaved.size(), 1);
        QCOMPARE(scope.session()->me()->name, QStringLiteral("Алексей Новый"));
        QCOMPARE(scope.session()->me()->marketingConsent, false);

        // The password itself.
        result = await(model.savePassword(demoPassword, QStringLiteral("newpass123"), QStringLiteral("newpass123")), 30000);
        QVERIFY2(result.ok, qPrintable(result.message));
        QCOMPARE(passwordSaved.size(), 1);
        QVERIFY(model.currentPasswordError().isEmpty());
        QCOMPARE(scope.session()->phase(), SessionNotifier::Authenticated);
    }

    // A save that ends after its page closed tells nobody and breaks nothing.
    void saveEndingAfterThePageClosed()
    {
        test::DemoServer server;
        QVERIFY2(server.isRunning(), qPrintable(server.errorText()));
        test::StateFixture fixture;
        AppScope scope(fixture.config(server.apiUrl()));
        QTRY_COMPARE(scope.session()->phase(), SessionNotifier::Guest);
        await(scope.session()->login(demoEmail, demoPassword), 30000);

        auto model = std::make_unique<SettingsModel>(&scope);
        auto saving = model->saveProfile(QStringLiteral("Закрыли"), {}, demoEmail, false);
        model.reset();
        const ActionResult result = await(std::move(saving), 30000);
        QVERIFY2(result.ok, qPrintable(result.message));
        QCOMPARE(scope.session()->me()->name, QStringLiteral("Закрыли"));
    }
};

QTEST_MAIN(AccountFormsModelsTest)
#include "account_forms_models_test.moc"

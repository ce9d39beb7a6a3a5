// The session against the real demo shop and the real keychain: the start-up
// decision for each kind of stored token, sign-out without a server, and
// several expiry reports at once.
#include "core/api_client.h"
#include "models/cart.h"
#include "providers/action_result.h"
#include "providers/app_scope.h"
#include "providers/local_cards_notifier.h"
#include "recording_server.h"
#include "demo_server.h"
#include "state_fixture.h"

#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

using namespace shop;
using shop::test::await;

namespace {

// Builds an AppScope over a prepared keychain and local store, then checks the session phase,
// cart, favourites and stored token it ends up with. StateFixture holds what outlives a scope: a
// token or guest data has to be written there before the scope is constructed, because the
// start-up decision reads it. The session begins in Loading and settles while the event loop runs,
// so the tests poll with QTRY macros or await a task before they compare. Each test creates its
// own server, fixture and scope in that order, so the scope is destroyed first and no object is
// shared between tests.
const QString demoEmail = QStringLiteral("demo@example.com");
const QString demoPassword = QStringLiteral("demo12345");

// A token the demo shop accepts, got the way the program gets one.
QString signInToken(const QUrl &apiUrl)
{
    // The provider answers with no token, since this client has not signed in yet. The inner
    // lambda captures nothing, so its coroutine needs nothing from the temporary lambda that
    // started it.
    ApiClient api(apiUrl, [] { return []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; }(); });
    const Json answer = await(api.post(QStringLiteral("/auth/login"),
                                       Json{{"email", utf8(demoEmail)}, {"password", utf8(demoPassword)},
                                            {"device_name", "mobile"}}));
    return _text(field(answer, "token"));
}

// Matches on the variant id alone, whatever the quantity or product; an empty cart gives false.
bool hasVariant(const CartState &cart, std::int64_t variantId)
{
    return std::any_of(cart.lines.cbegin(), cart.lines.cend(),
                       [variantId](const CartLine &line) { return line.variantId == variantId; });
}

// A guest line no account holds: if it ever reached the server, the account
// cart would show it.
const std::int64_t leftoverVariant = 987654;
// Favourites are looked up by product id and cart lines by variant id, so the guest leftovers need
// one of each.
const std::int64_t leftoverProduct = 876543;

} // namespace

// Qt Test runs each private slot as a test, in declaration order; a slot ending in _data supplies
// the rows for the slot of the same name.
class StateSessionTest : public QObject {
    Q_OBJECT
private slots:
    void startsAsGuestWithoutAnyRequest()
    {
        test::RecordingServer server;
        QVERIFY(server.start());
        test::StateFixture fixture;
        AppScope scope(fixture.config(QUrl(server.baseUrl().toString() + QStringLiteral("/api/v1"))));
        // Nothing has run the event loop since the constructor, so the session must still be
        // undecided here.
        QCOMPARE(scope.session()->phase(), SessionNotifier::Loading);
        QTRY_COMPARE(scope.session()->phase(), SessionNotifier::Guest);
        QTRY_VERIFY(!scope.cart()->loading());
        QVERIFY(scope.session()->me() == nullptr);
        // Counted only after both the session and the cart have settled; straight after
        // construction a zero would prove nothing.
        QCOMPARE(server.requests().size(), 0);
    }

    void restoresStoredSession_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("serverUp");
        QTest::addColumn<int>("phase");
        QTest::addColumn<bool>("tokenKept");

        // "valid" is a marker, not a token: the test swaps it for one obtained by signing in. The
        // phase travels as an int to match its column type.
        QTest::newRow("accepted token") << QStringLiteral("valid") << true << int(SessionNotifier::Authenticated) << true;
        QTest::newRow("refused token is deleted") << QStringLiteral("revoked-token-0000") << true
                                                  << int(SessionNotifier::Guest) << false;
        // Differs from the first row only in the server, so keeping the token here and deleting it
        // in the second row separates "refused" from "could not ask".
        QTest::newRow("unreachable server keeps it") << QStringLiteral("valid") << false << int(SessionNotifier::Guest)
                                                     << true;
    }

    void restoresStoredSession()
    {
        QFETCH(QString, token);
        QFETCH(bool, serverUp);
        QFETCH(int, phase);
        QFETCH(bool, tokenKept);

        test::DemoServer server;
        QVERIFY2(server.isRunning(), qPrintable(server.errorText()));
        test::StateFixture fixture;
        // The demo server is running in every row, so even the unreachable case stores a genuine
        // token; only the address given to the scope changes later.
        const QString stored = token == QStringLiteral("valid") ? signInToken(server.apiUrl()) : token;
        QVERIFY(!stored.isEmpty());
        await(fixture.tokens().write(stored));
        // Guest data left on the machine: a restored session loads the
        // account's own cart and favourites and merges nothing.
        CartLine leftover;
        leftover.variantId = leftoverVariant;
        leftover.productId = leftoverProduct;
        leftover.name = QStringLiteral("Остаток гостя");
        leftover.price = 100;
        await(fixture.store().writeCart({leftover.toJson()}));
        await(fixture.store().writeFavorites({leftoverProduct}));

        const QUrl apiUrl = serverUp ? server.apiUrl() : test::unreachableApiUrl();
        AppScope scope(fixture.config(apiUrl));
        // Attached before the event loop runs again, so it sees the move out of Loading. The count
        // of 1 below means start-up goes straight to its final phase, with no passing Guest on the
        // way to Authenticated.
        QSignalSpy phases(scope.session(), &SessionNotifier::stateChanged);
        QTRY_VERIFY_WITH_TIMEOUT(scope.session()->phase() != SessionNotifier::Loading, 10000);
        QCOMPARE(int(scope.session()->phase()), phase);
        QCOMPARE(phases.size(), 1);

        const std::optional<QString> after = fixture.storedToken();
        QCOMPARE(after.has_value(), tokenKept);
        // A failed QCOMPARE returns from the test, so a value is present whenever this
        // dereferences it.
        if (tokenKept)
            QCOMPARE(*after, stored);

        if (phase == SessionNotifier::Authenticated) {
            QVERIFY(scope.session()->me() != nullptr);
            QCOMPARE(scope.session()->me()->email, demoEmail);
            // The seeded account has two cart lines and three favourites.
            QTRY_VERIFY_WITH_TIMEOUT(scope.cart()->state().serverTotal.has_value(), 10000);
            // Read only once serverTotal is set: the phase can turn Authenticated before the
            // account's cart has arrived.
            QCOMPARE(scope.cart()->state().lines.size(), 2);
            QVERIFY(!hasVariant(scope.cart()->state(), leftoverVariant));
            QTRY_COMPARE_WITH_TIMEOUT(scope.favorites()->count(), 3, 10000);
            QVERIFY(!scope.favorites()->contains(leftoverProduct));
            QVERIFY(await(fixture.store().readCart()).isEmpty());
            QTRY_VERIFY(await(fixture.store().readFavorites()).isEmpty());
        } else {
            // A guest start keeps the guest's own data.
            QTRY_VERIFY(!scope.cart()->loading());
            QVERIFY(hasVariant(scope.cart()->state(), leftoverVariant));
            QTRY_VERIFY(scope.favorites()->contains(leftoverProduct));
        }
    }

    void signOutWhileOfflineStillSignsOut()
    {
        test::DemoServer server;
        QVERIFY2(server.isRunning(), qPrintable(server.errorText()));
        test::StateFixture fixture;
        AppScope scope(fixture.config(server.apiUrl()));
        // Lets the start-up decision finish first, so it cannot overlap with the sign-in below.
        QTRY_COMPARE(scope.session()->phase(), SessionNotifier::Guest);

        await(scope.session()->login(demoEmail, demoPassword));
        QCOMPARE(scope.session()->phase(), SessionNotifier::Authenticated);
        QVERIFY(fixture.storedToken().has_value());
        // Compared without polling: the cart and favourites must already be filled when the login
        // task completes.
        QVERIFY(!scope.cart()->isEmpty());
        QVERIFY(scope.favorites()->count() > 0);

        // Stopped before the sign-out, so the shop cannot confirm it; the phase, token, cart and
        // favourites must be cleared locally by the time logout completes.
        server.stop();
        await(scope.session()->logout());
        QCOMPARE(scope.session()->phase(), SessionNotifier::Guest);
        QVERIFY(!fixture.storedToken().has_value());
        QVERIFY(scope.cart()->isEmpty());
        QVERIFY(!scope.cart()->loading());
        QCOMPARE(scope.favorites()->count(), 0);
    }

    void severalExpiryReportsEndTheSessionOnce()
    {
        test::DemoServer server;
        QVERIFY2(server.isRunning(), qPrintable(server.errorText()));
        test::StateFixture fixture;
        AppScope scope(fixture.config(server.apiUrl()));
        QTRY_COMPARE(scope.session()->phase(), SessionNotifier::Guest);
        await(scope.session()->login(demoEmail, demoPassword));
        QVERIFY(!scope.cart()->isEmpty());

        // The shop forgets the token behind the program's back.
        const QString token = *fixture.storedToken();
        // The token goes in as a coroutine parameter, which is copied into the coroutine frame. A
        // capture would live in the temporary inner lambda and dangle once that is destroyed.
        ApiClient other(server.apiUrl(), [token] {
            return [](QString t) -> QCoro::Task<std::optional<QString>> { co_return t; }(token);
        });
        // Sent through a separate client, so the scope's session still believes it is signed in
        // and learns otherwise only from its own requests.
        await(other.post(QStringLiteral("/auth/logout")));

        // Both spies start after the sign-in, so its changes are not counted.
        QSignalSpy sessionChanges(scope.session(), &SessionNotifier::stateChanged);
        QSignalSpy cartChanges(scope.cart(), &CartNotifier::stateChanged);
        int failures = 0;
        // The coroutine reaches failures through this lambda object, so the lambda must outlive
        // the tasks; being declared before the vector, it is destroyed after it.
        auto probe = [&failures](ApiClient &api) -> QCoro::Task<> {
            try {
                co_await api.get(QStringLiteral("/auth/me"));
            } catch (const ApiException &e) {
                if (e.statusCode() == 401)
                    ++failures;
            }
        };
        // Holding the tasks unawaited puts all four requests in flight together; awaiting each in
        // turn would let the first refusal end the session before the second request.
        std::vector<QCoro::Task<>> running;
        for (int i = 0; i < 4; ++i)
            running.push_back(probe(scope.api()));
        QTRY_COMPARE(failures, 4);
        QTRY_COMPARE(scope.session()->phase(), SessionNotifier::Guest);
        // Let any late report arrive before counting.
        QTest::qWait(100);
        // Four 401 answers, one session change and one cart change: the later reports must find
        // the session already ended and do nothing.
        QCOMPARE(sessionChanges.size(), 1);
        QCOMPARE(cartChanges.size(), 1);
        QVERIFY(scope.cart()->isEmpty());
        QCOMPARE(scope.favorites()->count(), 0);
        QVERIFY(!fixture.storedToken().has_value());
    }

    // Every action started from QML answers the one who started it: two forms
    // sending at once each get their own refusal, with its field errors, and
    // a refused sign-in leaves no trace.
    void eachCallerGetsItsOwnAnswer()
    {
        test::DemoServer server;
        QVERIFY2(server.isRunning(), qPrintable(server.errorText()));
        test::StateFixture fixture;
        AppScope scope(fixture.config(server.apiUrl()));
        QTRY_COMPARE(scope.session()->phase(), SessionNotifier::Guest);
        QQmlEngine engine;
        // keep(name) is the callback of one form: it stores the answer under its name.
        const QJSValue keep = engine.evaluate(
            QStringLiteral("var answers = {}; (function (name) { return function (r) { answers[name] = r } })"));
        QVERIFY(keep.isCallable());

        // Neither call is awaited, so both are pending together and a shared result slot would mix
        // up their answers.
        QCoro::QmlTask wrongPassword = scope.session()->login(QVariant(demoEmail), QVariant(QStringLiteral("не тот пароль")));
        QCoro::QmlTask badRegistration = scope.session()->registerAccount(
            QVariant(QStringLiteral("не почта")), QVariant(false), QVariant(QStringLiteral("Вера")),
            QVariant(QStringLiteral("fresh12345")), QVariant());
        wrongPassword.then(keep.call({QStringLiteral("signIn")}));
        badRegistration.then(keep.call({QStringLiteral("registration")}));

        // This refers to the same JavaScript object the callbacks fill, so answers stored later
        // show up here. Either may come first, hence the wait for both.
        const QJSValue global = engine.globalObject().property(QStringLiteral("answers"));
        QTRY_VERIFY(!global.property(QStringLiteral("signIn")).isUndefined()
                    && !global.property(QStringLiteral("registration")).isUndefined());
        // A failed conversion would yield a default ActionResult, so the message and field errors
        // are checked as well as ok.
        const ActionResult signIn = global.property(QStringLiteral("signIn")).toVariant().value<ActionResult>();
        const ActionResult registration = global.property(QStringLiteral("registration")).toVariant().value<ActionResult>();
        QVERIFY(!signIn.ok);
        QVERIFY(!signIn.message.isEmpty());
        QVERIFY(!registration.ok);
        QVERIFY(registration.fieldErrors.contains(QStringLiteral("email")));
        // Fails only if the sign-in carries an "email" error and also the registration's exact
        // message, the sign of one answer delivered twice.
        QVERIFY(!signIn.fieldErrors.contains(QStringLiteral("email")) || signIn.message != registration.message);
        QCOMPARE(scope.session()->phase(), SessionNotifier::Guest);
        QVERIFY(!fixture.storedToken().has_value());

        // And a sign-in that goes through answers ok, with nothing to show.
        const ActionResult done = await(resultOf(scope.session()->login(demoEmail, demoPassword)));
        QVERIFY(done.ok);
        QVERIFY(done.message.isEmpty());
        QCOMPARE(scope.session()->phase(), SessionNotifier::Authenticated);
    }
};

// Runs on a QCoreApplication, which gives the waits an event loop without needing a display.
QTEST_GUILESS_MAIN(StateSessionTest)
#include "state_session_test.moc"

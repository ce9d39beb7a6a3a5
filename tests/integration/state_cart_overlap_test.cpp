// Signed-in cart changes made faster than the shop answers: each goes to the
// shop only after the one before it was answered, so the shop sees them in
// the order the shopper made them; while a change waits, an earlier answer or
// refusal never takes the newer quantity off the screen; and once all are
// answered the screen shows exactly the shop's last word (or, when every
// change was refused, the cart from before them).
//
// The shop here holds its cart answers until the test releases them, which a
// scripted server that answers at once cannot do.
#include "providers/app_scope.h"
#include "state_fixture.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <functional>
#include <optional>

using namespace shop;
using shop::test::await;

namespace {

// A loopback HTTP server that answers some requests at once (`immediate`) and
// keeps the others until `release` answers them.
class HoldingShop : public QObject {
public:
    struct Held {
        QByteArray call; // "METHOD /path" below /api/v1
        QByteArray body;
        QPointer<QTcpSocket> socket;
    };
    using Immediate = std::function<std::optional<QByteArray>(const QByteArray &call)>;

    explicit HoldingShop(Immediate immediate) : m_immediate(std::move(immediate))
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            }
        });
    }
    bool start() { return m_server.listen(QHostAddress::LocalHost, 0); }
    QUrl apiUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(m_server.serverPort())); }

    // Requests waiting for an answer, oldest first.
    const QList<Held> &held() const { return m_held; }
    // Every cart request seen, in arrival order.
    const QList<Held> &cartCalls() const { return m_cartCalls; }

    // Answers the oldest held request.
    void release(int status, const QByteArray &body)
    {
        QVERIFY(!m_held.isEmpty());
        const Held request = m_held.takeFirst();
        // Like the shop, the cart it gives when asked is the last one it
        // accepted.
        if (status == 200 && request.call.contains(" /cart"))
            m_lastCart = body;
        if (request.socket)
            respond(request.socket, status, body);
    }
    // Every request answered at once, in arrival order.
    const QByteArrayList &immediateCalls() const { return m_immediateCalls; }

private:
    void read(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        for (;;) {
            const int headerEnd = buffer.indexOf("\r\n\r\n");
            if (headerEnd < 0)
                return;
            const QByteArray head = buffer.left(headerEnd);
            int length = 0;
            for (const QByteArray &line : head.split('\n')) {
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toInt();
            }
            if (buffer.size() < headerEnd + 4 + length)
                return;
            const QList<QByteArray> start = head.left(head.indexOf('\r')).split(' ');
            QByteArray path = start.value(1);
            path = path.left(path.indexOf('?') < 0 ? path.size() : path.indexOf('?'));
            if (path.startsWith("/api/v1"))
                path = path.mid(7);
            const Held request{start.value(0) + ' ' + path, buffer.mid(headerEnd + 4, length), socket};
            buffer.remove(0, headerEnd + 4 + length);
            if (request.call == "GET /cart" && !m_lastCart.isEmpty()) {
                m_immediateCalls.append(request.call);
                respond(socket, 200, m_lastCart);
                continue;
            }
            if (const auto answer = m_immediate(request.call)) {
                m_immediateCalls.append(request.call);
                respond(socket, 200, *answer);
                continue;
            }
            m_cartCalls.append(request);
            m_held.append(request);
        }
    }
    static void respond(QTcpSocket *socket, int status, const QByteArray &body)
    {
        socket->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: application/json\r\nContent-Length: "
                      + QByteArray::number(body.size()) + "\r\nConnection: keep-alive\r\n\r\n" + body);
    }

    QTcpServer m_server;
    Immediate m_immediate;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<Held> m_held;
    QList<Held> m_cartCalls;
    QByteArray m_lastCart;
    QByteArrayList m_immediateCalls;
};

// The account's cart: variant 11 twice at 100 (the shop's total 190 after a
// discount) and variant 12 once at 49.5.
QByteArray cartBody(int quantity, double total)
{
    return QStringLiteral(R"({"data":{"items":[
        {"variant_id":11,"product_id":1,"quantity":%1,"price":100,"name":"Кружка","max_quantity":10},
        {"variant_id":12,"product_id":2,"quantity":1,"price":49.5,"name":"Ложка"}],"total":%2}})")
        .arg(quantity)
        .arg(total)
        .toUtf8();
}

std::optional<QByteArray> accountAnswers(const QByteArray &call)
{
    if (call == "GET /auth/me")
        return QByteArray(R"({"data":{"name":"Ольга","email":"olga@example.com"}})");
    if (call == "GET /cart")
        return cartBody(2, 230);
    if (call == "GET /favorites")
        return QByteArray(R"({"ids":[],"data":[]})");
    if (call == "POST /auth/logout")
        return QByteArray("{}");
    return std::nullopt; // the cart's changes wait for the test
}

const QByteArray refusal = R"({"message":"Столько нет на складе"})";

// Runs a cart change to its end in the background, keeping what it threw.
struct Outcome {
    bool done = false;
    QString error;
};
void start(QCoro::Task<> change, Outcome &outcome)
{
    [](QCoro::Task<> task, Outcome *out) -> QCoro::Task<> {
        try {
            co_await std::move(task);
        } catch (const ApiException &e) {
            out->error = e.message();
        }
        out->done = true;
    }(std::move(change), &outcome);
}

} // namespace

class StateCartOverlapTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AppScope> signedIn(HoldingShop &shop, test::StateFixture &fixture)
    {
        await(fixture.tokens().write(QStringLiteral("tok-overlap")));
        auto scope = std::make_unique<AppScope>(fixture.config(shop.apiUrl()));
        [&] { QTRY_VERIFY(scope->cart()->state().serverTotal.has_value()); }();
        return scope;
    }

private slots:
    void init() { TokenStorage::forgetKnown(); }

    // 2 → 3 → 4 on one line: the second change waits for the first answer and
    // stays on screen through it; the end is the shop's last word, or the
    // state from before the refused changes.
    void secondChangeWaitsForTheFirstAnswer_data()
    {
        QTest::addColumn<bool>("firstRefused");
        QTest::addColumn<bool>("secondRefused");
        QTest::addColumn<qint64>("finalQuantity");
        QTest::addColumn<double>("finalTotal");

        QTest::newRow("both answered") << false << false << qint64(4) << 400.0;
        QTest::newRow("second refused: the first answer stays") << false << true << qint64(3) << 300.0;
        QTest::newRow("first refused: the second still goes") << true << false << qint64(4) << 400.0;
        QTest::newRow("both refused: the cart from before") << true << true << qint64(2) << 230.0;
    }

    void secondChangeWaitsForTheFirstAnswer()
    {
        QFETCH(bool, firstRefused);
        QFETCH(bool, secondRefused);
        QFETCH(qint64, finalQuantity);
        QFETCH(double, finalTotal);

        HoldingShop shop(accountAnswers);
        QVERIFY(shop.start());
        test::StateFixture fixture;
        auto scope = signedIn(shop, fixture);
        CartNotifier *cart = scope->cart();
        const CartState before = cart->state();

        Outcome first, second;
        start(cart->setQuantity(11, 3), first);
        start(cart->setQuantity(11, 4), second);
        QCOMPARE(cart->quantityOf(11), qint64(4)); // the last tap shows at once

        // Only the first change is at the shop; the second waits for its answer.
        QTRY_COMPARE(shop.held().size(), 1);
        QTest::qWait(100);
        QCOMPARE(shop.cartCalls().size(), 1);
        QCOMPARE(test::jsonText(shop.held().first().body), test::jsonText(R"({"quantity":3})"));

        if (firstRefused)
            shop.release(422, refusal);
        else
            shop.release(200, cartBody(3, 300));
        QTRY_VERIFY(first.done);
        QCOMPARE(first.error, firstRefused ? QStringLiteral("Столько нет на складе") : QString());
        // The waiting change stays on screen over the first answer.
        QCOMPARE(cart->quantityOf(11), qint64(4));
        QCOMPARE(cart->quantityOf(12), qint64(1));
        QVERIFY(!cart->state().serverTotal);

        QTRY_COMPARE(shop.held().size(), 1);
        QCOMPARE(shop.cartCalls().size(), 2);
        QCOMPARE(shop.cartCalls().at(1).call, QByteArray("PUT /cart/items/11"));
        QCOMPARE(test::jsonText(shop.held().first().body), test::jsonText(R"({"quantity":4})"));
        if (secondRefused)
            shop.release(422, refusal);
        else
            shop.release(200, cartBody(4, 400));
        QTRY_VERIFY(second.done);
        QCOMPARE(second.error, secondRefused ? QStringLiteral("Столько нет на складе") : QString());

        QCOMPARE(cart->quantityOf(11), finalQuantity);
        QCOMPARE(cart->state().serverTotal, std::optional<double>(finalTotal));
        if (firstRefused && secondRefused)
            QVERIFY(cart->state() == before);
        QCOMPARE(cart->pendingChanges(), 0);
        // A refusal of the shop's (a stock limit) makes the cart be read
        // again once nothing else waits: what shows is the shop's cart, so a
        // line that cannot be bought says so.
        if (secondRefused) {
            QTRY_COMPARE(shop.immediateCalls().count("GET /cart"), 2);
            QCOMPARE(cart->quantityOf(11), finalQuantity);
            QCOMPARE(cart->state().serverTotal, std::optional<double>(finalTotal));
        }
    }

    // A removal and a clear made while a change is under way keep their order
    // too; the refused clear brings back the lines the shop had confirmed.
    void removalAndClearQueueBehindAChange()
    {
        HoldingShop shop(accountAnswers);
        QVERIFY(shop.start());
        test::StateFixture fixture;
        auto scope = signedIn(shop, fixture);
        CartNotifier *cart = scope->cart();

        Outcome raise, removal, clearing;
        start(cart->setQuantity(11, 5), raise);
        start(cart->setQuantity(12, 0), removal);
        start(cart->clear(), clearing);
        QVERIFY(cart->isEmpty());

        QTRY_COMPARE(shop.held().size(), 1);
        shop.release(200, cartBody(5, 500));
        QTRY_VERIFY(raise.done);
        QVERIFY(cart->isEmpty()); // the clear still waits on top

        QTRY_COMPARE(shop.held().size(), 1);
        QCOMPARE(shop.held().first().call, QByteArray("DELETE /cart/items/12"));
        shop.release(200, R"({"data":{"items":[{"variant_id":11,"product_id":1,"quantity":5,"price":100}],"total":500}})");
        QTRY_VERIFY(removal.done);
        QVERIFY(cart->isEmpty());

        QTRY_COMPARE(shop.held().size(), 1);
        QCOMPARE(shop.held().first().call, QByteArray("DELETE /cart"));
        shop.release(503, "{}");
        QTRY_VERIFY(clearing.done);
        QVERIFY(!clearing.error.isEmpty());
        // Back to what the shop confirmed last: one line of five, its total.
        QCOMPARE(cart->state().lines.size(), 1);
        QCOMPARE(cart->quantityOf(11), qint64(5));
        QCOMPARE(cart->state().serverTotal, std::optional<double>(500.0));

        QList<QByteArray> calls;
        for (const auto &request : shop.cartCalls())
            calls << request.call;
        QCOMPARE(calls, (QList<QByteArray>{"PUT /cart/items/11", "DELETE /cart/items/12", "DELETE /cart"}));
    }

    // Signing out drops the changes still waiting: they belong to the
    // account's cart and never reach the shop after the shopper left.
    void signOutDropsWaitingChanges()
    {
        HoldingShop shop(accountAnswers);
        QVERIFY(shop.start());
        test::StateFixture fixture;
        auto scope = signedIn(shop, fixture);
        CartNotifier *cart = scope->cart();

        Outcome first, second;
        start(cart->setQuantity(11, 3), first);
        start(cart->setQuantity(11, 4), second);
        QTRY_COMPARE(shop.held().size(), 1);

        await(scope->session()->logout());
        QVERIFY(cart->isEmpty());
        QTRY_VERIFY(second.done);
        QVERIFY(second.error.isEmpty());

        // The answer of the change that was under way changes nothing now.
        shop.release(200, cartBody(3, 300));
        QTRY_VERIFY(first.done);
        QTest::qWait(100);
        QVERIFY(cart->isEmpty());
        QCOMPARE(shop.cartCalls().size(), 1);
    }
};

QTEST_GUILESS_MAIN(StateCartOverlapTest)
#include "state_cart_overlap_test.moc"

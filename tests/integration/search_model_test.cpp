// The search screen's view-model against a scripted shop on loopback: the
// typing pause (one request for the text at the last pause), the idle view for
// short texts, the exact flag (reset by an edit, kept by a picked history
// entry), the correction sentence, the history (recorded only when something
// was found, with the typed text), an error and its retry, and an answer for
// an older text that arrives after the newer one's.
#include "features/search/search_model.h"
#include "providers/app_scope.h"
#include "state_fixture.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

using namespace shop;
using shop::test::RecordedRequest;
using shop::test::ScriptedShop;

namespace {

QString paramOf(const QByteArray &query, const QString &key)
{
    return QUrlQuery(QString::fromUtf8(query)).queryItemValue(key, QUrl::FullyDecoded);
}

// What the shop was asked: "q" and whether "exact" was sent, one entry per
// search request.
QStringList searchesSent(const ScriptedShop &shop)
{
    QStringList out;
    for (const RecordedRequest &r : shop.requestsFor("GET /catalog/search")) {
        const QString exact = paramOf(r.query, QStringLiteral("exact"));
        out << paramOf(r.query, QStringLiteral("q")) + (exact.isEmpty() ? QString() : QStringLiteral(" exact=") + exact);
    }
    return out;
}

QByteArray cardsJson(const QString &stem, int count)
{
    QStringList cards;
    for (int i = 1; i <= count; ++i)
        cards << QStringLiteral(R"({"id": %1, "slug": "%2-%1", "name": "%2 %1", "price": 390})").arg(i).arg(stem);
    return cards.join(QLatin1Char(',')).toUtf8();
}

// A search answer: `count` cards named after `searched`, the correction when
// `fixedFrom` is given, and one category chip.
QByteArray searchBody(const QString &searched, int count, const QString &fixedFrom = {}, const QString &reason = {})
{
    const QString fixed = fixedFrom.isEmpty() ? QStringLiteral("null") : QLatin1Char('"') + fixedFrom + QLatin1Char('"');
    const QString why = reason.isEmpty() ? QStringLiteral("null") : QLatin1Char('"') + reason + QLatin1Char('"');
    return QStringLiteral(R"({"data": [%1], "meta": {"current_page": 1, "last_page": 1, "total": %2},
                             "query": "%3", "fixed_from": %4, "fixed_reason": %5,
                             "categories": [{"id": 5, "slug": "kofe", "name": "Кофе"}]})")
        .arg(QString::fromUtf8(cardsJson(searched, count)))
        .arg(count)
        .arg(searched, fixed, why)
        .toUtf8();
}

// Answers every search with the text searched and a few cards; the texts
// that `corrections` names are corrected the way the shop corrects them,
// unless "exact" is sent; `empty` texts find nothing.
void answerSearches(ScriptedShop &shop, QHash<QString, QPair<QString, QString>> corrections = {}, QStringList empty = {})
{
    shop.on("GET", "/catalog/search", [corrections, empty](const RecordedRequest &r) {
        const QString q = paramOf(r.query, QStringLiteral("q"));
        const bool exact = paramOf(r.query, QStringLiteral("exact")) == QLatin1String("1");
        if (empty.contains(q))
            return test::CannedResponse::json(200, searchBody(q, 0));
        if (!exact && corrections.contains(q)) {
            const auto [searched, reason] = corrections.value(q);
            return test::CannedResponse::json(200, searchBody(searched, 3, q, reason));
        }
        return test::CannedResponse::json(200, searchBody(q, 3));
    });
}

// A shop that answers each search after the delay its text is given, so
// that an answer for an older text can arrive after a newer one's.
class SlowShop : public QObject {
public:
    explicit SlowShop(QHash<QString, int> delays) : m_delays(std::move(delays))
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            }
        });
    }
    QUrl apiUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(m_server.serverPort())); }
    // The texts answered so far, in the order their answers went out.
    QStringList answered;

private:
    void read(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray target = buffer.left(buffer.indexOf("\r\n")).split(' ').value(1);
        buffer.remove(0, end + 4);
        const QString q = paramOf(target.mid(target.indexOf('?') + 1), QStringLiteral("q"));
        QTimer::singleShot(m_delays.value(q, 0), socket, [this, socket, q] {
            const QByteArray body = searchBody(q, 2);
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                          + QByteArray::number(body.size()) + "\r\n\r\n" + body);
            answered << q;
        });
    }

    QTcpServer m_server;
    QHash<QString, int> m_delays;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

QStringList cardNames(SearchModel &model)
{
    QStringList names;
    for (const ProductCard &card : model.results()->cards())
        names << card.name;
    return names;
}

} // namespace

class SearchModelTest : public QObject {
    Q_OBJECT

    ScriptedShop *shop = nullptr;
    test::StateFixture *fixture = nullptr;
    AppScope *scope = nullptr;

    void startScope(const QUrl &api)
    {
        fixture = new test::StateFixture;
        scope = new AppScope(fixture->config(api));
        QTRY_COMPARE(scope->session()->phase(), SessionNotifier::Guest);
        QTRY_VERIFY(scope->searches()->settled());
    }

private slots:
    void init()
    {
        TokenStorage::forgetKnown();
        shop = new ScriptedShop;
        QVERIFY(shop->started());
    }
    void cleanup()
    {
        delete scope;
        delete fixture;
        delete shop;
        scope = nullptr;
        fixture = nullptr;
        shop = nullptr;
    }

    // Keystrokes inside the pause send one search, for the text at the last
    // pause; the first character alone leaves the screen idle.
    void typingInsideThePauseSearchesOnce()
    {
        answerSearches(*shop);
        startScope(shop->apiUrl());
        SearchModel model(scope);
        model.open(QString());
        QVERIFY(model.focusOnOpen());
        model.setPauseInterval(60000); // only the test ends the pause
        QSignalSpy queries(&model, &SearchModel::queryChanged);

        model.edit(QStringLiteral("к"));
        QVERIFY(model.firePause());
        QVERIFY(model.idle());
        QVERIFY(!model.showsLoading());
        QCOMPARE(model.fieldText(), QStringLiteral("к"));

        for (const char *typed : {"ко", "коф", "кофе"})
            model.edit(QString::fromUtf8(typed));
        QVERIFY(model.pausePending());
        QCOMPARE(model.fieldText(), QStringLiteral("кофе"));
        QVERIFY(model.idle()); // nothing searched before the pause ends
        QTest::qWait(50);
        QVERIFY(searchesSent(*shop).isEmpty());

        QVERIFY(model.firePause());
        QVERIFY(!model.pausePending());
        QCOMPARE(model.query(), QStringLiteral("кофе"));
        QVERIFY(model.showsLoading());
        QTRY_VERIFY(model.showsResults());
        QCOMPARE(searchesSent(*shop), QStringList{QStringLiteral("кофе")});
        QCOMPARE(model.total(), 3);
        QCOMPARE(model.countText(), QStringLiteral("3 товара"));
        QCOMPARE(cardNames(model), (QStringList{"кофе 1", "кофе 2", "кофе 3"}));
        QCOMPARE(model.categories().size(), 1);
        QVERIFY(model.correctionText().isEmpty());
        QVERIFY(!model.nothingFound());
        QCOMPARE(queries.size(), 2); // "к", then "кофе"

        // The real pause: a burst of edits, then one search once it is over.
        model.setPauseInterval(400);
        for (const char *typed : {"ч", "ча", "чай"})
            model.edit(QString::fromUtf8(typed));
        QTRY_COMPARE(model.query(), QStringLiteral("чай"));
        QTRY_VERIFY(model.showsResults());
        QTest::qWait(500);
        QCOMPARE(searchesSent(*shop), (QStringList{"кофе", "чай"}));

        // A text searched before shows from the cache, without a request.
        model.edit(QStringLiteral("кофе"));
        QVERIFY(model.firePause());
        QVERIFY(model.showsResults());
        QCOMPARE(cardNames(model).first(), QStringLiteral("кофе 1"));
        QTest::qWait(50);
        QCOMPARE(searchesSent(*shop).size(), 2);
    }

    // Opening with a route text searches at once, without the pause; texts
    // shorter than two characters once trimmed stay idle and send nothing.
    void openingWithAText_data()
    {
        QTest::addColumn<QString>("q");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("idle");
        QTest::addColumn<bool>("focus");
        QTest::newRow("none") << "" << "" << true << true;
        QTest::newRow("blank") << "   " << "" << true << true;
        QTest::newRow("two spaces and a letter") << "  к" << "к" << true << false;
        QTest::newRow("two letters") << "ко" << "ко" << false << false;
        QTest::newRow("spaces around") << "  кофе " << "кофе" << false << false;
    }
    void openingWithAText()
    {
        QFETCH(QString, q);
        QFETCH(QString, query);
        QFETCH(bool, idle);
        QFETCH(bool, focus);
        answerSearches(*shop);
        startScope(shop->apiUrl());
        SearchModel model(scope);
        model.setInitialQuery(q);
        model.componentComplete(); // as QML completes the screen
        QCOMPARE(model.fieldText(), q);
        QCOMPARE(model.query(), query);
        QCOMPARE(model.idle(), idle);
        QCOMPARE(model.focusOnOpen(), focus);
        QVERIFY(!model.pausePending());
        QCOMPARE(model.showsLoading(), !idle);
        if (idle) {
            QTest::qWait(50);
            QVERIFY(searchesSent(*shop).isEmpty());
        } else {
            QTRY_VERIFY(model.showsResults());
            QCOMPARE(searchesSent(*shop), QStringList{query});
        }
    }

    // The shop's correction and "Искать как набрано": the exact search is
    // the same text with "exact" = 1; picking a history entry keeps it, an
    // edit ends it.
    void exactSearchAndCorrections()
    {
        answerSearches(*shop, {{QStringLiteral("rjat"), {QStringLiteral("кофе"), QStringLiteral("layout")}},
                               {QStringLiteral("кафеварка"), {QStringLiteral("кофеварка"), QStringLiteral("typo")}}});
        startScope(shop->apiUrl());
        SearchModel model(scope);
        model.open(QString());
        model.setPauseInterval(60000);

        model.edit(QStringLiteral("кафеварка"));
        model.firePause();
        QTRY_VERIFY(model.showsResults());
        QCOMPARE(model.correctionText(), QStringLiteral("Показываем «кофеварка» — похоже на опечатку в «кафеварка»."));

        model.edit(QStringLiteral("rjat"));
        model.firePause();
        QTRY_VERIFY(model.showsResults());
        QCOMPARE(model.correctionText(), QStringLiteral("Искали «rjat» — похоже, не в той раскладке. Показываем «кофе»."));
        QVERIFY(!model.exact());
        // The typed text is what joins the history, not the correction.
        QCOMPARE(model.history().first(), QStringLiteral("rjat"));

        model.searchAsTyped();
        QVERIFY(model.exact());
        QCOMPARE(model.query(), QStringLiteral("rjat"));
        QTRY_VERIFY(model.showsResults());
        QVERIFY(model.correctionText().isEmpty()); // this answer corrects nothing
        QCOMPARE(searchesSent(*shop).last(), QStringLiteral("rjat exact=1"));

        // A history entry keeps the exact search.
        model.pick(QStringLiteral("кафеварка"));
        QCOMPARE(model.fieldText(), QStringLiteral("кафеварка"));
        QVERIFY(model.exact());
        QTRY_VERIFY(model.showsResults());
        QCOMPARE(searchesSent(*shop).last(), QStringLiteral("кафеварка exact=1"));

        // Enter keeps it too when no edit is waiting.
        model.submit();
        QVERIFY(model.exact());

        // An edit returns to the corrected search, also when Enter ends its pause.
        model.edit(QStringLiteral("кафеварк"));
        model.edit(QStringLiteral("кафеварка"));
        QVERIFY(model.exact()); // not before the pause
        model.submit();
        QVERIFY(!model.pausePending());
        QVERIFY(!model.exact());
        QTRY_VERIFY(model.showsResults());
        QVERIFY(!model.correctionText().isEmpty());
        QCOMPARE(searchesSent(*shop),
                 (QStringList{"кафеварка", "rjat", "rjat exact=1", "кафеварка exact=1"})); // the last one was cached

        // Nothing to search as typed while idle.
        model.clear();
        model.searchAsTyped();
        QVERIFY(!model.exact());
    }

    // Only a search that found something is recorded; "Очистить" empties
    // the history at once and in the store.
    void historyRecordsFoundTextsOnly()
    {
        answerSearches(*shop, {}, {QStringLiteral("ничего")});
        startScope(shop->apiUrl());
        SearchModel model(scope);
        QSignalSpy history(&model, &SearchModel::historyChanged);
        model.open(QStringLiteral("ничего"));
        QTRY_VERIFY(model.showsResults());
        QVERIFY(model.nothingFound());
        QCOMPARE(model.countText(), QStringLiteral("0 товаров"));
        QVERIFY(model.history().isEmpty());

        model.pick(QStringLiteral("  Чай "));
        QTRY_VERIFY(model.showsResults());
        model.pick(QStringLiteral("кофе"));
        QTRY_VERIFY(model.showsResults());
        QCOMPARE(model.history(), (QStringList{"кофе", "Чай"}));
        QVERIFY(history.size() >= 2);
        QCOMPARE(test::await(scope->localStore().readSearches()), (QStringList{"кофе", "Чай"}));

        model.clearHistory();
        QVERIFY(model.history().isEmpty());
        QVERIFY(test::await(scope->localStore().readSearches()).isEmpty());
    }

    // The clear button and Esc: a pending pause never brings the cleared
    // text back; the second Esc answers that the screen should go back.
    void clearAndEscape()
    {
        answerSearches(*shop);
        startScope(shop->apiUrl());
        SearchModel model(scope);
        model.open(QStringLiteral("кофе"));
        QTRY_VERIFY(model.showsResults());

        model.edit(QStringLiteral("кофеварка"));
        QVERIFY(model.pausePending());
        QVERIFY(model.clearOrLeave());
        QVERIFY(!model.pausePending());
        QCOMPARE(model.fieldText(), QString());
        QVERIFY(model.idle());
        QVERIFY(!model.showsResults());
        QTest::qWait(600); // past the pause the edit had started
        QVERIFY(model.idle());
        QVERIFY(!model.clearOrLeave());

        // A picked entry during a pause is what is searched.
        model.edit(QStringLiteral("чай"));
        model.pick(QStringLiteral("кофе"));
        QTest::qWait(600);
        QCOMPARE(model.query(), QStringLiteral("кофе"));
        QCOMPARE(searchesSent(*shop), QStringList{QStringLiteral("кофе")});
    }

    // A failed search shows its message; "Повторить" fetches again.
    void errorThenRetry()
    {
        shop->on("GET", "/catalog/search", 500, R"({"message":"Поиск прилёг отдохнуть"})");
        startScope(shop->apiUrl());
        SearchModel model(scope);
        model.open(QStringLiteral("кофе"));
        QTRY_VERIFY(model.showsError());
        QCOMPARE(model.errorText(), QStringLiteral("Поиск прилёг отдохнуть"));
        QVERIFY(!model.showsResults());
        QVERIFY(model.history().isEmpty());

        answerSearches(*shop);
        model.retry();
        QTRY_VERIFY(model.showsResults());
        QVERIFY(!model.showsError());
        QCOMPARE(model.total(), 3);
        QCOMPARE(searchesSent(*shop).size(), 2);
    }

    // An answer for an older text that arrives after the newer text's answer
    // changes nothing on screen.
    void lateAnswerForAnOlderTextIsDropped()
    {
        SlowShop slow({{QStringLiteral("кофе"), 700}});
        startScope(slow.apiUrl());
        SearchModel model(scope);
        model.open(QString());
        model.setPauseInterval(60000);

        model.edit(QStringLiteral("кофе"));
        model.firePause();
        QVERIFY(model.showsLoading());
        model.edit(QStringLiteral("чай"));
        model.firePause();
        QTRY_VERIFY(model.showsResults());
        QCOMPARE(cardNames(model), (QStringList{"чай 1", "чай 2"}));
        QSignalSpy changes(&model, &SearchModel::stateChanged);
        QTRY_COMPARE_WITH_TIMEOUT(slow.answered, (QStringList{"чай", "кофе"}), 5000);
        QTest::qWait(50);
        QCOMPARE(model.query(), QStringLiteral("чай"));
        QCOMPARE(cardNames(model), (QStringList{"чай 1", "чай 2"}));
        QCOMPARE(changes.size(), 0);
        // The older answer waits in its own cache entry.
        model.pick(QStringLiteral("кофе"));
        QVERIFY(model.showsResults());
        QCOMPARE(cardNames(model), (QStringList{"кофе 1", "кофе 2"}));
    }
};

QTEST_GUILESS_MAIN(SearchModelTest)
#include "search_model_test.moc"

// What the desktop is told: which order statuses count as changed (and which
// orders are the shopper's own new ones), what a batch of chat messages
// becomes, how a body is made safe for a server that reads markup, the
// profile tab's count, and that what was seen survives a restart through the
// preferences store.
#include "app/shell_rules.h"
#include "core/local_store.h"
#include "providers/alert_rules.h"

#include <QTemporaryDir>
#include <QTest>

using namespace shop;
using namespace shop::alerts;

namespace {

// "7:В пути,8:Получен" -> orders with those numbers and status labels.
QList<Order> ordersOf(const QString &written)
{
    // Empty entries are skipped, so an empty text gives an empty list. The orders go through
    // Order::fromJson, as JSON with only an id and a status label, so a test depends on the same
    // reading as the server's answers would.
    QList<Order> out;
    for (const QString &entry : written.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        // "7:" and "7" both give order 7 an empty label: value(1) returns an empty string where
        // at(1) would assert on a missing part.
        Json json = {{"id", parts.at(0).toLongLong()}, {"status", {{"label", parts.value(1).toStdString()}}}};
        out << Order::fromJson(json);
    }
    return out;
}

// "shop|Анна|Привет" or "mine||Текст", one per entry.
QList<ChatMessage> messagesOf(const QStringList &written)
{
    QList<ChatMessage> out;
    // Raised before each use, so the messages are numbered 101, 102 and on, in the order written.
    std::int64_t id = 100;
    for (const QString &entry : written) {
        const QStringList parts = entry.split(QLatin1Char('|'));
        // Each entry needs both bars, as at(2) must exist; a bar inside the body would cut it
        // short. Any first part but "mine" makes a message of the shop's.
        Json json = {{"id", ++id}, {"mine", parts.at(0) == QLatin1String("mine")}, {"body", parts.at(2).toStdString()}};
        // An empty author leaves the key out altogether, which is how the rows without an author
        // are made.
        if (!parts.at(1).isEmpty())
            json["author_name"] = parts.at(1).toStdString();
        out << ChatMessage::fromJson(json);
    }
    return out;
}

} // namespace

// Each test here is a pair: the slot ending in _data fills a table, and the slot of the same name
// runs once per row and reads its columns by name with QFETCH. Column names and types must match
// between the two.
class AlertRulesTest : public QObject {
    Q_OBJECT

private slots:
    void orderAlertsOnlyForChangedKnownOrders_data()
    {
        QTest::addColumn<QString>("seen"); // a kept record, or "none"
        QTest::addColumn<QString>("orders");
        QTest::addColumn<QStringList>("summaries");
        QTest::addColumn<QStringList>("routes");
        QTest::newRow("nothing seen yet: the first look only remembers")
            << "none" << "7:В пути" << QStringList{} << QStringList{};
        QTest::newRow("unchanged") << R"({"7":"В пути"})" << "7:В пути" << QStringList{} << QStringList{};
        QTest::newRow("changed") << R"({"7":"Собирается"})" << "7:В пути" << QStringList{"Заказ №7: В пути"}
                                 << QStringList{"/orders/7"};
        QTest::newRow("a new order is the shopper's own")
            << R"({"7":"Собирается"})" << "9:Оформлен,7:Собирается" << QStringList{} << QStringList{};
        // The expected order is that of the orders passed in, 5 then 3, and not the record's 3, 4,
        // 5. Order 4 kept its status and drops out.
        QTest::newRow("two changed of three, in list order")
            << R"({"3":"Оформлен","4":"В пути","5":"Собирается"})" << "5:Ждёт в пункте выдачи,4:В пути,3:Отменён"
            << QStringList{"Заказ №5: Ждёт в пункте выдачи", "Заказ №3: Отменён"} << QStringList{"/orders/5", "/orders/3"};
        // An empty label differs from the one kept, yet must not raise an alert, since there would
        // be no status to show.
        QTest::newRow("a status without a label says nothing")
            << R"({"7":"Собирается"})" << "7:" << QStringList{} << QStringList{};
        // This is valid JSON but an array, where a record is an object from order number to label.
        QTest::newRow("an unreadable record counts as never seen") << R"(["7"])" << "7:В пути" << QStringList{} << QStringList{};
        // "x" is no order number and 7 has a number for a label, so only 8 stays known. Order 7
        // then counts as new and raises nothing, though its status is given.
        QTest::newRow("junk entries are dropped, good ones kept")
            << R"({"x":"a","7":3,"8":"Оформлен"})" << "7:В пути,8:Собирается" << QStringList{"Заказ №8: Собирается"}
            << QStringList{"/orders/8"};
    }

    void orderAlertsOnlyForChangedKnownOrders()
    {
        QFETCH(QString, seen);
        QFETCH(QString, orders);
        QFETCH(QStringList, summaries);
        QFETCH(QStringList, routes);
        // "none" is a marker and not JSON, so it becomes an absent record before anything is
        // parsed. An absent record differs from an empty one in type, and orderAlerts takes both.
        const std::optional<SeenStatuses> kept =
            seen == QLatin1String("none") ? std::nullopt : seenFromJson(Json::parse(seen.toStdString()));
        const QList<DesktopAlert> got = orderAlerts(kept, ordersOf(orders));
        QStringList gotSummaries, gotRoutes;
        for (const DesktopAlert &alert : got) {
            gotSummaries << alert.summary;
            gotRoutes << alert.route;
        }
        QCOMPARE(gotSummaries, summaries);
        QCOMPARE(gotRoutes, routes);
    }

    void orderAlertSaysWhatChanged()
    {
        // The body names the old status first and the new one second; the old one can only come
        // from the kept record, as the order carries just its current status.
        const QList<DesktopAlert> got = orderAlerts(SeenStatuses{{12, QStringLiteral("Собирается")}}, ordersOf("12:В пути"));
        QCOMPARE(got.size(), 1);
        QCOMPARE(got.first().body, QStringLiteral("Статус заказа изменился: «Собирается» → «В пути»."));
    }

    // The record kept in the preferences store is read back by the next run,
    // which then announces nothing for the same list, and only the change
    // that came while it was closed otherwise; orders that left the first
    // page are not kept.
    void seenStatusesSurviveARestart()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("prefs.conf"));
        const QString account = accountKey(QStringLiteral(" Demo@Example.com"));
        // The key ignores surrounding spaces and letter case, so the same shopper typing the
        // address differently finds the same record.
        QCOMPARE(account, accountKey(QStringLiteral("demo@example.com")));
        // The address itself must not show in the key, which ends up in the preferences file.
        QVERIFY(!account.contains(QLatin1Char('@')));
        QVERIFY(!LocalStore(file).seenOrderStatuses(account));

        // Every LocalStore in this test is a new object over the same file, standing for a
        // separate run of the program.
        LocalStore(file).setSeenOrderStatuses(account, toJson(seenAfter(ordersOf("5:Собирается,4:В пути"))));
        // The second write replaces the record and does not add to it: order 4, missing from this
        // list, is forgotten.
        LocalStore(file).setSeenOrderStatuses(account, toJson(seenAfter(ordersOf("6:Оформлен,5:Собирается"))));

        const LocalStore next(file);
        const std::optional<Json> kept = next.seenOrderStatuses(account);
        QVERIFY(kept);
        const std::optional<SeenStatuses> seen = seenFromJson(*kept);
        // The keys come back in ascending order, 5 then 6, although the list saved last had 6
        // first.
        QCOMPARE(seen->keys(), (QList<std::int64_t>{5, 6}));
        QVERIFY(orderAlerts(seen, ordersOf("6:Оформлен,5:Собирается")).isEmpty());
        const QList<DesktopAlert> changed = orderAlerts(seen, ordersOf("6:Оформлен,5:В пути"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().route, QStringLiteral("/orders/5"));
        // Another account on the same machine has a record of its own.
        QVERIFY(!next.seenOrderStatuses(accountKey(QStringLiteral("other@example.com"))));
    }

    void chatAlertForTheShopsMessagesOnly_data()
    {
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("summary"); // empty: no alert
        QTest::addColumn<QString>("body");
        QTest::newRow("one answer") << QStringList{"shop|Анна, поддержка|Курьер будет завтра"} << false
                                    << "Новое сообщение от магазина" << "Анна, поддержка: Курьер будет завтра";
        QTest::newRow("the chat is on screen") << QStringList{"shop|Анна|Привет"} << true << "" << "";
        QTest::newRow("only the shopper's own") << QStringList{"mine||Где заказ?", "mine||Ау"} << false << "" << "";
        // Three of the four messages are the shop's, so the count is 3; the author and text come
        // from the last of them.
        QTest::newRow("several: one alert, the last answer")
            << QStringList{"shop|Анна|Первое", "mine||Моё", "shop|Анна|Второе", "shop|Олег|Третье"} << false
            << "3 новых сообщения от магазина" << "Олег: Третье";
        // Five needs another Russian plural than three does: "сообщений" here, "сообщения" in the
        // row above.
        QTest::newRow("five") << QStringList(5, "shop||Ответ") << false << "5 новых сообщений от магазина" << "Ответ";
        // The two line breaks and the spaces after them shrink to a single space.
        QTest::newRow("no author: the text alone, on one line")
            << QStringList{"shop||Строка один\n\n  строка два"} << false << "Новое сообщение от магазина"
            << "Строка один строка два";
        // chatAlert leaves the markup as it came; escaping is left to notificationBody, which
        // knows whether the server reads it.
        QTest::newRow("markup is carried as text") << QStringList{"shop|<b>Анна</b>|<a href=\"x\">ссылка</a>"} << false
                                                   << "Новое сообщение от магазина" << "<b>Анна</b>: <a href=\"x\">ссылка</a>";
        // 300 letters become 199 and an ellipsis, so the body is 200 characters long with the mark
        // included.
        QTest::newRow("a long answer is cut") << QStringList{"shop||" + QString(300, QChar(u'я'))} << false
                                              << "Новое сообщение от магазина" << QString(199, QChar(u'я')) + QChar(0x2026);
    }

    void chatAlertForTheShopsMessagesOnly()
    {
        QFETCH(QStringList, messages);
        QFETCH(bool, shown);
        QFETCH(QString, summary);
        QFETCH(QString, body);
        const std::optional<DesktopAlert> got = chatAlert(messagesOf(messages), shown);
        QCOMPARE(got.has_value(), !summary.isEmpty());
        // Where no alert is due there is nothing to look into, and reading through an empty
        // optional would be undefined.
        if (!got)
            return;
        QCOMPARE(got->summary, summary);
        QCOMPARE(got->body, body);
        QCOMPARE(got->route, QStringLiteral("/chat"));
    }

    void bodyIsEscapedOnlyForServersThatReadMarkup_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("markup");
        QTest::addColumn<QString>("body");
        // The bare ampersand is escaped too, and the ones that escaping itself brings in are not
        // escaped a second time.
        QTest::newRow("markup read") << "<b>Скидка</b> & <img src=x>" << true << "&lt;b&gt;Скидка&lt;/b&gt; &amp; &lt;img src=x&gt;";
        QTest::newRow("plain server") << "<b>Скидка</b> & <img src=x>" << false << "<b>Скидка</b> & <img src=x>";
        QTest::newRow("nothing to escape") << "Заказ №5 в пути" << true << "Заказ №5 в пути";
    }

    void bodyIsEscapedOnlyForServersThatReadMarkup()
    {
        QFETCH(QString, text);
        QFETCH(bool, markup);
        QFETCH(QString, body);
        QCOMPARE(notificationBody(text, markup), body);
    }

    void profileTabCountsChatAndNotifications_data()
    {
        QTest::addColumn<int>("unseenHere"); // -1: the chat was not read here yet
        QTest::addColumn<int>("serverChats");
        QTest::addColumn<int>("notifications");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<int>("badge");
        // -1 stands for an absent local count, so the server's 2 chats and 3 notifications add up
        // to 5.
        QTest::newRow("before the chat is read: the server's count") << -1 << 2 << 3 << true << 5;
        // A local count of 0 is a real count and overrides the server's 2, which leaves just the 1
        // notification.
        QTest::newRow("read here: the server's stale count no longer counts") << 0 << 2 << 1 << true << 1;
        QTest::newRow("answers that came while the chat was not shown") << 4 << 0 << 0 << true << 4;
        QTest::newRow("nothing") << 0 << 0 << 0 << true << 0;
        // Each negative count is taken as 0; added as they stand, -3 and -1 would give a badge of
        // -4.
        QTest::newRow("negative counts from the server") << -1 << -3 << -1 << true << 0;
        // The counts passed in are not zero, so the empty badge is due to the guest state alone.
        QTest::newRow("a guest's tab shows no count") << 4 << 0 << 2 << false << 0;
    }

    void profileTabCountsChatAndNotifications()
    {
        QFETCH(int, unseenHere);
        QFETCH(int, serverChats);
        QFETCH(int, notifications);
        QFETCH(bool, signedIn);
        QFETCH(int, badge);
        const std::optional<std::int64_t> unseen = unseenHere < 0 ? std::nullopt : std::optional<std::int64_t>(unseenHere);
        // The badge goes through navItems and is read from the last tab, so this covers both the
        // sum and the rule that hides it from guests.
        const QList<NavItem> items = shell::navItems(0, 0, signedIn, profileBadge(unseen, serverChats, notifications));
        QCOMPARE(items.last().badge, badge);
        QCOMPARE(items.last().label, signedIn ? QStringLiteral("Кабинет") : QStringLiteral("Войти"));
    }
};

// Runs with a QCoreApplication and no display. The moc include below is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(AlertRulesTest)
#include "alert_rules_test.moc"

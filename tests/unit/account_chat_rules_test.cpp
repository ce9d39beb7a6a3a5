// The rules behind the account and chat screens: how chat bubbles group, what
// the composer accepts, the local times of messages and notifications, where
// a notification leads and how an address card reads; and the chat's list
// model, which appends rows for new messages instead of rebuilding.
#include "features/account/account_rules.h"
#include "features/chat/chat_messages_model.h"
#include "features/chat/chat_rules.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>
#include <ctime>

using namespace shop;

namespace {

// Builds one message per character of `senders`, with ids counting from 1. Strings with a common
// start therefore give lists with a common start: "ms" and "mssm" agree in messages 1 and 2, which
// the model test relies on to present the second as a continuation of the first.
QList<ChatMessage> conversation(const QString &senders)
{
    QList<ChatMessage> out;
    for (qsizetype i = 0; i < senders.size(); ++i) {
        ChatMessage m;
        m.id = i + 1;
        m.mine = senders[i] == QLatin1Char('m');
        m.body = QStringLiteral("сообщение %1").arg(i + 1);
        out << m;
    }
    return out;
}

// Only the title and the two arguments are set; the other fields keep their defaults, and tests
// that need them fill them in.
NotificationItem notification(std::optional<std::int64_t> orderId, std::optional<QString> url)
{
    NotificationItem item;
    item.title = QStringLiteral("Заказ в пути");
    item.orderId = orderId;
    item.url = url;
    return item;
}

} // namespace

// Most tests here come in pairs: the slot ending in _data fills a table, and QtTest runs its
// partner once for each row, fetching the columns by name.
class AccountChatRulesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Local time is the machine's: fix it to one a day ahead of UTC late
        // in the evening.
        qputenv("TZ", "Europe/Moscow");
        // Makes the C library read TZ again, in case it has already settled on the machine's own
        // zone. Moscow is three hours ahead of UTC on the dates used here, so expected times are
        // the UTC ones plus three hours.
        tzset();
    }

    // 'm' is the shopper, 's' the shop; the expected string marks with 'G'
    // each message that starts a group.
    void bubblesGroupBySender_data()
    {
        QTest::addColumn<QString>("senders");
        QTest::addColumn<QString>("groups");
        QTest::newRow("one message") << "m" << "G";
        QTest::newRow("one sender throughout") << "mmm" << "G..";
        QTest::newRow("alternating") << "msms" << "GGGG";
        // Messages 0, 2 and 5 differ in sender from the one before them or have none before, so
        // they get 'G'; 1, 3 and 4 continue a run.
        QTest::newRow("runs of each") << "ssmmms" << "G.G..G";
        QTest::newRow("the shop first") << "sm" << "GG";
    }

    void bubblesGroupBySender()
    {
        QFETCH(QString, senders);
        QFETCH(QString, groups);
        const QList<ChatMessage> messages = conversation(senders);
        QString marks;
        for (qsizetype i = 0; i < messages.size(); ++i)
            marks += chat::startsGroup(messages, i) ? QLatin1Char('G') : QLatin1Char('.');
        // Comparing the whole string of marks shows the complete grouping on a failure, not just
        // the first wrong message.
        QCOMPARE(marks, groups);
    }

    void composerSendsTwoCharactersOrMore_data()
    {
        QTest::addColumn<QString>("draft");
        QTest::addColumn<QString>("sent"); // empty: nothing is sent
        QTest::newRow("empty") << "" << "";
        QTest::newRow("white space") << " \n\t " << "";
        QTest::newRow("one letter") << "a" << "";
        QTest::newRow("one letter padded") << "  я \n" << "";
        // The emoji is a surrogate pair, so QString::size() gives 2 for it. The row holds only if
        // the rule counts characters rather than code units.
        QTest::newRow("one emoji of two code units") << QStringLiteral("😀") << "";
        QTest::newRow("two letters") << "ок" << "ок";
        QTest::newRow("two letters padded") << "  ок\n" << "ок";
        QTest::newRow("two emoji") << QStringLiteral("😀😀") << QStringLiteral("😀😀");
        // Only the outer white space goes; the tags reach the shop as typed.
        QTest::newRow("markup kept as written") << " <b>привет</b> " << "<b>привет</b>";
        QTest::newRow("inner new lines kept") << "да\nнет\n" << "да\nнет";
    }

    void composerSendsTwoCharactersOrMore()
    {
        QFETCH(QString, draft);
        QFETCH(QString, sent);
        const std::optional<QString> text = chat::sendable(draft);
        // An empty `sent` stands for no value, so presence is compared first and the text only
        // when there is one.
        QCOMPARE(text.has_value(), !sent.isEmpty());
        if (text)
            QCOMPARE(*text, sent);
    }

    void timesAreLocal_data()
    {
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QString>("notificationDate");
        QTest::addColumn<QString>("chatTime");
        const QTimeZone utc = QTimeZone::utc();
        QTest::newRow("morning, padded") << QDateTime(QDate(2026, 3, 5), QTime(6, 7), utc) << "05.03 09:07" << "09:07";
        // 23:30 on 4 March plus three hours is 02:30 on 5 March: the date has to be taken after
        // the conversion to local time, not before.
        QTest::newRow("late evening in UTC is the next day here")
            << QDateTime(QDate(2026, 3, 4), QTime(23, 30), utc) << "05.03 02:30" << "02:30";
        // 22:00 on 31 December becomes 01:00 on 1 January, so day and month both roll over.
        QTest::newRow("new year") << QDateTime(QDate(2025, 12, 31), QTime(22, 0), utc) << "01.01 01:00" << "01:00";
        QTest::newRow("no time") << QDateTime() << "" << "";
    }

    void timesAreLocal()
    {
        QFETCH(QDateTime, at);
        QFETCH(QString, notificationDate);
        QFETCH(QString, chatTime);
        // The table holds plain QDateTime values; an invalid one stands for a missing time and
        // must give empty texts, not a formatted placeholder.
        const std::optional<QDateTime> value = at.isValid() ? std::optional<QDateTime>(at) : std::nullopt;
        QCOMPARE(account::notificationDate(value), notificationDate);
        QCOMPARE(chat::timeText(value), chatTime);
    }

    void notificationLeadsToTheOrderFirst_data()
    {
        // QVariant columns let a row say "absent" with an invalid value, which stays distinct from
        // a blank string.
        QTest::addColumn<QVariant>("orderId");
        QTest::addColumn<QVariant>("url");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("link");
        const QString site = QStringLiteral("https://shop.example/sale");
        // The order wins and the link stays empty, so a card never offers two destinations.
        QTest::newRow("order and address") << QVariant(qint64(42)) << QVariant(site) << "/orders/42" << "";
        QTest::newRow("order only") << QVariant(qint64(7)) << QVariant() << "/orders/7" << "";
        QTest::newRow("address only") << QVariant() << QVariant(site) << "" << site;
        // An address of spaces is present but leads nowhere, so it counts as none.
        QTest::newRow("blank address") << QVariant() << QVariant(QStringLiteral("  ")) << "" << "";
        QTest::newRow("neither") << QVariant() << QVariant() << "" << "";
    }

    void notificationLeadsToTheOrderFirst()
    {
        QFETCH(QVariant, orderId);
        QFETCH(QVariant, url);
        QFETCH(QString, route);
        QFETCH(QString, link);
        const NotificationItem item = notification(orderId.isValid() ? std::optional<std::int64_t>(orderId.toLongLong()) : std::nullopt,
                                                   url.isValid() ? std::optional<QString>(url.toString()) : std::nullopt);
        const QVariantMap row = account::notificationRow(item);
        QCOMPARE(row.value(QStringLiteral("route")).toString(), route);
        QCOMPARE(row.value(QStringLiteral("url")).toString(), link);
    }

    void notificationCardReadsItsItem()
    {
        // With no icon, body or time set, the row must fall back to the bell and to empty strings.
        NotificationItem bare = notification(std::nullopt, std::nullopt);
        bare.isRead = true;
        QVariantMap row = account::notificationRow(bare);
        QCOMPARE(row.value(QStringLiteral("icon")).toString(), QStringLiteral("🔔"));
        QCOMPARE(row.value(QStringLiteral("body")).toString(), QString());
        QCOMPARE(row.value(QStringLiteral("date")).toString(), QString());
        QCOMPARE(row.value(QStringLiteral("unread")).toBool(), false);

        // Starts from the bare item and changes each field checked above, so a row that ignored
        // its input would fail here.
        NotificationItem full = bare;
        full.icon = QStringLiteral("🚚");
        full.body = QStringLiteral("Трек-номер — на странице заказа.");
        full.isRead = false;
        full.createdAt = QDateTime(QDate(2026, 3, 5), QTime(6, 7), QTimeZone::utc());
        row = account::notificationRow(full);
        QCOMPARE(row.value(QStringLiteral("icon")).toString(), QStringLiteral("🚚"));
        QCOMPARE(row.value(QStringLiteral("body")).toString(), QStringLiteral("Трек-номер — на странице заказа."));
        QCOMPARE(row.value(QStringLiteral("date")).toString(), QStringLiteral("05.03 09:07"));
        QCOMPARE(row.value(QStringLiteral("unread")).toBool(), true);
    }

    void addressCardShowsTheAddressOnce_data()
    {
        QTest::addColumn<QVariant>("label");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("detail");
        // Must stay equal to the address set in the test function, since the rows expect it back
        // unchanged.
        const QString formatted = QStringLiteral("Москва, ул. Садовая, д. 12, кв. 45");
        QTest::newRow("labelled") << QVariant(QStringLiteral("Дом")) << "Дом" << formatted;
        // Without a label the address moves up into the heading and the detail is empty, so it is
        // not shown twice.
        QTest::newRow("no label") << QVariant() << formatted << "";
        QTest::newRow("blank label") << QVariant(QStringLiteral(" ")) << formatted << "";
    }

    void addressCardShowsTheAddressOnce()
    {
        QFETCH(QVariant, label);
        QFETCH(QString, heading);
        QFETCH(QString, detail);
        Address address;
        address.id = 3;
        address.formatted = QStringLiteral("Москва, ул. Садовая, д. 12, кв. 45");
        if (label.isValid())
            address.label = label.toString();
        const QVariantMap row = account::addressRow(address);
        QCOMPARE(row.value(QStringLiteral("heading")).toString(), heading);
        QCOMPARE(row.value(QStringLiteral("detail")).toString(), detail);
    }

    // New messages at the end insert rows (the shown delegates stay); a list
    // that is not a continuation (another shopper's) resets; the same list
    // changes nothing.
    void messagesModelAppendsRows()
    {
        ChatMessagesModel model;
        // The spies are attached before the first sync and never cleared, so the counts below are
        // running totals.
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

        model.sync(conversation(QStringLiteral("ms")));
        QCOMPARE(model.rowCount(), 2);
        // Filling an empty model counts as an insertion too, not as a reset.
        QCOMPARE(inserted.size(), 1);

        model.sync(conversation(QStringLiteral("ms")));
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(reset.size(), 0);

        model.sync(conversation(QStringLiteral("mssm")));
        QCOMPARE(model.rowCount(), 4);
        QCOMPARE(inserted.size(), 2);
        // The arguments of rowsInserted are parent, first and last: going from two messages to
        // four inserts rows 2 to 3.
        QCOMPARE(inserted.last().at(1).toInt(), 2);
        QCOMPARE(inserted.last().at(2).toInt(), 3);
        QCOMPARE(reset.size(), 0);
        // Row 2 is new but has the same sender as row 1, which was there before, so grouping must
        // look across the seam. Row 3 changes from 's' to 'm' and starts a group.
        QCOMPARE(model.data(model.index(2), ChatMessagesModel::StartsGroupRole).toBool(), false);
        QCOMPARE(model.data(model.index(3), ChatMessagesModel::StartsGroupRole).toBool(), true);
        QCOMPARE(model.data(model.index(3), ChatMessagesModel::BodyRole).toString(), QStringLiteral("сообщение 4"));

        QList<ChatMessage> other = conversation(QStringLiteral("s"));
        // conversation() would number this message 1, an id the model already holds; 99 matches
        // none of its ids 1 to 4, so the list cannot pass for the same conversation.
        other[0].id = 99;
        model.sync(other);
        QCOMPARE(reset.size(), 1);
        QCOMPARE(model.rowCount(), 1);
        // An empty list does not continue a filled one, so clearing is a second reset.
        model.sync({});
        QCOMPARE(reset.size(), 2);
        QCOMPARE(model.rowCount(), 0);
    }
};

// The rules and the list model need no window, so a main without a GUI application is enough.
QTEST_GUILESS_MAIN(AccountChatRulesTest)
#include "account_chat_rules_test.moc"

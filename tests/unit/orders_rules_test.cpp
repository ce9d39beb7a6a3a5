// The order screens' rules without a window or a server: grouping into
// current orders and history, the status bar's colours by position, times
// written in local time across zones, which items offer a review, the
// texts of cards and amounts, the review form, and the keyed list model
// that keeps delegates across reloads.
#include "core/palette.h"
#include "features/orders/orders_model.h"
#include "features/orders/orders_rules.h"
#include "features/orders/row_list_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <ctime>

using namespace shop;
using namespace shop::orders;

namespace {

Order order(const QByteArray &json) { return Order::fromJson(Json::parse(json.toStdString())); }

// The colour of a status segment the order has not reached.
QColor grey() { return QColor::fromRgba(Palette::lightBorder); }

// Sets the process's time zone as a shopper moving between zones would see it.
class ZoneOverride {
public:
    // Whether TZ was set is remembered apart from its value, since qgetenv() gives an empty result
    // both for an unset variable and for an empty one. Both are read before the constructor's body
    // overwrites TZ.
    explicit ZoneOverride(const QByteArray &zone) : m_had(qEnvironmentVariableIsSet("TZ")), m_old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        // The C library keeps the zone it has worked out; tzset() makes it read TZ again.
        tzset();
    }
    // Puts the earlier zone back at the end of the scope. TZ belongs to the whole process, so a
    // leftover value would shift the local times of tests that run later. The object has to be a
    // named variable, because a temporary would restore the zone at once.
    ~ZoneOverride()
    {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    bool m_had;
    QByteArray m_old;
};

// A minimal row for RowListModel: the key tells which row it is, and the text is the content that
// may change.
QVariantMap row(const QString &key, const QString &text)
{
    return {{QStringLiteral("key"), key}, {QStringLiteral("text"), text}};
}

// The rows' keys in model order, read through the model's own data() and not from its stored rows.
QStringList keys(const RowListModel &model)
{
    QStringList out;
    for (int i = 0; i < model.rowCount(); ++i)
        out << model.data(model.index(i), RowListModel::KeyRole).toString();
    return out;
}

} // namespace

class OrdersRulesTest : public QObject {
    Q_OBJECT

private slots:
    // In finals a 1 means finished, and an order's id is its position plus one. "1010" makes 1 and
    // 3 finished and 2 and 4 current, so the current group comes first as 2, 4 and the history
    // follows as 1, 3.
    void splitKeepsLoadedOrderAndHeadsOnlyNonEmptyGroups_data()
    {
        QTest::addColumn<QByteArray>("finals"); // one flag per order, in loaded order
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("mixed") << QByteArray("1010") << QStringList{"heading:current", "order:2", "order:4", "heading:history", "order:1", "order:3"};
        QTest::newRow("only finished") << QByteArray("11") << QStringList{"heading:history", "order:1", "order:2"};
        QTest::newRow("only current") << QByteArray("00") << QStringList{"heading:current", "order:1", "order:2"};
        // With no orders there are no headings either.
        QTest::newRow("none") << QByteArray("") << QStringList{};
    }

    void splitKeepsLoadedOrderAndHeadsOnlyNonEmptyGroups()
    {
        QFETCH(QByteArray, finals);
        QFETCH(QStringList, rows);
        QList<Order> list;
        for (qsizetype i = 0; i < finals.size(); ++i)
            list << order(QStringLiteral(R"({"id":%1,"status":{"label":"x","is_final":%2}})")
                              .arg(i + 1).arg(finals.at(i) == '1' ? "true" : "false").toUtf8());
        QStringList got;
        for (const QVariantMap &r : OrdersModel::rowsFor(list))
            got << r.value("key").toString();
        QCOMPARE(got, rows);
        const OrderGroups groups = splitByStatus(list);
        // Together the groups hold as many orders as were loaded, so none is lost or put in both.
        QCOMPARE(groups.current.size() + groups.history.size(), list.size());
        // An empty list has no first row to take a heading from.
        if (!rows.isEmpty()) {
            const QString firstHeading = OrdersModel::rowsFor(list).constFirst().value("title").toString();
            QCOMPARE(firstHeading, finals.contains('0') ? QStringLiteral("Сейчас") : QStringLiteral("История"));
        }
    }

    // Steps count from 0, and a segment is reached when its position is not past the step. Step 1
    // of three gives reached, reached, grey, with the segment at 1 as the current one.
    void statusStepsColourByPosition_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QString>("reached"); // one letter per segment: r reached, g grey
        QTest::addColumn<int>("current");     // -1: none is bold
        QTest::newRow("middle step") << QByteArray(R"({"color":"sky","step":1,"steps":["A","B","C"]})") << "rrg" << 1;
        QTest::newRow("first step") << QByteArray(R"({"color":"sky","step":0,"steps":["A","B","C"]})") << "rgg" << 0;
        QTest::newRow("last step") << QByteArray(R"({"color":"emerald","step":2,"steps":["A","B","C"]})") << "rrr" << 2;
        QTest::newRow("step as text") << QByteArray(R"({"color":"sky","step":"1","steps":["A","B","C"]})") << "rrg" << 1;
        // A step beyond the list colours every segment but makes none of them current.
        QTest::newRow("step past the end") << QByteArray(R"({"color":"sky","step":7,"steps":["A","B"]})") << "rr" << -1;
        // Without a step there are no segments at all, even though the names are known.
        QTest::newRow("no step") << QByteArray(R"({"color":"rose","step":null,"steps":["A","B"]})") << "" << -1;
        QTest::newRow("no steps") << QByteArray(R"({"color":"rose","step":0,"steps":[]})") << "" << -1;
    }

    void statusStepsColourByPosition()
    {
        QFETCH(QByteArray, status);
        QFETCH(QString, reached);
        QFETCH(int, current);
        const OrderStatusInfo info = OrderStatusInfo::fromJson(Json::parse(status.toStdString()));
        const QList<StatusStep> steps = statusSteps(info);
        // Has to hold before the loop, which uses the same index for steps, for reached and for
        // the names in info.
        QCOMPARE(steps.size(), reached.size());
        // Dereferenced without a check, so every data row has to give a colour.
        const QColor statusColor = BrandTables::statusColor(*info.color);
        // If the status colour were the grey one, the bar comparison below could not tell a
        // reached segment from an unreached one.
        QVERIFY(statusColor != grey());
        for (qsizetype i = 0; i < steps.size(); ++i) {
            const bool on = reached.at(i) == QLatin1Char('r');
            QCOMPARE(steps[i].name, info.steps.at(i));
            QCOMPARE(steps[i].reached, on);
            QCOMPARE(steps[i].barColor, on ? statusColor : grey());
            QCOMPARE(steps[i].nameColor, QColor::fromRgba(on ? Palette::ink : Palette::mutedText));
            // Positions start at 0, so a current of -1 matches no segment.
            QCOMPARE(steps[i].current, i == current);
        }
    }

    void whenWritesLocalTimeWithLeadingZeros_data()
    {
        QTest::addColumn<QString>("at");
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("written");
        QTest::newRow("Moscow") << "2024-03-05T06:07:00Z" << QByteArray("Europe/Moscow") << "05.03 09:07";
        QTest::newRow("UTC") << "2024-03-05T06:07:00Z" << QByteArray("UTC") << "05.03 06:07";
        QTest::newRow("next day east") << "2024-03-04T23:30:00Z" << QByteArray("Europe/Moscow") << "05.03 02:30";
        // New York is five hours behind UTC in January, so 03:04 on 1 January is 22:04 on 31
        // December.
        QTest::newRow("previous year west") << "2024-01-01T03:04:00Z" << QByteArray("America/New_York") << "31.12 22:04";
        // Berlin's clocks jump from 02:00 to 03:00 at 01:00 UTC on this day. One minute of real
        // time therefore leads from 01:59 here to 03:00 in the next row.
        QTest::newRow("before a clock change") << "2024-03-31T00:59:00Z" << QByteArray("Europe/Berlin") << "31.03 01:59";
        QTest::newRow("after a clock change") << "2024-03-31T01:00:00Z" << QByteArray("Europe/Berlin") << "31.03 03:00";
        // The offset is five and a half hours: 18:31 becomes 00:01 of the next day.
        QTest::newRow("half-hour zone") << "2024-09-09T18:31:00Z" << QByteArray("Asia/Kolkata") << "10.09 00:01";
        // The offset in the text only fixes the instant and is not shown: 09:07 at +03:00 is 06:07
        // UTC, and Vladivostok, ten hours ahead, writes 16:07.
        QTest::newRow("offset in the text") << "2024-03-05T09:07:00+03:00" << QByteArray("Asia/Vladivostok") << "05.03 16:07";
    }

    void whenWritesLocalTimeWithLeadingZeros()
    {
        QFETCH(QString, at);
        QFETCH(QByteArray, zone);
        QFETCH(QString, written);
        const QDateTime time = QDateTime::fromString(at, Qt::ISODate);
        QVERIFY(time.isValid());
        // On a system without data for this zone the test stops here, instead of failing later on
        // a puzzling time.
        QVERIFY(QTimeZone(zone).isValid());
        QCOMPARE(_when(time, QTimeZone(zone)), written);
        // The same instant in the machine's own zone, after that zone changed.
        const ZoneOverride local(zone);
        QCOMPARE(_when(time), written);
    }

    // One QDateTime is written twice, and a block of its own limits each zone. The second text
    // differs, so the zone is looked up when the time is written and not kept from the first call.
    void whenOfTheSameEventFollowsTheMachinesZone()
    {
        const QDateTime at = QDateTime::fromString(QStringLiteral("2024-03-05T06:07:00Z"), Qt::ISODate);
        {
            const ZoneOverride moscow("Europe/Moscow");
            QCOMPARE(_when(at), QStringLiteral("05.03 09:07"));
        }
        {
            const ZoneOverride losAngeles("America/Los_Angeles");
            QCOMPARE(_when(at), QStringLiteral("04.03 22:07"));
        }
        // A time that is not valid gives an empty text.
        QCOMPARE(_when(QDateTime()), QString());
    }

    // A review already sent decides first, even when the order is closed for reviews. Otherwise
    // the action is open only if the order allows reviews and the item has both a product id and a
    // slug that is not empty. The order in the test lists product 7 as reviewed.
    void reviewActionRule_data()
    {
        QTest::addColumn<bool>("canReview");
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QList<qint64>>("sentNow");
        QTest::addColumn<int>("state");
        // Kept as int so that the column needs no metatype for the enum.
        const int none = int(ReviewState::None), open = int(ReviewState::Open), sent = int(ReviewState::Sent);
        QTest::newRow("may be reviewed") << true << QByteArray(R"({"product_id":1,"slug":"chajnik"})") << QList<qint64>{} << open;
        QTest::newRow("already reviewed") << true << QByteArray(R"({"product_id":7,"slug":"kruzhka"})") << QList<qint64>{} << sent;
        QTest::newRow("reviewed, order closed for reviews") << false << QByteArray(R"({"product_id":7,"slug":"kruzhka"})") << QList<qint64>{} << sent;
        QTest::newRow("order not reviewable") << false << QByteArray(R"({"product_id":1,"slug":"chajnik"})") << QList<qint64>{} << none;
        QTest::newRow("no slug") << true << QByteArray(R"({"product_id":1})") << QList<qint64>{} << none;
        QTest::newRow("empty slug") << true << QByteArray(R"({"product_id":1,"slug":""})") << QList<qint64>{} << none;
        QTest::newRow("no product id") << true << QByteArray(R"({"slug":"chajnik"})") << QList<qint64>{} << none;
        // The loaded order does not list product 1 yet; the set of reviews sent from this page is
        // enough to count it as sent.
        QTest::newRow("sent from this page") << true << QByteArray(R"({"product_id":1,"slug":"chajnik"})") << QList<qint64>{1} << sent;
        QTest::newRow("another product sent") << true << QByteArray(R"({"product_id":1,"slug":"chajnik"})") << QList<qint64>{2} << open;
    }

    void reviewActionRule()
    {
        QFETCH(bool, canReview);
        QFETCH(QByteArray, item);
        QFETCH(QList<qint64>, sentNow);
        QFETCH(int, state);
        const Order o = order(QStringLiteral(R"({"id":1,"can_review":%1,"reviewed_product_ids":[7]})")
                                  .arg(canReview ? "true" : "false").toUtf8());
        const OrderItem i = OrderItem::fromJson(Json::parse(item.toStdString()));
        // Holds the products reviewed since the order was loaded, which reviewState() looks at
        // beside the order's own list.
        const QSet<std::int64_t> sent(sentNow.cbegin(), sentNow.cend());
        QCOMPARE(int(reviewState(o, i, sent)), state);
    }

    // At most four photos are shown and the rest become a number: six items give four photos and
    // "+2", while exactly four leave the text empty.
    void cardShowsFourPhotosAndCountsTheRest_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("photos");
        QTest::addColumn<QString>("more");
        QTest::newRow("six") << 6 << 4 << "+2";
        QTest::newRow("five") << 5 << 4 << "+1";
        QTest::newRow("four") << 4 << 4 << "";
        QTest::newRow("one") << 1 << 1 << "";
        QTest::newRow("none") << 0 << 0 << "";
    }

    void cardShowsFourPhotosAndCountsTheRest()
    {
        QFETCH(int, items);
        QFETCH(int, photos);
        QFETCH(QString, more);
        Json json = Json::parse(R"({"id":12,"total":1990.5,"status":{"label":"В пути","color":"sky"},
            "created_label":"5 марта","delivery_method":{"label":"Курьер"},"payment_status":{"label":"Оплачен"}})");
        json["items"] = Json::array();
        // The addresses are numbered from 0, so the check of the first photo also shows that the
        // items' order is kept.
        for (int i = 0; i < items; ++i)
            json["items"].push_back({{"name", "Товар"}, {"emoji", "🫖"}, {"photo_url", "https://x/p" + std::to_string(i) + ".jpg"}});
        const QVariantMap card = OrdersModel::cardRow(Order::fromJson(json));
        QCOMPARE(card.value("photos").toList().size(), photos);
        // constFirst() needs a list with something in it, and the row without items has no photos.
        if (photos > 0)
            QCOMPARE(card.value("photos").toList().constFirst().toMap().value("url").toString(), QStringLiteral("https://x/p0.jpg"));
        QCOMPARE(card.value("more").toString(), more);
        QCOMPARE(card.value("title").toString(), QStringLiteral("Заказ №12"));
        // The date, the delivery method and the payment status are joined in this order, whatever
        // their order in the JSON.
        QCOMPARE(card.value("line").toString(), QStringLiteral("5 марта · Курьер · Оплачен"));
        // The thousands are set apart and the currency sign attached with non-breaking spaces, and
        // the fraction has a decimal comma and two digits.
        QCOMPARE(card.value("total").toString(), QStringLiteral("1\u00a0990,50\u00a0₽"));
        QCOMPARE(card.value("statusColor").value<QColor>(), BrandTables::statusColor(QStringLiteral("sky")));
        QCOMPARE(card.value("statusTint").value<QColor>(), BrandTables::statusTint(QStringLiteral("sky")));
    }

    void amountAndDeliveryTexts()
    {
        // Without a date the card's line starts with the delivery method.
        QCOMPARE(cardLine(order(R"({"delivery_method":{"label":"Самовывоз"},"payment_status":{"label":"Ждёт оплаты"}})")),
                 QStringLiteral("Самовывоз · Ждёт оплаты"));
        QCOMPARE(discountLabel(order(R"({"applied_promo_code":"SALE"})")), QStringLiteral("Скидка (SALE)"));
        QCOMPARE(discountLabel(order(R"({"applied_promo_code":null})")), QStringLiteral("Скидка"));
        // A cost of zero is written as a word, not as an amount.
        QCOMPARE(deliveryCostText(0), QStringLiteral("бесплатно"));
        // A whole amount is written without decimals, unlike 1500.5 below, which gets two.
        QCOMPARE(deliveryCostText(350), QStringLiteral("350\u00a0₽"));
        QCOMPARE(trackingLabel(order(R"({"tracking_carrier":"Почта"})")), QStringLiteral("Трек-номер (Почта)"));
        QCOMPARE(trackingLabel(order(R"({})")), QStringLiteral("Трек-номер"));
        QCOMPARE(itemLine(OrderItem::fromJson(Json::parse(R"({"variant_label":"0,5 л","price":990,"quantity":2})"))),
                 QStringLiteral("0,5 л · 990\u00a0₽ × 2"));
        // Without a variant label the separator goes too, so the line starts with the price.
        QCOMPARE(itemLine(OrderItem::fromJson(Json::parse(R"({"price":1500.5,"quantity":1})"))),
                 QStringLiteral("1\u00a0500,50\u00a0₽ × 1"));

        const Order withEvents = order(R"({"events":[{"status":"e1"},{"status":"e2"},{"status":"e3"}]})");
        QStringList statuses;
        // The events come in the order e1, e2, e3 and are shown the other way round.
        for (const OrderEvent &e : eventsNewestFirst(withEvents.events))
            statuses << e.status.value_or(QString());
        QCOMPARE(statuses, (QStringList{"e3", "e2", "e1"}));
    }

    // Covers what is sent and how a refusal is shown: texts are trimmed first, and optional fields
    // left blank are absent instead of empty.
    void reviewFormAndRefusals()
    {
        const ReviewForm empty = reviewForm(QStringLiteral("   "), QStringLiteral(" \n"), QString(), 2);
        QCOMPARE(empty.body, QString()); // sent even when empty
        QVERIFY(!empty.advantages);
        QVERIFY(!empty.disadvantages);
        QCOMPARE(empty.rating, 2);
        const ReviewForm full = reviewForm(QStringLiteral("  Хороший чайник  "), QStringLiteral(" Быстро "), QStringLiteral("Шумит "), 4);
        QCOMPARE(full.body, QStringLiteral("Хороший чайник"));
        QCOMPARE(full.advantages, std::optional<QString>(QStringLiteral("Быстро")));
        QCOMPARE(full.disadvantages, std::optional<QString>(QStringLiteral("Шумит")));

        const QStringList words{"Ужасно", "Плохо", "Нормально", "Хорошо", "Отлично"};
        // Ratings count from 1 and the list from 0, hence the shift by one.
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(ratingWord(i), words.at(i - 1));

        const ApiException fields(QStringLiteral("Проверьте поля."), 422,
                                  FieldErrors{{QStringLiteral("body"), {QStringLiteral("Коротко."), QStringLiteral("Ещё.")}},
                                              {QStringLiteral("advantages"), {QStringLiteral("Длинно.")}}});
        // A field with several messages shows its first one, so "Ещё." does not appear.
        QCOMPARE(reviewErrors(fields), (QVariantMap{{"body", "Коротко."}, {"advantages", "Длинно."}}));
        const ApiException general(QStringLiteral("Сервер недоступен."), 503);
        // An error without field messages is put under the body field, so the form still has a
        // place to show it.
        QCOMPARE(reviewErrors(general), (QVariantMap{{"body", "Сервер недоступен."}}));
    }

    void siteOfAnApiAddress_data()
    {
        QTest::addColumn<QString>("api");
        QTest::addColumn<QString>("site");
        QTest::newRow("demo") << "http://127.0.0.1:8765/api/v1" << "http://127.0.0.1:8765";
        // A slash at the end is removed together with the /api/v1 part.
        QTest::newRow("trailing slash") << "https://shop.example/api/v1/" << "https://shop.example";
        // An address that does not end in /api/v1 is returned whole.
        QTest::newRow("other path") << "https://shop.example/v2" << "https://shop.example/v2";
    }

    void siteOfAnApiAddress()
    {
        QFETCH(QString, api);
        QFETCH(QString, site);
        QCOMPARE(siteOf(api), site);
    }

    // A reload applied to the list keeps the rows that stayed (their
    // delegates), reports changed rows in place, and inserts and removes
    // only what came and went.
    void rowListAppliesChangesRowByRow()
    {
        RowListModel model;
        // Watches the model through every change below and turns a broken rule of the item model
        // protocol, such as a wrong row count, into a test failure.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setRows({row("a", "1"), row("b", "1"), row("c", "1"), row("d", "1")});
        QCOMPARE(keys(model), (QStringList{"a", "b", "c", "d"}));

        // Persistent indexes are kept up to date by the model's insert and remove notices. They
        // stay with their rows as a view's delegates do, and would be lost in a reset.
        const QPersistentModelIndex a = model.index(0), c = model.index(2), d = model.index(3);
        // The spies are made after the first fill, so their counts start from the reload.
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy count(&model, &RowListModel::countChanged);

        // b goes, c changes, e arrives between c and d.
        model.setRows({row("a", "1"), row("c", "2"), row("e", "1"), row("d", "1")});
        QCOMPARE(keys(model), (QStringList{"a", "c", "e", "d"}));
        QCOMPARE(reset.size(), 0);
        // Arguments 1 and 2 of the signal are the first and last removed row; both are 1, the
        // place of b.
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed.at(0).at(1).toInt(), 1);
        QCOMPARE(removed.at(0).at(2).toInt(), 1);
        QCOMPARE(inserted.size(), 1);
        // The place is counted after b has gone: a, c, then e at 2.
        QCOMPARE(inserted.at(0).at(1).toInt(), 2);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);
        // One row went and one came, so the count is 4 as before and no change of it is announced.
        QCOMPARE(count.size(), 0);
        QCOMPARE(a.row(), 0);
        QCOMPARE(c.row(), 1);
        // d moved to 2 when b was removed and back to 3 when e was inserted before it.
        QCOMPARE(d.row(), 3);
        QCOMPARE(model.data(c, RowListModel::RowRole).toMap().value("text").toString(), QStringLiteral("2"));

        // The same rows again: nothing is reported.
        model.setRows(model.rows());
        // The spies are not cleared between steps, so 1 here means nothing was added since the
        // reload.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(inserted.size(), 1);

        // Fewer rows: the tail goes; none: all go.
        model.setRows({row("a", "1")});
        QCOMPARE(keys(model), QStringList{"a"});
        // Going from four rows to one announces the new count once, not once per removed row.
        QCOMPARE(count.size(), 1);
        model.setRows({});
        QCOMPARE(model.rowCount(), 0);
        // The index followed its row through the changes and becomes invalid when the row itself
        // is removed.
        QVERIFY(!a.isValid());
    }
};

// Colours, time zones and item models work without a window, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(OrdersRulesTest)
#include "orders_rules_test.moc"

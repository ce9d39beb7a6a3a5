// The state container: loaders, families and notifiers, driven with short real
// timers and gates the test opens by hand.
#include "core/state/loader_family.h"
#include "core/state/notifier.h"
#include "await.h"

#include <QSignalSpy>
#include <QTest>
#include <map>
#include <set>

using namespace shop;

namespace {

// A fetch whose calls wait until the test releases them, in any order.
class Gate : public QObject {
    Q_OBJECT
public:
    int calls = 0;
    std::map<int, std::optional<QString>> results; // call number → value (none: throw)
    std::set<int> released;

    QCoro::Task<QString> fetch()
    {
        const int call = ++calls;
        while (!released.count(call))
            co_await qCoro(this, &Gate::opened);
        if (!results[call])
            throw ApiException(QStringLiteral("Ошибка на сервере. Попробуйте позже."), 500);
        co_return *results[call];
    }
    void release(int call, std::optional<QString> value)
    {
        results[call] = std::move(value);
        released.insert(call);
        emit opened();
    }
signals:
    void opened();
};

class Input : public QObject {
    Q_OBJECT
signals:
    void changed();
};

struct Counter : Notifier<int> {
    Counter() : Notifier<int>(0) {}
    void set(int v) { setState(v); }
};

} // namespace

class LoaderTest : public QObject {
    Q_OBJECT
private slots:
    void loadsOnFirstUseOnly()
    {
        Gate gate;
        Loader<QString> loader([&] { return gate.fetch(); });
        QCoreApplication::processEvents();
        QCOMPARE(gate.calls, 0);
        QVERIFY(loader.state().isLoading());

        // Reading the value from QML schedules the first load on the next turn.
        QVERIFY(!loader.valueVariant().isValid());
        QCOMPARE(gate.calls, 0);
        QTRY_COMPARE(gate.calls, 1);
        gate.release(1, QStringLiteral("первый"));
        QTRY_VERIFY(loader.state().value());
        QCOMPARE(*loader.state().value(), QStringLiteral("первый"));
        QCOMPARE(loader.valueVariant().toString(), QStringLiteral("первый"));
    }

    void staleAnswersAreDropped()
    {
        Gate gate;
        Loader<QString> loader([&] { return gate.fetch(); });
        loader.ensureStarted();
        loader.invalidate();
        QCOMPARE(gate.calls, 2);
        gate.release(2, QStringLiteral("новый"));
        QTRY_VERIFY(loader.state().value());
        gate.release(1, QStringLiteral("старый"));
        QTest::qWait(20);
        QCOMPARE(*loader.state().value(), QStringLiteral("новый"));
    }

    void inputChangeShowsLoadingButRefreshKeepsContent()
    {
        Gate gate;
        Input input;
        Loader<QString> loader([&] { return gate.fetch(); });
        loader.dependsOn(&input, &Input::changed);
        loader.ensureStarted();
        gate.release(1, QStringLiteral("a"));
        QTRY_VERIFY(loader.state().value());

        loader.invalidate();
        QVERIFY(loader.state().isLoading());
        QVERIFY(loader.state().isRefreshing());
        QVERIFY(!loader.showsLoading());
        QCOMPARE(*loader.state().valueOrPrevious(), QStringLiteral("a"));
        gate.release(2, QStringLiteral("b"));
        QTRY_VERIFY(loader.state().value());

        emit input.changed();
        QCOMPARE(gate.calls, 3);
        QVERIFY(loader.showsLoading());
        QCOMPARE(*loader.state().valueOrPrevious(), QStringLiteral("b"));
        gate.release(3, QStringLiteral("c"));
        QTRY_VERIFY(loader.state().value());
        QCOMPARE(*loader.state().value(), QStringLiteral("c"));
    }

    void retryKeepsTheErrorOnScreenUntilTheAnswer()
    {
        Gate gate;
        Input input;
        Loader<QString> loader([&] { return gate.fetch(); });
        loader.setRetryPolicy({1, 1, 0});
        loader.dependsOn(&input, &Input::changed);
        loader.ensureStarted();
        QVERIFY(loader.showsLoading());
        gate.release(1, std::nullopt);
        QTRY_VERIFY(loader.showsError());

        loader.invalidate();
        QVERIFY(loader.isLoading());
        QVERIFY(loader.showsError());
        QVERIFY(!loader.showsLoading());
        QCOMPARE(loader.errorText(), QStringLiteral("Ошибка на сервере. Попробуйте позже."));
        gate.release(2, QStringLiteral("есть"));
        QTRY_VERIFY(loader.state().value());
        QVERIFY(!loader.showsError());

        // A changed input shows the loading form even over an error.
        emit input.changed();
        gate.release(3, std::nullopt);
        QTRY_VERIFY(loader.showsError());
        emit input.changed();
        QVERIFY(loader.showsLoading());
        QVERIFY(!loader.showsError());
    }

    void inputChangeBeforeFirstUseDoesNotLoad()
    {
        Gate gate;
        Input input;
        Loader<QString> loader([&] { return gate.fetch(); });
        loader.dependsOn(&input, &Input::changed);
        emit input.changed();
        loader.invalidate();
        QCoreApplication::processEvents();
        QCOMPARE(gate.calls, 0);
    }

    void refreshCompletesWithTheNewValue()
    {
        Gate gate;
        Loader<QString> loader([&] { return gate.fetch(); });
        loader.ensureStarted();
        gate.release(1, QStringLiteral("a"));
        QTRY_VERIFY(loader.state().value());
        QTimer::singleShot(10, [&] { gate.release(2, QStringLiteral("b")); });
        test::await(loader.refresh());
        QCOMPARE(*loader.state().value(), QStringLiteral("b"));
    }

    void failedLoadRetriesUntilSuccess()
    {
        int calls = 0;
        Loader<int> loader([&]() -> QCoro::Task<int> {
            if (++calls < 4)
                throw ApiException(QStringLiteral("Нет связи"));
            co_return 42;
        });
        loader.setRetryPolicy({1, 4, 10});
        loader.ensureStarted();
        QVERIFY(loader.hasError());
        QCOMPARE(loader.errorText(), QStringLiteral("Нет связи"));
        QTRY_VERIFY(loader.state().value());
        QCOMPARE(*loader.state().value(), 42);
        QCOMPARE(calls, 4);
    }

    void retriesStopAfterTen()
    {
        int calls = 0;
        Loader<int> loader([&]() -> QCoro::Task<int> {
            ++calls;
            throw ApiException(QStringLiteral("нет"));
            co_return 0;
        });
        loader.setRetryPolicy({1, 2, 10});
        loader.ensureStarted();
        QTRY_COMPARE(calls, 11);
        QTest::qWait(50);
        QCOMPARE(calls, 11);
        QVERIFY(loader.hasError());

        // A retry the shopper asks for starts a fresh series.
        loader.invalidate();
        QTRY_COMPARE(calls, 22);
    }

    void retryDelaysDoubleUpToTheCap()
    {
        const RetryPolicy policy;
        QList<int> delays;
        for (int attempt = 0; attempt < 10; ++attempt)
            delays << policy.delayFor(attempt);
        QCOMPARE(delays, (QList<int>{200, 400, 800, 1600, 3200, 6400, 6400, 6400, 6400, 6400}));
        QCOMPARE(policy.maxRetries, 10);
    }

    void futureWaitsForTheValueOrThrows()
    {
        Gate gate;
        Loader<QString> loader([&] { return gate.fetch(); });
        loader.setRetryPolicy({1, 1, 0});
        QTimer::singleShot(5, [&] { gate.release(1, std::nullopt); });
        QVERIFY_THROWS_EXCEPTION(ApiException, test::await(loader.future()));
        loader.invalidate();
        gate.release(2, QStringLiteral("ok"));
        QCOMPARE(test::await(loader.future()), QStringLiteral("ok"));
    }

    void familyKeysCompareByValue()
    {
        QList<QString> fetched;
        LoaderFamily<QString, QString> family([&](const QString &key) -> QCoro::Task<QString> {
            fetched << key;
            co_return key.toUpper();
        });
        Input input;
        family.dependsOn(&input, &Input::changed);
        auto *a = family.get(QStringLiteral("платья"));
        QCOMPARE(family.get(QString::fromUtf8("платья")), a);
        auto *b = family.get(QStringLiteral("обувь"));
        QVERIFY(a != b);
        a->ensureStarted();
        b->ensureStarted();
        QTRY_COMPARE(fetched.size(), 2);

        emit input.changed();
        QTRY_COMPARE(fetched.size(), 4);
        family.invalidateAll();
        QTRY_COMPARE(fetched.size(), 6);
        QVERIFY(a->state().value());
    }

    void notifierEmitsOnEveryReplacement()
    {
        Counter counter;
        QSignalSpy spy(&counter, &NotifierBase::stateChanged);
        counter.set(1);
        counter.set(1);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(counter.state(), 1);
    }
};

QTEST_GUILESS_MAIN(LoaderTest)
#include "loader_test.moc"

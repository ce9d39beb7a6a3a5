// The state container: loaders, families and notifiers, driven with short real
// timers and gates the test opens by hand.
#include "core/state/loader_family.h"
#include "core/state/notifier.h"
#include "await.h"
#include "log_capture.h"

#include <QCoroTimer>
#include <QPointer>
#include <QRegularExpression>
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
    // Also numbers the calls: the first fetch is 1, and a test releases it by that number.
    int calls = 0;
    std::map<int, std::optional<QString>> results; // call number → value (none: throw)
    // Numbers stay here once added, so a fetch whose number was released beforehand does not wait
    // at all.
    std::set<int> released;

    QCoro::Task<QString> fetch()
    {
        const int call = ++calls;
        while (!released.count(call)) {
            if (!co_await signalOrDestroyed(this, &Gate::opened))
                throw ApiException(QStringLiteral("Что-то пошло не так."));
        }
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

// Something a loader depends on. It holds no value: the signal alone tells the loader that its
// inputs are different now.
class Input : public QObject {
    Q_OBJECT
signals:
    void changed();
};

class Speaker : public QObject {
    Q_OBJECT
signals:
    void said(int number, const QString &word);
};

QCoro::Task<> listen(Speaker *speaker, std::optional<std::optional<std::tuple<int, QString>>> *heard)
{
    auto result = co_await signalOrDestroyed(speaker, &Speaker::said);
    heard->emplace(std::move(result));
}

QCoro::Task<> waitOn(Loader<QString> *loader, bool viaFuture, bool *ended)
{
    try {
        if (viaFuture)
            co_await loader->future();
        else
            co_await loader->refresh();
    } catch (const ApiException &) {
    }
    *ended = true;
}

// Gives the tests a setter over the notifier's state, which starts at 0.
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
        // Gives a load queued by the constructor the chance to run, so the zero below means that
        // none was queued.
        QCoreApplication::processEvents();
        QCOMPARE(gate.calls, 0);
        // Loading is also the state before any fetch has begun, so it does not prove that a
        // request is running.
        QVERIFY(loader.state().isLoading());

        // Reading the value from QML schedules the first load on the next turn.
        QVERIFY(!loader.valueVariant().isValid());
        // Still zero: the getter returns before the fetch starts, so the count rises only once the
        // event loop turns.
        QCOMPARE(gate.calls, 0);
        QTRY_COMPARE(gate.calls, 1);
        gate.release(1, QStringLiteral("первый"));
        QTRY_VERIFY(loader.state().value());
        QCOMPARE(*loader.state().value(), QStringLiteral("первый"));
        QCOMPARE(loader.valueVariant().toString(), QStringLiteral("первый"));
    }

    // A write of ours changed the data under a fetch that may have read it
    // before: that fetch's answer is dropped whenever it comes.
    void supersededAnswersAreDropped()
    {
        Gate gate;
        Loader<QString> loader([&] { return gate.fetch(); });
        QSignalSpy screen(&loader, &LoaderBase::stateChanged);
        loader.ensureStarted();
        loader.supersede();
        QCOMPARE(gate.calls, 2);
        gate.release(2, QStringLiteral("новый"));
        QTRY_VERIFY(loader.state().value());
        gate.release(1, QStringLiteral("старый"));
        QTest::qWait(20);
        QCOMPARE(*loader.state().value(), QStringLiteral("новый"));
    }

    // Compares the two reasons to load again. invalidate() keeps "a" as the previous value while
    // call 2 runs; a changed input discards "b" before call 3 answers.
    void inputChangeShowsLoadingButRefreshKeepsContent()
    {
        Gate gate;
        Input input;
        Loader<QString> loader([&] { return gate.fetch(); });
        QSignalSpy screen(&loader, &LoaderBase::stateChanged);
        loader.dependsOn(&input, &Input::changed);
        loader.ensureStarted();
        gate.release(1, QStringLiteral("a"));
        QTRY_VERIFY(loader.state().value());

        loader.invalidate();
        // isLoading() tells that a fetch is under way, showsLoading() that the loading form should
        // take the place of the content. While "a" is held the first is true and the second false.
        QVERIFY(loader.state().isLoading());
        QVERIFY(loader.state().isRefreshing());
        QVERIFY(!loader.showsLoading());
        QCOMPARE(*loader.state().valueOrPrevious(), QStringLiteral("a"));
        gate.release(2, QStringLiteral("b"));
        QTRY_VERIFY(loader.state().value());

        // The value belonged to the old inputs: it is not kept.
        emit input.changed();
        // The watched loader starts fetch 3 inside the emit, so no turn of the event loop is
        // needed before this check.
        QCOMPARE(gate.calls, 3);
        QVERIFY(loader.showsLoading());
        QVERIFY(!loader.state().valueOrPrevious());
        gate.release(3, QStringLiteral("c"));
        QTRY_VERIFY(loader.state().value());
        QCOMPARE(*loader.state().value(), QStringLiteral("c"));
    }

    void retryKeepsTheErrorOnScreenUntilTheAnswer()
    {
        Gate gate;
        Input input;
        Loader<QString> loader([&] { return gate.fetch(); });
        QSignalSpy screen(&loader, &LoaderBase::stateChanged);
        // The last number is the retry limit. With 0 the loader does not fetch again by itself, so
        // call 2 can come only from invalidate() and the numbers released below stay right.
        loader.setRetryPolicy({1, 1, 0});
        loader.dependsOn(&input, &Input::changed);
        loader.ensureStarted();
        QVERIFY(loader.showsLoading());
        gate.release(1, std::nullopt);
        QTRY_VERIFY(loader.showsError());

        loader.invalidate();
        // After an error, loading and showing the error hold together: the request runs while the
        // old message stays readable.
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

    // "Повторить" or pull-to-refresh pressed again and again while one slow
    // answer is on its way: the presses join that fetch, so its answer is
    // shown instead of being thrown away by the next press. Once loaded, the
    // loader is idle again.
    void pressesDuringASlowLoadJoinIt_data()
    {
        QTest::addColumn<bool>("awaited"); // refresh() (pull-to-refresh) or invalidate() (retry)
        QTest::addColumn<bool>("fromError");
        QTest::newRow("retry over an error") << false << true;
        QTest::newRow("retry over content") << false << false;
        QTest::newRow("pull-to-refresh over an error") << true << true;
        QTest::newRow("pull-to-refresh over content") << true << false;
    }
    void pressesDuringASlowLoadJoinIt()
    {
        QFETCH(bool, awaited);
        QFETCH(bool, fromError);
        int calls = 0;
        Loader<QString> loader([&]() -> QCoro::Task<QString> {
            const int call = ++calls;
            if (call == 1 && fromError)
                throw ApiException(QStringLiteral("Нет связи"));
            if (call > 1)
                co_await QCoro::sleepFor(std::chrono::milliseconds(300));
            co_return QStringLiteral("ответ %1").arg(call);
        });
        loader.setRetryPolicy({60000, 60000, 1}); // no retry on its own meanwhile
        QSignalSpy screen(&loader, &LoaderBase::stateChanged);
        loader.ensureStarted();
        QVERIFY(fromError ? loader.showsError() : loader.state().value() != nullptr);
        QVERIFY(!loader.isBusy());
        QSignalSpy settled(&loader, &LoaderBase::settled);
        QSignalSpy busy(&loader, &LoaderBase::busyChanged);

        std::vector<QCoro::Task<>> refreshes;
        for (int press = 0; press < 5; ++press) {
            if (awaited)
                refreshes.push_back(loader.refresh());
            else
                loader.invalidate();
            QVERIFY(loader.isBusy());
            QVERIFY(!loader.showsLoading()); // what was shown stays meanwhile
            QTest::qWait(40);
        }
        QTRY_VERIFY(!loader.isBusy());
        QCOMPARE(calls, 2);
        QCOMPARE(settled.count(), 1);
        QCOMPARE(busy.count(), 2); // on, then off
        QVERIFY(loader.state().value());
        QCOMPARE(*loader.state().value(), QStringLiteral("ответ 2"));
        for (const auto &refresh : refreshes)
            QVERIFY(refresh.isReady());
    }

    // A coroutine waiting on a loader ends when the loader is deleted under
    // it (a family dropping a member, the application closing), instead of
    // hanging whoever awaits it.
    void waitersEndWhenTheLoaderGoes_data()
    {
        QTest::addColumn<bool>("viaFuture");
        QTest::newRow("refresh()") << false;
        QTest::newRow("future()") << true;
    }
    void waitersEndWhenTheLoaderGoes()
    {
        QFETCH(bool, viaFuture);
        Gate gate;
        auto *loader = new Loader<QString>([&] { return gate.fetch(); });
        QSignalSpy screen(loader, &LoaderBase::stateChanged);
        if (!viaFuture) {
            loader->ensureStarted();
            gate.release(1, QStringLiteral("a"));
            QTRY_VERIFY(loader->state().value());
        }
        bool ended = false;
        auto waiter = waitOn(loader, viaFuture, &ended);
        QTest::qWait(20);
        QVERIFY(!ended);
        delete loader;
        QTRY_VERIFY(ended);
        QVERIFY(waiter.isReady());
    }

    // The helper itself: the signal's arguments, or nothing when the sender
    // goes; the waiter resumes on a later turn, never inside the emission.
    void signalOrDestroyedGivesTheArgumentsOrNothing()
    {
        auto *speaker = new Speaker;
        std::optional<std::optional<std::tuple<int, QString>>> heard;
        auto listening = listen(speaker, &heard);
        emit speaker->said(5, QStringLiteral("пять"));
        QVERIFY(!heard); // not inside the emission
        QTRY_VERIFY(heard);
        QVERIFY(*heard);
        QCOMPARE(**heard, std::make_tuple(5, QStringLiteral("пять")));

        // Said, then gone before the listener resumed: nothing to hold on to.
        heard.reset();
        auto late = listen(speaker, &heard);
        emit speaker->said(6, QStringLiteral("шесть"));
        delete speaker;
        speaker = new Speaker;
        QTRY_VERIFY(heard);
        QVERIFY(!*heard);
        QVERIFY(late.isReady());

        heard.reset();
        auto again = listen(speaker, &heard);
        delete speaker;
        QVERIFY(!heard); // not inside the destructor
        QTRY_VERIFY(heard);
        QVERIFY(!*heard);
        QVERIFY(again.isReady());
    }

    // await() that gives up on a task leaves nothing that writes into its
    // returned frame when the task finishes later.
    void awaitGivesUpCleanly()
    {
        auto gate = std::make_unique<Gate>();
        QEXPECT_FAIL("", "the task is made to outlive its time on purpose", Continue);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, test::await(gate->fetch(), 30));
        gate->release(1, QStringLiteral("поздно"));
        QCoreApplication::processEvents();
        QTest::qWait(10);
        // Ends the frame that await() abandoned: its gate is gone.
        gate.reset();
        QTest::qWait(10);
    }

    // The reload trace names the loader, what started a fetch and how it ended.
    void reloadTraceSaysWhatStartedAFetch()
    {
        test::LogCapture log("shop.state");
        Gate gate;
        Loader<QString> loader([&] { return gate.fetch(); });
        loader.setObjectName(QStringLiteral("home"));
        loader.setRetryPolicy({1, 1, 1});
        QSignalSpy screen(&loader, &LoaderBase::stateChanged);
        loader.ensureStarted();
        gate.release(1, std::nullopt);
        QTRY_COMPARE(gate.calls, 2);
        loader.invalidate();
        gate.release(2, QStringLiteral("ok"));
        QTRY_VERIFY(!loader.isBusy());
        const QStringList expected{
            QStringLiteral("home: fetch 1 \\(first load\\)"),
            QStringLiteral("home: failed after \\d+ ms; retry 1 in 1 ms"),
            QStringLiteral("home: fetch 1 \\(retry on its own\\)"),
            QStringLiteral("home: joins the fetch under way"),
            QStringLiteral("home: loaded after \\d+ ms"),
        };
        QCOMPARE(log.lines.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i)
            QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(expected[i])).match(log.lines[i]).hasMatch(),
                     qPrintable(log.lines[i]));
    }

    // Neither a changed input nor invalidate() counts as a first use, so a loader nobody has read
    // stays idle.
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
        // Set up before the await, which does not return until the refresh has ended. By the time
        // the timer fires, call 2 is waiting at the gate.
        QTimer::singleShot(10, [&] { gate.release(2, QStringLiteral("b")); });
        test::await(loader.refresh());
        QCOMPARE(*loader.state().value(), QStringLiteral("b"));
    }

    // Calls 1 to 3 throw and call 4 returns 42, so three of the ten allowed retries are used.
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
        // The lambda throws without suspending, so the error is already in the state when
        // ensureStarted() returns.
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
            // Not reached, but the co_return makes the lambda a coroutine, so the exception is
            // kept in the task. Without it the throw would leave the lambda call itself.
            co_return 0;
        });
        QSignalSpy screen(&loader, &LoaderBase::stateChanged);
        loader.setRetryPolicy({1, 2, 10});
        loader.ensureStarted();
        // One first try and ten retries make 11.
        QTRY_COMPARE(calls, 11);
        // Much longer than the retry delays, so a twelfth call would have shown itself by now.
        QTest::qWait(50);
        QCOMPARE(calls, 11);
        QVERIFY(loader.hasError());

        // A retry the shopper asks for starts a fresh series.
        loader.invalidate();
        // The count of used retries starts over: 11 calls from before, then another first try and
        // ten retries.
        QTRY_COMPARE(calls, 22);
    }

    // The delay is 200 ms times two to the power of the attempt, held at 6400. Attempt 5 gives 200
    // × 32 = 6400; attempt 6 would give 12800 and stays at the cap.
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
        // With retries off, call 2 cannot come from a timer, only from the second future() below.
        loader.setRetryPolicy({1, 1, 0});
        QTimer::singleShot(5, [&] { gate.release(1, std::nullopt); });
        // future() starts the first load itself, so there is no ensureStarted() here, and it hands
        // the fetch's exception to the awaiting code.
        QVERIFY_THROWS_EXCEPTION(ApiException, test::await(loader.future()));
        // Nobody watches: the retry waits for the next read, which future() is.
        loader.invalidate();
        QCOMPARE(gate.calls, 1);
        QTimer::singleShot(5, [&] { gate.release(2, QStringLiteral("ok")); });
        QCOMPARE(test::await(loader.future()), QStringLiteral("ok"));
    }

    // Also checks that an input tied to the family before it has any members reaches the members
    // made later.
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
        // fromUtf8() builds a separate string, so getting the same loader back shows that the text
        // is compared, not the storage.
        QCOMPARE(family.get(QString::fromUtf8("платья")), a);
        auto *b = family.get(QStringLiteral("обувь"));
        QVERIFY(a != b);
        QSignalSpy screenA(a, &LoaderBase::stateChanged);
        QSignalSpy screenB(b, &LoaderBase::stateChanged);
        a->ensureStarted();
        b->ensureStarted();
        QTRY_COMPARE(fetched.size(), 2);

        emit input.changed();
        // Both members are watched, so one change refetches both: 2 fetches become 4, and
        // invalidateAll() makes them 6.
        QTRY_COMPARE(fetched.size(), 4);
        family.invalidateAll();
        QTRY_COMPARE(fetched.size(), 6);
        QVERIFY(a->state().value());
    }

    void notifierEmitsOnlyWhenTheStateChanges()
    {
        Counter counter;
        QSignalSpy spy(&counter, &NotifierBase::stateChanged);
        counter.set(1);
        // The state is already 1, so this call emits nothing.
        counter.set(1);
        QCOMPARE(spy.count(), 1);
        counter.set(2);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(counter.state(), 2);
    }

    // A loader nobody watches is only marked out of date by a changed input;
    // its value goes at once (it belonged to the old inputs), and the next
    // read or the next watcher fetches once.
    void unwatchedLoaderWaitsForItsNextRead_data()
    {
        QTest::addColumn<bool>("byWatcher"); // the next read is a new watcher, or future()
        QTest::newRow("a screen starts watching") << true;
        QTest::newRow("code awaits the value") << false;
    }
    void unwatchedLoaderWaitsForItsNextRead()
    {
        QFETCH(bool, byWatcher);
        int calls = 0;
        Input input;
        // The value is the number of the fetch that made it, so a 2 below proves that it came from
        // the second one.
        Loader<int> loader([&]() -> QCoro::Task<int> { co_return ++calls; });
        loader.dependsOn(&input, &Input::changed);
        QCOMPARE(test::await(loader.future()), 1);

        emit input.changed();
        // Two changes in a row leave one mark, not two pending fetches: calls goes from 1 to 2
        // afterwards, not to 3.
        emit input.changed();
        QCoreApplication::processEvents();
        QCOMPARE(calls, 1);
        QVERIFY(loader.isStale());
        QVERIFY(!loader.state().valueOrPrevious());

        if (byWatcher) {
            // Connecting to stateChanged is enough to make the stale loader fetch; nothing else
            // here asks for the value.
            QSignalSpy screen(&loader, &LoaderBase::stateChanged);
            QTRY_VERIFY(loader.state().value());
        } else {
            QCOMPARE(test::await(loader.future()), 2);
        }
        QCOMPARE(calls, 2);
        QCOMPARE(*loader.state().value(), 2);
        QVERIFY(!loader.isStale());
    }

    // Marked out of date without losing the value (the checkout options after
    // a cart change): the one watching keeps what it sees; the next visit
    // fetches again with the old content on screen meanwhile.
    void refetchOnNextVisitLeavesTheCurrentWatcherAlone()
    {
        int calls = 0;
        Input cart;
        Loader<int> loader([&]() -> QCoro::Task<int> { co_return ++calls; });
        // Unlike dependsOn(), this keeps the value when the signal comes, so the current watcher
        // still reads 1 after the cart changes.
        loader.refetchOnNextVisitAfter(&cart, &Input::changed);
        {
            // The inner block sets the length of the visit: the spy disconnects at its end, so the
            // loader is unwatched before nextVisit connects.
            QSignalSpy visit(&loader, &LoaderBase::stateChanged);
            loader.ensureStarted();
            QTRY_VERIFY(loader.state().value());
            emit cart.changed();
            QTest::qWait(20);
            QCOMPARE(calls, 1);
            QCOMPARE(*loader.state().value(), 1);
        }
        QSignalSpy nextVisit(&loader, &LoaderBase::stateChanged);
        QTRY_COMPARE(calls, 2);
        QVERIFY(!loader.showsLoading());
        // valueOrPrevious() still yields the old 1 while the second fetch runs, so there is
        // something to dereference on every try.
        QTRY_COMPARE(*loader.state().valueOrPrevious(), 2);
        // No change since: a third visit fetches nothing.
        QSignalSpy thirdVisit(&loader, &LoaderBase::stateChanged);
        QTest::qWait(20);
        QCOMPARE(calls, 2);
    }

    void familyDropsTheLeastRecentlyUsedUnwatchedMembers()
    {
        LoaderFamily<int, int> family([](const int &key) -> QCoro::Task<int> { co_return key * 10; });
        // The watched member counts towards the capacity too: 1, 5 and 6 fill the three places.
        family.setCapacity(3);
        // A QPointer turns null when its object is deleted, so the test can follow a loader the
        // family has already forgotten.
        QPointer<Loader<int>> shown = family.get(1);
        QSignalSpy screen(shown.data(), &LoaderBase::stateChanged);
        QPointer<Loader<int>> oldest = family.get(2);
        for (int key = 2; key <= 6; ++key)
            QCOMPARE(test::await(family.get(key)->future()), key * 10);
        // 1 is watched and stays; 6 was asked for last; of the rest only the
        // most recently asked-for one fits.
        QCOMPARE(family.size(), 3);
        QVERIFY(family.contains(1));
        QVERIFY(family.contains(5));
        QVERIFY(family.contains(6));
        QVERIFY(!family.contains(2));
        // Tried repeatedly because the loader may be deleted somewhat later than its key leaves
        // the family.
        QTRY_VERIFY(!oldest);
        QVERIFY(shown); // never deleted under its watcher
        // Asking again for a dropped key makes a fresh member.
        QCOMPARE(test::await(family.get(2)->future()), 20);
        QVERIFY(family.contains(2));
        // The size is still 3, so the new member for 2 took the place of another one.
        QCOMPARE(family.size(), 3);
    }

    // The call counter is shared by both keys. Refreshing a gives "a2" but adds nothing to seen,
    // and b, being another member, gets its own first value from the third call.
    void firstValueHookRunsOncePerMember()
    {
        QStringList seen;
        int calls = 0;
        LoaderFamily<QString, QString> family([&](const QString &key) -> QCoro::Task<QString> {
            co_return key + QString::number(++calls);
        });
        family.setOnFirstValue([&](const QString &key, const QString &value) { seen << key + u'=' + value; });
        auto *a = family.get(QStringLiteral("a"));
        QSignalSpy screen(a, &LoaderBase::stateChanged);
        QCOMPARE(test::await(a->future()), QStringLiteral("a1"));
        test::await(a->refresh());
        QCOMPARE(*a->state().value(), QStringLiteral("a2"));
        QCOMPARE(test::await(family.get(QStringLiteral("b"))->future()), QStringLiteral("b3"));
        QCOMPARE(seen, (QStringList{QStringLiteral("a=a1"), QStringLiteral("b=b3")}));
    }
};

// A QCoreApplication is enough: timers and queued calls need its event loop, but no window is
// made. The moc file is included below because the Q_OBJECT classes are defined in this source
// file.
QTEST_GUILESS_MAIN(LoaderTest)
#include "loader_test.moc"

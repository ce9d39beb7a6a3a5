#include "token_storage.h"

#include "local_store.h"

#include <QCoroSignal>
#include <QHash>
#include <memory>
#include <qt6keychain/keychain.h>

namespace shop {

namespace {

struct JobOutcome {
    QKeychain::Error error = QKeychain::OtherError;
    QString text;
};

// Starts a keychain job and waits for its end. What the job found is copied
// out while it finishes. The job is deleted here, after the wait, not by
// itself: the wait resumes through a queued call addressed to the job, and a
// job that deleted itself first (a nested event loop that handles deferred
// deletions alone can do that) would take the call, and so the resumption,
// with it.
QCoro::Task<JobOutcome> run(QKeychain::Job *job)
{
    job->setAutoDelete(false);
    auto outcome = std::make_shared<std::optional<JobOutcome>>();
    QObject::connect(job, &QKeychain::Job::finished, job, [outcome](QKeychain::Job *finished) {
        JobOutcome result;
        result.error = finished->error();
        if (auto *reader = qobject_cast<QKeychain::ReadPasswordJob *>(finished))
            result.text = reader->textData();
        *outcome = std::move(result);
    });
    job->start();
    // start() only queues the job, but a job that ends at once must not be
    // waited for.
    if (!*outcome)
        co_await qCoro(job, &QKeychain::Job::finished);
    job->deleteLater();
    co_return outcome->value_or(JobOutcome{});
}

// What this process last read from, wrote to or cleared in the keychain, by
// service. Every request reads the token, and a keychain job per request both
// costs a D-Bus round trip and queues behind the keychain's other jobs (a
// queued job has been seen never to start); the keychain stays the only
// place the token is stored.
QHash<QString, std::optional<QString>> &known()
{
    static QHash<QString, std::optional<QString>> tokens;
    return tokens;
}

} // namespace

static bool &refuseDeletes()
{
    static bool refuse = false;
    return refuse;
}

void TokenStorage::forgetKnown() { known().clear(); }

void TokenStorage::setRefuseDeletesForTesting(bool refuse) { refuseDeletes() = refuse; }

TokenStorage::TokenStorage(QString service, const LocalStore *pending)
    : m_service(std::move(service)), m_pending(pending)
{
}

QCoro::Task<bool> TokenStorage::deleteEntry() const
{
    if (refuseDeletes())
        co_return false;
    auto *job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(QString::fromLatin1(key));
    const JobOutcome outcome = co_await run(job);
    co_return outcome.error == QKeychain::NoError || outcome.error == QKeychain::EntryNotFound;
}

QCoro::Task<std::optional<QString>> TokenStorage::read() const
{
    if (const auto it = known().constFind(m_service); it != known().cend())
        co_return *it;
    const QString service = m_service;
    if (m_pending && m_pending->tokenDeletePending()) {
        // A dead token the last run could not delete: whatever happens now,
        // it is not handed out again.
        if (co_await deleteEntry())
            m_pending->setTokenDeletePending(false);
        known().insert(service, std::nullopt);
        co_return std::nullopt;
    }
    auto *job = new QKeychain::ReadPasswordJob(service);
    job->setKey(QString::fromLatin1(key));
    const JobOutcome outcome = co_await run(job);
    // An empty entry cannot authenticate anyone; it counts as no token. A
    // failed read is not remembered: the next one asks again.
    std::optional<QString> token;
    if (outcome.error == QKeychain::NoError && !outcome.text.isEmpty())
        token = outcome.text;
    if (outcome.error == QKeychain::NoError || outcome.error == QKeychain::EntryNotFound)
        known().insert(service, token);
    co_return token;
}

QCoro::Task<> TokenStorage::write(QString token) const
{
    const QString service = m_service;
    auto *job = new QKeychain::WritePasswordJob(service);
    job->setKey(QString::fromLatin1(key));
    job->setTextData(token);
    const JobOutcome outcome = co_await run(job);
    if (outcome.error != QKeychain::NoError)
        throw TokenStorageError(QStringLiteral("Не удалось сохранить вход в связке ключей системы. "
                                               "Проверьте, что она разблокирована, и попробуйте ещё раз."));
    known().insert(service, token);
    // The new token replaced whatever the keychain held.
    if (m_pending)
        m_pending->setTokenDeletePending(false);
}

QCoro::Task<> TokenStorage::clear() const
{
    const QString service = m_service;
    const bool deleted = co_await deleteEntry();
    // Forgotten at once either way: a token being cleared is dead, and no
    // request may carry it again.
    known().insert(service, std::nullopt);
    if (!deleted) {
        if (m_pending)
            m_pending->setTokenDeletePending(true);
        throw TokenStorageError(QStringLiteral("Не удалось удалить сохранённый вход из связки ключей системы."));
    }
    if (m_pending)
        m_pending->setTokenDeletePending(false);
}

} // namespace shop

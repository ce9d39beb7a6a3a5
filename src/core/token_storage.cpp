#include "token_storage.h"

#include <QCoroSignal>
#include <memory>
#include <qt6keychain/keychain.h>

namespace shop {

namespace {

struct JobOutcome {
    QKeychain::Error error = QKeychain::OtherError;
    QString text;
};

// Starts a keychain job and waits for its end. What the job found is copied
// out while it finishes, because the job deletes itself afterwards.
QCoro::Task<JobOutcome> run(QKeychain::Job *job)
{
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
    co_return outcome->value_or(JobOutcome{});
}

} // namespace

TokenStorage::TokenStorage(QString service)
    : m_service(std::move(service))
{
}

QCoro::Task<std::optional<QString>> TokenStorage::read() const
{
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(QString::fromLatin1(key));
    const JobOutcome outcome = co_await run(job);
    // An empty entry cannot authenticate anyone; it counts as no token.
    if (outcome.error != QKeychain::NoError || outcome.text.isEmpty())
        co_return std::nullopt;
    co_return outcome.text;
}

QCoro::Task<> TokenStorage::write(QString token) const
{
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(QString::fromLatin1(key));
    job->setTextData(token);
    const JobOutcome outcome = co_await run(job);
    if (outcome.error != QKeychain::NoError)
        throw TokenStorageError(QStringLiteral("Не удалось сохранить вход в связке ключей системы. "
                                               "Проверьте, что она разблокирована, и попробуйте ещё раз."));
}

QCoro::Task<> TokenStorage::clear() const
{
    auto *job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(QString::fromLatin1(key));
    const JobOutcome outcome = co_await run(job);
    if (outcome.error != QKeychain::NoError && outcome.error != QKeychain::EntryNotFound)
        throw TokenStorageError(QStringLiteral("Не удалось удалить сохранённый вход из связки ключей системы."));
}

} // namespace shop

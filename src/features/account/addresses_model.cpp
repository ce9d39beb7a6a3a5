/*
 * Exposes the address and recipient loaders of the application scope as QML properties. The model
 * stores no rows: each getter reads the loader's present state, and the loader's stateChanged
 * signal is passed on to tell QML to read again. Retries and deletions act on the loaders, so
 * their results come back by the same path. Without a scope both lists read as loading and empty,
 * and the actions do nothing.
 */
#include "features/account/addresses_model.h"

#include "features/account/account_rules.h"
#include "providers/action_result.h"
#include "providers/app_scope.h"

namespace shop {

AddressesModel::AddressesModel(QObject *parent) : AddressesModel(AppScope::current(), parent) {}

AddressesModel::AddressesModel(AppScope *scope, QObject *parent) : QObject(parent), m_scope(scope)
{
    if (!scope)
        return;
    const AccountLoaders &account = scope->accountLoaders();
    // The signals are connected before ensureStarted below, so a state change raised while a
    // loader starts already reaches QML.
    connect(account.addresses, &LoaderBase::stateChanged, this, &AddressesModel::addressesChanged);
    connect(account.recipients, &LoaderBase::stateChanged, this, &AddressesModel::recipientsChanged);
    // busy depends on both loaders, so each of them must also raise busyChanged; otherwise the
    // indicator would miss changes of the other list.
    connect(account.addresses, &LoaderBase::stateChanged, this, &AddressesModel::busyChanged);
    connect(account.recipients, &LoaderBase::stateChanged, this, &AddressesModel::busyChanged);
    connect(scope->session(), &NotifierBase::stateChanged, this, &AddressesModel::sessionChanged);
    account.addresses->ensureStarted();
    account.recipients->ensureStarted();
}

// m_scope is a QPointer and turns null when the scope is destroyed. This then answers null, so
// callers test m_scope before they use the result.
LoaderBase *AddressesModel::addressesLoader() const { return m_scope ? m_scope->accountLoaders().addresses : nullptr; }
LoaderBase *AddressesModel::recipientsLoader() const { return m_scope ? m_scope->accountLoaders().recipients : nullptr; }

bool AddressesModel::signedIn() const { return m_scope && m_scope->session()->signedIn(); }

bool AddressesModel::addressesLoading() const { return !m_scope || addressesLoader()->showsLoading(); }
bool AddressesModel::addressesFailed() const { return m_scope && addressesLoader()->showsError(); }
QString AddressesModel::addressesError() const { return m_scope ? addressesLoader()->errorText() : QString(); }

QVariantList AddressesModel::addresses() const
{
    QVariantList rows;
    if (!m_scope)
        return rows;
    // With no value to show the rows stay empty, so an empty list alone does not mean that nothing
    // is saved; the loading and failed flags tell the cases apart.
    if (const auto &list = m_scope->accountLoaders().addresses->state().valueOrPrevious()) {
        for (const Address &address : *list)
            rows.append(account::addressRow(address));
    }
    return rows;
}

bool AddressesModel::recipientsLoading() const { return !m_scope || recipientsLoader()->showsLoading(); }
bool AddressesModel::recipientsFailed() const { return m_scope && recipientsLoader()->showsError(); }
QString AddressesModel::recipientsError() const { return m_scope ? recipientsLoader()->errorText() : QString(); }

QVariantList AddressesModel::recipients() const
{
    QVariantList rows;
    if (!m_scope)
        return rows;
    if (const auto &list = m_scope->accountLoaders().recipients->state().valueOrPrevious()) {
        for (const Recipient &recipient : *list)
            rows.append(account::recipientRow(recipient));
    }
    return rows;
}

bool AddressesModel::busy() const
{
    return m_scope && (addressesLoader()->isLoading() || recipientsLoader()->isLoading());
}

QCoro::Task<> AddressesModel::deleteAddress(qint64 id)
{
    if (!m_scope)
        co_return;
    // The shop:: prefix is needed: inside the class a plain deleteAddress would name this member,
    // which takes only an id.
    co_await shop::deleteAddress(m_scope->authRepository(), m_scope->accountLoaders(), id);
}

QCoro::Task<> AddressesModel::deleteRecipient(qint64 id)
{
    if (!m_scope)
        co_return;
    co_await shop::deleteRecipient(m_scope->authRepository(), m_scope->accountLoaders(), id);
}

QCoro::QmlTask AddressesModel::removeAddress(qint64 id) { return qmlAction(deleteAddress(id)); }
QCoro::QmlTask AddressesModel::removeRecipient(qint64 id) { return qmlAction(deleteRecipient(id)); }

void AddressesModel::retryAddresses()
{
    if (m_scope)
        addressesLoader()->invalidate();
}

void AddressesModel::retryRecipients()
{
    if (m_scope)
        recipientsLoader()->invalidate();
}

void AddressesModel::refresh()
{
    // The loaders are invalidated separately, so one list can fail or finish without the other.
    retryAddresses();
    retryRecipients();
}

} // namespace shop

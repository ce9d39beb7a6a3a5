#pragma once
// The addresses and recipients screen's view-model: the two saved lists, each
// loading, failing and reloading on its own, and their deletions.
// AddressesScreen.qml creates one (`AddressesModel {}`); while it lives both
// loaders count as watched, so they load at once.
#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

class AppScope;
class LoaderBase;

class AddressesModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY sessionChanged)
    Q_PROPERTY(bool addressesLoading READ addressesLoading NOTIFY addressesChanged)
    Q_PROPERTY(bool addressesFailed READ addressesFailed NOTIFY addressesChanged)
    Q_PROPERTY(QString addressesError READ addressesError NOTIFY addressesChanged)
    // One row per address (addressRow in account_rules.h), in the server's order.
    Q_PROPERTY(QVariantList addresses READ addresses NOTIFY addressesChanged)
    Q_PROPERTY(bool recipientsLoading READ recipientsLoading NOTIFY recipientsChanged)
    Q_PROPERTY(bool recipientsFailed READ recipientsFailed NOTIFY recipientsChanged)
    Q_PROPERTY(QString recipientsError READ recipientsError NOTIFY recipientsChanged)
    Q_PROPERTY(QVariantList recipients READ recipients NOTIFY recipientsChanged)
    // Either list is being fetched (the refresh key's indicator).
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
public:
    explicit AddressesModel(QObject *parent = nullptr);
    explicit AddressesModel(AppScope *scope, QObject *parent = nullptr);

    bool signedIn() const;
    bool addressesLoading() const;
    bool addressesFailed() const;
    QString addressesError() const;
    QVariantList addresses() const;
    bool recipientsLoading() const;
    bool recipientsFailed() const;
    QString recipientsError() const;
    QVariantList recipients() const;
    bool busy() const;

    // Deletes at once (the card's bin asks first); answers with an
    // ActionResult. The list reloads after a deletion the server agreed to;
    // a refusal keeps the row, and its message is for an error toast.
    QCoro::Task<> deleteAddress(qint64 id);
    QCoro::Task<> deleteRecipient(qint64 id);
    Q_INVOKABLE QCoro::QmlTask removeAddress(qint64 id);
    Q_INVOKABLE QCoro::QmlTask removeRecipient(qint64 id);

    // "Повторить" of one block, and F5 for both: what is shown stays until
    // the answer is in.
    Q_INVOKABLE void retryAddresses();
    Q_INVOKABLE void retryRecipients();
    Q_INVOKABLE void refresh();

signals:
    void sessionChanged();
    void addressesChanged();
    void recipientsChanged();
    void busyChanged();

private:
    LoaderBase *addressesLoader() const;
    LoaderBase *recipientsLoader() const;

    QPointer<AppScope> m_scope;
};

} // namespace shop

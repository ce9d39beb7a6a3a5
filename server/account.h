#pragma once
// Saved addresses and recipients of an account.
#include "shop.h"

namespace demo {

// "Москва, ул. Садовая, д. 12, кв. 45"
QString formatAddress(const QString &city, const QString &street, const QString &house, const QString &apartment);
Json addressJson(const Row &address);
Json recipientJson(const Row &recipient);
QList<Row> addressesOf(Shop &shop, qint64 userId);
QList<Row> recipientsOf(Shop &shop, qint64 userId);

} // namespace demo

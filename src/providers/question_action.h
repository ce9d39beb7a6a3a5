#pragma once
// Asking the shop a question about a product. A question is published only
// after the shop has answered it, so nothing loaded changes here: the answer
// is the shop's confirmation text to show the shopper.
#include <QCoroTask>
#include <QString>

namespace shop {

class OrdersRepository;
class SessionNotifier;

// Sends `body` as it is (the shop judges its length) for the product `slug`.
// Throws ApiException when the shopper is not signed in, when the shop
// refuses the question (its message, and the field errors) or cannot be
// reached.
QCoro::Task<QString> askQuestion(SessionNotifier *session, OrdersRepository &orders, QString slug, QString body);

} // namespace shop

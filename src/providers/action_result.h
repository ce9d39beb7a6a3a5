#pragma once
// What an action started from QML (sign in, add to cart, send a message …)
// answers the one who started it: success, or the Russian message and the
// field errors of the refusal. Each caller gets its own answer, so one form's
// errors never reach another and a refused add is shown where it was made.
//
//   App.session.login(email, password).then(result => { if (!result.ok) … })
#include "core/api_exception.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QString>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

class ActionResult {
    Q_GADGET
    QML_VALUE_TYPE(actionResult)
    Q_PROPERTY(bool ok MEMBER ok CONSTANT)
    // The Russian text to show; empty on success.
    Q_PROPERTY(QString message MEMBER message CONSTANT)
    // Field name → its first message, for the form's fields.
    Q_PROPERTY(QVariantMap fieldErrors MEMBER fieldErrors CONSTANT)
public:
    bool ok = true;
    QString message;
    QVariantMap fieldErrors;

    static ActionResult failure(const ApiException &e)
    {
        ActionResult result;
        result.ok = false;
        result.message = e.message();
        result.fieldErrors = e.fieldErrorMap();
        return result;
    }
};

// The answer to a form's submit that sent nothing (one made while another
// runs, or one its validators stopped): not ok, and no message beyond what
// the fields already show.
QCoro::Task<ActionResult> notSent();

// A text passed in from QML: empty for null and undefined.
QString qmlText(const QVariant &value);

// Runs `action` to its end and answers with how it went; never throws.
QCoro::Task<ActionResult> resultOf(QCoro::Task<> action);
// The same for QML: a task whose then() receives the ActionResult.
QCoro::QmlTask qmlAction(QCoro::Task<> action);

} // namespace shop

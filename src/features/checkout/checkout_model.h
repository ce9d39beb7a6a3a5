#pragma once
// The checkout's view-model: the options it is built from (loaded once and
// kept), every choice and every typed text of the form, the promo verdict,
// the points to spend, the delivery quote, the amounts of the summary, the
// field errors of a refused placement, and the actions that place the order.
// CheckoutScreen.qml creates one (`CheckoutModel {}`); while it lives and a
// shopper is signed in, the options loader counts as watched. A guest gets
// the sign-in prompt and causes no request.
#include "features/checkout/checkout_rules.h"
#include "features/checkout/pickup_sheet_model.h"
#include "models/checkout.h"
#include "providers/action_result.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

class AppScope;

class CheckoutModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // A guest: the page offers to sign in and come back.
    Q_PROPERTY(bool showsSignIn READ showsSignIn NOTIFY optionsChanged)
    // The options: loading, failed, or there (with or without goods).
    Q_PROPERTY(bool showsLoading READ showsLoading NOTIFY optionsChanged)
    Q_PROPERTY(bool showsError READ showsError NOTIFY optionsChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY optionsChanged)
    Q_PROPERTY(bool hasContent READ hasContent NOTIFY optionsChanged)
    Q_PROPERTY(bool cartEmpty READ cartEmpty NOTIFY optionsChanged)
    // The cards of the form, built from the options (maps with the texts
    // each card shows).
    Q_PROPERTY(QVariantList deliveryMethods READ deliveryMethods NOTIFY optionsChanged)
    Q_PROPERTY(QVariantList paymentMethods READ paymentMethods NOTIFY optionsChanged)
    Q_PROPERTY(QVariantList addresses READ addresses NOTIFY optionsChanged)
    Q_PROPERTY(QVariantList recipients READ recipients NOTIFY optionsChanged)
    Q_PROPERTY(QVariantList summaryItems READ summaryItems NOTIFY optionsChanged)
    Q_PROPERTY(bool showsBonus READ showsBonus NOTIFY optionsChanged)
    Q_PROPERTY(int bonusMax READ bonusMax NOTIFY optionsChanged)
    Q_PROPERTY(int bonusBalance READ bonusBalance NOTIFY optionsChanged)
    Q_PROPERTY(double bonusStep READ bonusStep NOTIFY optionsChanged)
    // The choices.
    Q_PROPERTY(QString deliveryMethod READ deliveryMethod NOTIFY formChanged)
    Q_PROPERTY(QString paymentMethod READ paymentMethod NOTIFY formChanged)
    Q_PROPERTY(QVariant addressId READ addressId NOTIFY formChanged)
    Q_PROPERTY(bool newAddress READ newAddress NOTIFY formChanged)
    Q_PROPERTY(QVariant recipientId READ recipientId NOTIFY formChanged)
    Q_PROPERTY(bool newRecipient READ newRecipient NOTIFY formChanged)
    Q_PROPERTY(bool hasPickupPoint READ hasPickupPoint NOTIFY formChanged)
    // The chosen point's card (title, subtitle, icon); empty without one.
    // Given to QML as a plain value, read by key.
    Q_PROPERTY(QVariant pickupCard READ pickupCardValue NOTIFY formChanged)
    Q_PROPERTY(int bonusSpend READ bonusSpendValue NOTIFY formChanged)
    // The promo verdict's line, and whether it is an accepted code.
    Q_PROPERTY(QString promoText READ promoText NOTIFY formChanged)
    Q_PROPERTY(bool promoAccepted READ promoAccepted NOTIFY formChanged)
    // The summary's amounts, written as money.
    Q_PROPERTY(QString goodsText READ goodsText NOTIFY formChanged)
    Q_PROPERTY(bool hasDiscount READ hasDiscount NOTIFY formChanged)
    Q_PROPERTY(QString discountText READ discountText NOTIFY formChanged)
    Q_PROPERTY(QString bonusText READ bonusText NOTIFY formChanged)
    Q_PROPERTY(QString deliveryText READ deliveryText NOTIFY formChanged)
    Q_PROPERTY(QString payableText READ payableText NOTIFY formChanged)
    Q_PROPERTY(double payable READ payable NOTIFY formChanged)
    // A placement is under way: the confirm button is busy and ignores presses.
    Q_PROPERTY(bool submitting READ submitting NOTIFY formChanged)
    // Whether the order shown may be placed now, and if not, why (the
    // options or the delivery quote are out of date or loading, a line is
    // out of stock, the quote failed).
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY formChanged)
    Q_PROPERTY(QString confirmHint READ confirmHint NOTIFY formChanged)
    Q_PROPERTY(bool quoteFailed READ quoteFailed NOTIFY formChanged)
    // Field name → first message, from the last refused placement (a plain
    // value for QML, read by key).
    Q_PROPERTY(QVariant errors READ errorsValue NOTIFY formChanged)
    // The first field with an error, in the order of the page.
    Q_PROPERTY(QString firstErrorKey READ firstErrorKey NOTIFY formChanged)

    // The twelve text fields, as typed (they survive every failure).
    Q_PROPERTY(QString city READ city WRITE setCity NOTIFY textsChanged)
    Q_PROPERTY(QString street READ street WRITE setStreet NOTIFY textsChanged)
    Q_PROPERTY(QString house READ house WRITE setHouse NOTIFY textsChanged)
    Q_PROPERTY(QString apartment READ apartment WRITE setApartment NOTIFY textsChanged)
    Q_PROPERTY(QString entrance READ entrance WRITE setEntrance NOTIFY textsChanged)
    Q_PROPERTY(QString floor READ floor WRITE setFloor NOTIFY textsChanged)
    Q_PROPERTY(QString intercomCode READ intercomCode WRITE setIntercomCode NOTIFY textsChanged)
    Q_PROPERTY(QString courierComment READ courierComment WRITE setCourierComment NOTIFY textsChanged)
    Q_PROPERTY(QString recipientName READ recipientName WRITE setRecipientName NOTIFY textsChanged)
    Q_PROPERTY(QString recipientPhone READ recipientPhone WRITE setRecipientPhone NOTIFY textsChanged)
    Q_PROPERTY(QString promoCode READ promoCode WRITE setPromoCode NOTIFY textsChanged)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY textsChanged)

public:
    // The application's scope (AppScope::current()), as QML makes it.
    explicit CheckoutModel(QObject *parent = nullptr);
    // An explicit scope, for tests.
    explicit CheckoutModel(AppScope *scope, QObject *parent = nullptr);

    bool showsSignIn() const;
    bool showsLoading() const;
    bool showsError() const;
    QString errorText() const;
    bool hasContent() const;
    bool cartEmpty() const;
    QVariantList deliveryMethods() const;
    QVariantList paymentMethods() const;
    QVariantList addresses() const;
    QVariantList recipients() const;
    QVariantList summaryItems() const;
    bool showsBonus() const { return bonusMax() > 0; }
    int bonusMax() const;
    int bonusBalance() const;
    double bonusStep() const { return checkout::bonusStep(bonusMax()); }

    QString deliveryMethod() const { return m_form.deliveryMethod.value_or(QString()); }
    QString paymentMethod() const { return m_form.paymentMethod.value_or(QString()); }
    QVariant addressId() const;
    bool newAddress() const { return m_form.newAddress; }
    QVariant recipientId() const;
    bool newRecipient() const { return m_form.newRecipient; }
    bool hasPickupPoint() const { return m_form.pickupPoint.has_value(); }
    QVariantMap pickupCard() const;
    QVariant pickupCardValue() const { return pickupCard(); }
    std::int64_t bonusSpend() const { return m_form.bonusSpend; }
    int bonusSpendValue() const { return int(m_form.bonusSpend); }
    QString promoText() const { return checkout::promoVerdictText(m_form.promo); }
    bool promoAccepted() const { return m_form.promo && m_form.promo->ok; }
    std::optional<double> deliveryCost() const { return m_deliveryCost; }

    double goods() const;
    double discount() const { return checkout::promoDiscount(m_form.promo); }
    double payable() const;
    QString goodsText() const;
    bool hasDiscount() const { return discount() > 0; }
    QString discountText() const;
    QString bonusText() const;
    QString deliveryText() const { return checkout::deliveryCostText(m_deliveryCost); }
    QString payableText() const;
    bool submitting() const { return m_submitting; }
    checkout::ConfirmState confirmState() const;
    bool canConfirm() const { return !m_submitting && confirmHint().isEmpty(); }
    QString confirmHint() const { return checkout::confirmBlockedReason(confirmState()); }
    bool quoteFailed() const { return m_quote == checkout::Quote::Failed; }
    QVariantMap errors() const { return m_errors; }
    QVariant errorsValue() const { return m_errors; }
    QString firstErrorKey() const { return checkout::firstErrorKey(m_errors); }

    // The typed texts.
    QString city() const { return m_city; }
    void setCity(const QString &text) { setText(m_city, text); }
    QString street() const { return m_street; }
    void setStreet(const QString &text) { setText(m_street, text); }
    QString house() const { return m_house; }
    void setHouse(const QString &text) { setText(m_house, text); }
    QString apartment() const { return m_apartment; }
    void setApartment(const QString &text) { setText(m_apartment, text); }
    QString entrance() const { return m_entrance; }
    void setEntrance(const QString &text) { setText(m_entrance, text); }
    QString floor() const { return m_floor; }
    void setFloor(const QString &text) { setText(m_floor, text); }
    QString intercomCode() const { return m_intercomCode; }
    void setIntercomCode(const QString &text) { setText(m_intercomCode, text); }
    QString courierComment() const { return m_courierComment; }
    void setCourierComment(const QString &text) { setText(m_courierComment, text); }
    QString recipientName() const { return m_recipientName; }
    void setRecipientName(const QString &text) { setText(m_recipientName, text); }
    QString recipientPhone() const { return m_recipientPhone; }
    void setRecipientPhone(const QString &text) { setText(m_recipientPhone, text); }
    QString promoCode() const { return m_promoCode; }
    void setPromoCode(const QString &text) { setText(m_promoCode, text); }
    QString notes() const { return m_notes; }
    void setNotes(const QString &text) { setText(m_notes, text); }

    // What placing would send now.
    checkout::CheckoutForm form() const;
    Json payloadPreview() const { return checkout::orderPayload(form()); }

    // Tapping a delivery card: the quote is forgotten and asked for again.
    // The card already chosen changes nothing.
    Q_INVOKABLE void chooseDelivery(const QString &code);
    Q_INVOKABLE void choosePayment(const QString &code);
    Q_INVOKABLE void chooseAddress(qint64 id);
    Q_INVOKABLE void chooseNewAddress();
    Q_INVOKABLE void chooseRecipient(qint64 id);
    Q_INVOKABLE void chooseNewRecipient();
    // A point picked in the pickup sheet (a pickupPoint); the quote follows.
    Q_INVOKABLE void choosePickupPoint(const QVariant &point);
    void choosePickupPoint(const PickupPoint &point);
    // The bonus slider moved to `value`.
    Q_INVOKABLE void setBonusFromSlider(double value);
    // Hands the pickup sheet what it starts from: the offered points, the
    // city (the typed one, else the shop's default) and the known cities.
    Q_INVOKABLE void preparePickupSheet(shop::PickupSheetModel *sheet) const;
    // The retry of failed options.
    Q_INVOKABLE void retry();
    // Asks again for the delivery price of the current choice.
    Q_INVOKABLE void retryQuote();

    // Asks the shop about the typed promo code; a blank field forgets the
    // verdict. Answers with the failure of the request, if any (the previous
    // verdict then stays).
    Q_INVOKABLE QCoro::QmlTask applyPromo();
    QCoro::Task<ActionResult> applyPromoTask();
    // Places the order. A refusal answers with the message and field errors
    // (also kept in `errors`); success empties and reloads the cart, drops the
    // account's cached data and emits `placed`.
    Q_INVOKABLE QCoro::QmlTask submit();
    QCoro::Task<ActionResult> submitTask();

    // The quote for the current choice, for tests: completes when the answer
    // is in (or dropped).
    QCoro::Task<> refreshDeliveryCost();

signals:
    void optionsChanged();
    void formChanged();
    void textsChanged();
    // The order is placed: the checkout gives way to `orderRoute`, after the
    // payment page (`paymentUrl`, empty when none) is opened.
    void placed(const QString &orderRoute, const QString &paymentUrl);

private:
    bool signedIn() const;
    const CheckoutOptions *options() const;
    void onOptions();
    void onIdentity();
    void forgetShopper();
    void init(const CheckoutOptions &options);
    // New options arrived under a filled form (the cart changed): choices
    // that are no longer offered fall back to the preselected ones, and the
    // delivery is quoted again for the cart as it now is.
    void reconcile(const CheckoutOptions &options);
    bool optionsCurrent() const;
    void setText(QString &field, const QString &text);
    void startQuote();

    QPointer<AppScope> m_scope;
    // Listens to the options while a shopper is signed in.
    QMetaObject::Connection m_optionsWatch;
    // The choices; the texts are copied in by form().
    checkout::CheckoutForm m_form;
    QString m_city;
    QString m_street;
    QString m_house;
    QString m_apartment;
    QString m_entrance;
    QString m_floor;
    QString m_intercomCode;
    QString m_courierComment;
    QString m_recipientName;
    QString m_recipientPhone;
    QString m_promoCode;
    QString m_notes;
    bool m_initialised = false;
    std::optional<double> m_deliveryCost;
    checkout::Quote m_quote = checkout::Quote::Unknown;
    bool m_placementUnknown = false;
    // The options' load whose value the form was last fitted to.
    quint64 m_seenOptions = 0;
    quint64 m_quoteGeneration = 0;
    bool m_submitting = false;
    QVariantMap m_errors;
};

} // namespace shop

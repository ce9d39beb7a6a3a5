#pragma once
// The product page's view-model: the product's state (loading, error,
// content), the variant the shopper has selected and everything the page
// shows that follows from it (price, availability, chips, the cart button's
// variant), the texts built from the product, and the page's actions.
// ProductScreen.qml creates one with the route's slug; while it lives the
// product's loader counts as watched, so a new shopper's product is fetched
// at once. Each visit (each model that receives the product) makes the
// product the most recently viewed one, once; reloads within the visit do not.
// When the product is fetched again for another shopper (a sign-in from this
// page), the page keeps showing what it showed until the new answer is in, so
// the shopper comes back to the same place, variant and scroll.
#include "core/state/loader.h"
#include "models/product.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>
#include <optional>

namespace shop {

class AppScope;

class ProductModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString slug READ slug WRITE setSlug NOTIFY slugChanged)
    // The skeleton, the error state, or the page.
    Q_PROPERTY(bool showsLoading READ showsLoading NOTIFY stateChanged)
    Q_PROPERTY(bool showsError READ showsError NOTIFY stateChanged)
    Q_PROPERTY(bool hasContent READ hasContent NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    // The shop does not answer and the product is the last seen, sent by the
    // shop at `lastSeenAt` (the offline banner says so).
    Q_PROPERTY(bool offline READ offline NOTIFY stateChanged)
    Q_PROPERTY(QDateTime lastSeenAt READ lastSeenAt NOTIFY stateChanged)

    // The product as loaded (a `product` value; undefined before it is).
    Q_PROPERTY(QVariant product READ productValue NOTIFY stateChanged)
    Q_PROPERTY(QVariant card READ cardValue NOTIFY stateChanged)
    Q_PROPERTY(QString name READ name NOTIFY stateChanged)
    Q_PROPERTY(QString webUrl READ webUrl NOTIFY stateChanged)
    // The gallery's pictures: {thumb, medium} per photo; empty without photos.
    Q_PROPERTY(QVariantList photos READ photos NOTIFY stateChanged)
    Q_PROPERTY(QVariantList categories READ categories NOTIFY stateChanged)
    Q_PROPERTY(QString brand READ brand NOTIFY stateChanged)
    Q_PROPERTY(QString unitLine READ unitLine NOTIFY stateChanged)
    // {icon, title, price} per delivery method, and the free-delivery note.
    Q_PROPERTY(QVariantList deliveryRows READ deliveryRows NOTIFY stateChanged)
    Q_PROPERTY(QString freeDeliveryNote READ freeDeliveryNote NOTIFY stateChanged)
    // {place, days, today} per shop.
    Q_PROPERTY(QVariantList pickupRows READ pickupRows NOTIFY stateChanged)
    Q_PROPERTY(QString description READ description NOTIFY stateChanged)
    // {name, values} per line, the values joined with ", ".
    Q_PROPERTY(QVariantList characteristics READ characteristics NOTIFY stateChanged)
    Q_PROPERTY(QVariantList documents READ documents NOTIFY stateChanged)
    Q_PROPERTY(QVariantList boughtWith READ boughtWith NOTIFY stateChanged)
    Q_PROPERTY(QVariantList related READ related NOTIFY stateChanged)
    // {author, rating, verified, advantages, disadvantages, body, reply}.
    Q_PROPERTY(QVariantList reviews READ reviews NOTIFY stateChanged)
    Q_PROPERTY(QString reviewsSubtitle READ reviewsSubtitle NOTIFY stateChanged)
    // {author, body, answer} (answer empty while unanswered).
    Q_PROPERTY(QVariantList questions READ questions NOTIFY stateChanged)
    Q_PROPERTY(QString questionsSubtitle READ questionsSubtitle NOTIFY stateChanged)

    // The variant shown (a `productVariant` value) and what follows from it.
    Q_PROPERTY(QVariant current READ currentValue NOTIFY currentChanged)
    Q_PROPERTY(QVariant selectedVariantId READ selectedVariantIdValue NOTIFY currentChanged)
    Q_PROPERTY(QString sku READ sku NOTIFY currentChanged)
    Q_PROPERTY(QString availabilityText READ availabilityText NOTIFY currentChanged)
    Q_PROPERTY(QString availabilityIcon READ availabilityIcon NOTIFY currentChanged)
    Q_PROPERTY(int availabilityTone READ availabilityTone NOTIFY currentChanged)
    // The choice groups: {attributeId, name, values: [{valueId, value, selected}]}.
    Q_PROPERTY(QVariantList axes READ axes NOTIFY currentChanged)
    // Two choice groups: "Выбрать несколько" opens the table of quantities.
    Q_PROPERTY(bool offersGrid READ offersGrid NOTIFY stateChanged)

    Q_PROPERTY(bool signedIn READ signedIn NOTIFY sessionChanged)
public:
    // The application's scope (AppScope::current()), as QML makes it.
    explicit ProductModel(QObject *parent = nullptr);
    // An explicit scope, for tests.
    explicit ProductModel(AppScope *scope, QObject *parent = nullptr);

    QString slug() const { return m_slug; }
    void setSlug(const QString &slug);

    bool showsLoading() const;
    bool showsError() const;
    bool hasContent() const;
    QString errorText() const;
    bool busy() const;
    bool offline() const;
    QDateTime lastSeenAt() const;

    // The product shown, or null while there is none.
    const Product *shown() const;
    QVariant productValue() const;
    QVariant cardValue() const;
    QString name() const;
    QString webUrl() const;
    QVariantList photos() const;
    QVariantList categories() const;
    QString brand() const;
    QString unitLine() const;
    QVariantList deliveryRows() const;
    QString freeDeliveryNote() const;
    QVariantList pickupRows() const;
    QString description() const;
    QVariantList characteristics() const;
    QVariantList documents() const;
    QVariantList boughtWith() const;
    QVariantList related() const;
    QVariantList reviews() const;
    QString reviewsSubtitle() const;
    QVariantList questions() const;
    QString questionsSubtitle() const;

    // The variant shown; none before the product is in.
    std::optional<Variant> current() const;
    std::optional<std::int64_t> selectedVariantId() const { return m_selected; }
    QVariant currentValue() const;
    QVariant selectedVariantIdValue() const;
    QString sku() const;
    QString availabilityText() const;
    QString availabilityIcon() const;
    int availabilityTone() const;
    QVariantList axes() const;
    bool offersGrid() const;
    bool signedIn() const;

    // A tap on a value chip (selected or not).
    Q_INVOKABLE void pick(qint64 attributeId, qint64 valueId);
    // "Повторить" and F5: this product only; what is shown stays until the answer.
    Q_INVOKABLE void retry();
    // Where "Задать вопрос" sends a guest.
    Q_INVOKABLE QString askSignInRoute() const;

signals:
    void slugChanged();
    void stateChanged();
    void currentChanged();
    void sessionChanged();

private:
    void loaderChanged();
    Loader<Product> *loader() const;
    // Whether the page shows its last product while the loader, emptied by
    // a new shopper, fetches it again.
    bool keepsLast() const;

    QPointer<AppScope> m_scope;
    QString m_slug;
    QPointer<LoaderBase> m_loader;
    std::optional<std::int64_t> m_selected;
    bool m_recorded = false;
    std::optional<Product> m_last; // the product last shown, for keepsLast()
};

} // namespace shop

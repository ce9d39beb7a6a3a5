#pragma once
// The favourites screen's view-model: the favourite products as cards for the
// grid, which screen form shows (empty, loading placeholders, error, grid),
// the guest's sign-in reminder and the recently viewed products for the empty
// form. A heart taken off a tile removes that tile at once, and a refused
// removal puts it back in its place: the cards shown are the last loaded ones
// that are still in the favourites, while the list is fetched again.
// FavoritesScreen.qml creates one (`FavoritesModel {}`).
#include "models/product_card.h"
#include "product_views/product_card_list.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

class AppScope;

class FavoritesModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(shop::ProductCardList *cards READ cards CONSTANT)
    // No favourites: the empty state (the cards are not asked for).
    Q_PROPERTY(bool showsEmpty READ showsEmpty NOTIFY stateChanged)
    Q_PROPERTY(bool showsLoading READ showsLoading NOTIFY stateChanged)
    Q_PROPERTY(bool showsError READ showsError NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(bool hasContent READ hasContent NOTIFY stateChanged)
    // How many placeholder tiles the loading form shows: one per favourite,
    // at least 1 and at most 4.
    Q_PROPERTY(int placeholderCount READ placeholderCount NOTIFY stateChanged)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY stateChanged)
    // The guest's reminder that favourites stay on this machine.
    Q_PROPERTY(bool showsSignInPanel READ showsSignInPanel NOTIFY stateChanged)
    Q_PROPERTY(QString signInRoute READ signInRoute CONSTANT)
    Q_PROPERTY(QVariantList recent READ recent NOTIFY recentChanged)
    // What changed among the favourites since the shopper last looked:
    // "2 товара подешевели, 1 товар снова в наличии"; empty when nothing.
    Q_PROPERTY(QString changesText READ changesText NOTIFY changesChanged)
public:
    // The application's scope (AppScope::current()), as QML makes it.
    explicit FavoritesModel(QObject *parent = nullptr);
    // An explicit scope, for tests.
    explicit FavoritesModel(AppScope *scope, QObject *parent = nullptr);

    ProductCardList *cards() { return &m_cards; }
    bool showsEmpty() const;
    bool showsLoading() const;
    bool showsError() const;
    QString errorText() const;
    bool hasContent() const;
    int placeholderCount() const;
    bool signedIn() const;
    bool showsSignInPanel() const;
    QString signInRoute() const;
    QVariantList recent() const;
    QString changesText() const;

    // "Повторить": the cards are fetched again.
    Q_INVOKABLE void retry();

signals:
    void stateChanged();
    void recentChanged();
    void changesChanged();

private:
    void update();
    // Shows `next` with row removals or insertions where that is all that
    // changed, so the other tiles stay as they are.
    void showCards(const QList<ProductCard> &next);

    QPointer<AppScope> m_scope;
    ProductCardList m_cards;
    // The cards of the last load for the shopper served now.
    QList<ProductCard> m_loaded;
    bool m_hasLoaded = false;
};

} // namespace shop

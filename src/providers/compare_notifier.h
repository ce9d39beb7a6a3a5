#pragma once
// The products the shopper puts side by side: at most four, all of one
// category (the last of a product's categories, the one it is listed in),
// in the order they were added, kept on this machine across runs. A product
// of another category does not mix in: the shopper is asked, and on "Начать
// заново" the list starts again with it. A fifth of the same category is
// refused until one is taken out.
#include "core/state/loader_family.h"
#include "models/product.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

namespace shop {

class LocalStore;

struct CompareEntry {
    std::int64_t productId = 0;
    QString slug;
    QString name;
    QString categorySlug;
    QString categoryName;

    // The entry of a loaded product; its category is the last one it names.
    static CompareEntry of(const Product &product);
    // The stored form; an entry without a slug reads as none.
    static std::optional<CompareEntry> fromJson(const Json &map);
    Json toJson() const;
    friend bool operator==(const CompareEntry &, const CompareEntry &) = default;
};

class CompareNotifier : public Notifier<QList<CompareEntry>> {
    Q_OBJECT
    QML_NAMED_ELEMENT(CompareNotifier)
    QML_UNCREATABLE("The compare list belongs to the application scope.")
    Q_PROPERTY(int count READ count NOTIFY stateChanged)
    Q_PROPERTY(QStringList slugs READ slugs NOTIFY stateChanged)
    // The product ids, for views that ask whether theirs is in.
    Q_PROPERTY(QVariantList ids READ ids NOTIFY stateChanged)
    Q_PROPERTY(QString categoryName READ categoryName NOTIFY stateChanged)
public:
    static constexpr qsizetype kLimit = 4;

    // What adding a product would do.
    enum class Admission { Added, AlreadyIn, Full, OtherCategory };
    Q_ENUM(Admission)
    static Admission admit(const QList<CompareEntry> &entries, const CompareEntry &entry);

    // Reads the stored list at once; `products` loads a product to learn its
    // category when only its slug is known (a tile's menu).
    CompareNotifier(const LocalStore &store, LoaderFamily<QString, Product> *products, QObject *parent = nullptr);

    int count() const { return int(state().size()); }
    QStringList slugs() const;
    QVariantList ids() const;
    QString categoryName() const { return state().isEmpty() ? QString() : state().constFirst().categoryName; }
    Q_INVOKABLE bool contains(qint64 productId) const;
    // For a binding, read with `slugs` so that it follows the list.
    Q_INVOKABLE bool hasSlug(const QString &slug) const { return slugs().contains(slug); }

    // Adds the entry when admit() says Added, or, with `startAnew`, replaces
    // a list of another category by it; answers what admit() said.
    Admission add(const CompareEntry &entry, bool startAnew = false);
    Q_INVOKABLE void remove(qint64 productId);
    Q_INVOKABLE void clear();

    // "Сравнить" on a tile or the product page: takes the product out when it
    // is in, else loads it and adds it. Answers {ok, outcome, message}, where
    // outcome is "added", "removed", "full", "otherCategory" (nothing changed:
    // ask, then call again with startAnew) or "failed"; `message` is the
    // Russian text to show (the question, for "otherCategory").
    Q_INVOKABLE QCoro::QmlTask toggle(const QString &slug, bool startAnew = false);
    QCoro::Task<QVariantMap> toggleTask(QString slug, bool startAnew);

    // The answer's texts.
    static QString messageFor(Admission admission, const QList<CompareEntry> &entries, const CompareEntry &entry);

private:
    void publish(QList<CompareEntry> entries);

    const LocalStore &m_store;
    LoaderFamily<QString, Product> *m_products;
};

} // namespace shop

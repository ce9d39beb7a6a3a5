/*
 * Keeps the shopper's comparison list and answers the views that change it. admit() holds the one
 * rule for letting a product in; both the constructor, while reading the stored list, and add() go
 * by it. add(), remove() and clear() change the list through publish(), which sets the state first
 * and then writes it to the store without waiting. toggleTask() ties these together: it removes a
 * listed slug at once, or else loads the product, adds it and turns the admission into a map for
 * QML.
 */
#include "providers/compare_notifier.h"

#include "core/api_exception.h"
#include "core/local_store.h"
#include "providers/detached.h"

#include <QPointer>
#include <algorithm>

namespace shop {

namespace {

QVariantMap answer(const char *outcome, bool ok, const QString &message)
{
    return {{QStringLiteral("ok"), ok},
            {QStringLiteral("outcome"), QString::fromLatin1(outcome)},
            {QStringLiteral("message"), message}};
}

} // namespace

CompareEntry CompareEntry::of(const Product &product)
{
    CompareEntry entry;
    entry.productId = product.card.id;
    entry.slug = product.card.slug;
    entry.name = product.card.name;
    // Without categories both fields stay empty, and admit() compares the empty slugs as equal, so
    // such products can be listed together.
    if (!product.categories.isEmpty()) {
        entry.categorySlug = product.categories.constLast().slug;
        entry.categoryName = product.categories.constLast().name;
    }
    return entry;
}

std::optional<CompareEntry> CompareEntry::fromJson(const Json &map)
{
    if (!map.is_object())
        return std::nullopt;
    CompareEntry entry;
    entry.productId = _int(field(map, "product_id"));
    entry.slug = _text(field(map, "slug"));
    entry.name = _text(field(map, "name"));
    entry.categorySlug = _text(field(map, "category_slug"));
    entry.categoryName = _text(field(map, "category_name"));
    // The id is what duplicates are found by and the slug what toggleTask() looks for, so both are
    // required; an id of 0 counts as unset. Empty names or categories are let through.
    if (entry.slug.isEmpty() || entry.productId == 0)
        return std::nullopt;
    return entry;
}

Json CompareEntry::toJson() const
{
    Json j = Json::object();
    j["product_id"] = productId;
    j["slug"] = utf8(slug);
    j["name"] = utf8(name);
    j["category_slug"] = utf8(categorySlug);
    j["category_name"] = utf8(categoryName);
    return j;
}

// The order of the checks decides the answer. With four products of category "a" listed, one of
// them again gives AlreadyIn, a new one of "b" gives OtherCategory, and a new one of "a" gives
// Full. Testing the limit earlier would hide the offer to start anew whenever the list is full.
CompareNotifier::Admission CompareNotifier::admit(const QList<CompareEntry> &entries, const CompareEntry &entry)
{
    if (std::any_of(entries.cbegin(), entries.cend(), [&](const CompareEntry &e) { return e.productId == entry.productId; }))
        return Admission::AlreadyIn;
    // The first entry can speak for all, since nothing of another category gets past this check.
    if (!entries.isEmpty() && entries.constFirst().categorySlug != entry.categorySlug)
        return Admission::OtherCategory;
    if (entries.size() >= kLimit)
        return Admission::Full;
    return Admission::Added;
}

CompareNotifier::CompareNotifier(const LocalStore &store, LoaderFamily<QString, Product> *products, QObject *parent)
    : Notifier({}, parent), m_store(store), m_products(products)
{
    // The store answers at once: the list is there before the first draw.
    runDetached([](QPointer<CompareNotifier> self, const LocalStore *store) -> QCoro::Task<> {
        // The lambda takes parameters instead of captures: a coroutine copies parameters into its
        // frame, while captures would die with the temporary lambda. The notifier itself may be
        // gone after the wait.
        const QList<Json> stored = co_await store->readCompare();
        if (!self)
            co_return;
        QList<CompareEntry> entries;
        for (const Json &json : stored) {
            const std::optional<CompareEntry> entry = CompareEntry::fromJson(json);
            // A hand-edited file may mix categories or repeat a product: what
            // the rule would not have let in is left out.
            if (entry && admit(entries, *entry) == Admission::Added)
                entries.append(*entry);
        }
        // Uses setState(), not publish(), so that reading the list does not write it back.
        self->setState(entries);
    }(QPointer<CompareNotifier>(this), &m_store));
}

QStringList CompareNotifier::slugs() const
{
    QStringList out;
    for (const CompareEntry &entry : state())
        out << entry.slug;
    return out;
}

QVariantList CompareNotifier::ids() const
{
    // The cast gives QVariant a long long; std::int64_t is plain long on some platforms, which
    // fits no QVariant constructor unambiguously.
    QVariantList out;
    for (const CompareEntry &entry : state())
        out << qint64(entry.productId);
    return out;
}

bool CompareNotifier::contains(qint64 productId) const
{
    return std::any_of(state().cbegin(), state().cend(), [&](const CompareEntry &e) { return e.productId == productId; });
}

// The whole list is written each time, taken from state() after the change. No failure handler is
// passed, so a failed write is dropped and the list on screen stays as set.
void CompareNotifier::publish(QList<CompareEntry> entries)
{
    setState(std::move(entries));
    QList<Json> stored;
    for (const CompareEntry &entry : state())
        stored << entry.toJson();
    runDetached(m_store.writeCompare(stored));
}

// `startAnew` matters only for OtherCategory. The result is still OtherCategory after the list was
// replaced, so callers must look at both.
CompareNotifier::Admission CompareNotifier::add(const CompareEntry &entry, bool startAnew)
{
    const Admission admission = admit(state(), entry);
    if (admission == Admission::Added)
        publish(state() + QList<CompareEntry>{entry});
    else if (admission == Admission::OtherCategory && startAnew)
        publish({entry});
    return admission;
}

void CompareNotifier::remove(qint64 productId)
{
    QList<CompareEntry> entries = state();
    entries.removeIf([&](const CompareEntry &e) { return e.productId == productId; });
    // An unknown id leaves the size as it was, and then nothing is published or written.
    if (entries.size() != state().size())
        publish(entries);
}

void CompareNotifier::clear()
{
    if (!state().isEmpty())
        publish({});
}

// `entries` must be the list as it stood before the attempt, because the question names the
// category being left.
QString CompareNotifier::messageFor(Admission admission, const QList<CompareEntry> &entries, const CompareEntry &entry)
{
    switch (admission) {
    case Admission::Added:
        return QStringLiteral("Добавлено к сравнению");
    case Admission::AlreadyIn:
        return QStringLiteral("Товар уже в сравнении");
    case Admission::Full:
        return QStringLiteral("В сравнении уже %1 товара — уберите один, чтобы добавить этот").arg(kLimit);
    case Admission::OtherCategory: {
        const QString current = entries.isEmpty() ? QString() : entries.constFirst().categoryName;
        // Both names go into one arg() call, so a "%2" inside the first name is not taken for a
        // placeholder.
        return QStringLiteral("В сравнении товары из категории «%1». Начать новое сравнение с товаром из «%2»?")
            .arg(current, entry.categoryName);
    }
    }
    return {};
}

QCoro::QmlTask CompareNotifier::toggle(const QString &slug, bool startAnew) { return toggleTask(slug, startAnew); }

// The slug is taken by value because it must outlive the suspension below.
QCoro::Task<QVariantMap> CompareNotifier::toggleTask(QString slug, bool startAnew)
{
    for (const CompareEntry &entry : state()) {
        if (entry.slug == slug) {
            // Returns right after removing: the loop must not go on over a list that was just
            // replaced.
            remove(entry.productId);
            co_return answer("removed", true, QStringLiteral("Убрано из сравнения"));
        }
    }
    if (slug.isEmpty() || !m_products)
        co_return answer("failed", false, QStringLiteral("Этот товар нельзя сравнить."));
    QPointer<CompareNotifier> self(this);
    std::optional<Product> product;
    QString failure;
    try {
        product = co_await m_products->get(slug)->future();
    } catch (const ApiException &e) {
        failure = e.message();
    }
    // The notifier may have been destroyed during the load, so this comes before any use of its
    // members.
    if (!self)
        co_return answer("failed", false, QString());
    if (!product)
        co_return answer("failed", false, failure);
    const CompareEntry entry = CompareEntry::of(*product);
    // Copied after the load, which leaves time for the list to change, and before add(), which may
    // replace it.
    const QList<CompareEntry> before = state();
    const Admission admission = add(entry, startAnew);
    const QString message = messageFor(admission, before, entry);
    switch (admission) {
    case Admission::Added:
    // AlreadyIn can still come up here, for instance when the product was added during the load;
    // the shopper wanted it in, so it counts as success.
    case Admission::AlreadyIn:
        co_return answer("added", true, messageFor(Admission::Added, before, entry));
    case Admission::Full:
        co_return answer("full", false, message);
    case Admission::OtherCategory:
        // add() has already put the new product in place of the old list.
        if (startAnew)
            co_return answer("added", true, messageFor(Admission::Added, before, entry));
        co_return answer("otherCategory", false, message);
    }
    co_return answer("failed", false, QString());
}

} // namespace shop

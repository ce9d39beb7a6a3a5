/*
 * Presents one product, chosen by its slug, as values a page can bind to. setSlug takes the
 * product's loader from the app scope, and each change of that loader passes through
 * loaderChanged, which refreshes the remembered copy and signals the page. The getters read
 * through shown(), which picks the loader's value or, during a reload, the remembered one. The
 * chosen variant is kept apart from the product data and worked out again on every read. Without a
 * product the getters give empty values.
 */
#include "features/product/product_model.h"

#include "features/product/product_rules.h"
#include "features/product/variant_grid_rules.h"
#include "providers/app_scope.h"

namespace shop {

namespace {

// Absent texts become empty strings, so the page's bindings get a string either way.
QString text(const std::optional<QString> &value) { return value.value_or(QString()); }

} // namespace

ProductModel::ProductModel(QObject *parent) : ProductModel(AppScope::current(), parent) {}

ProductModel::ProductModel(AppScope *scope, QObject *parent) : QObject(parent), m_scope(scope)
{
    // Who is signed in is not stored here: signedIn() asks the session each time, and this
    // connection reports that the answer may have changed. Without a scope there is no session to
    // follow.
    if (scope)
        connect(scope->session(), &NotifierBase::stateChanged, this, &ProductModel::sessionChanged);
}

void ProductModel::setSlug(const QString &slug)
{
    // The same slug is ignored only while a loader is attached. If there is none, setting the slug
    // again makes another attempt to get one.
    if (slug == m_slug && m_loader)
        return;
    // The old loader can go on changing after the page has moved to another product. Its
    // connections to this object are cut so that those changes do not refresh the new page.
    if (m_loader)
        disconnect(m_loader, nullptr, this, nullptr);
    m_slug = slug;
    // The variant choice, the visit record and the remembered product belong to the old slug. All
    // are cleared before the new loader is read, or the new page could show the previous product
    // while loading.
    m_selected.reset();
    m_recorded = false;
    m_last.reset();
    m_loader = nullptr;
    if (m_scope && !slug.isEmpty()) {
        Loader<Product> *product = m_scope->catalogLoaders().product->get(slug);
        m_loader = product;
        // Connected before the load is started, so a change signalled during ensureStarted() is
        // not missed.
        connect(product, &LoaderBase::stateChanged, this, &ProductModel::loaderChanged);
        // A first visit (or the first after another shopper signed in) loads;
        // a cached product shows at once.
        product->ensureStarted();
    }
    emit slugChanged();
    // Called directly because a product already in the loader may bring no signal of its own, and
    // because clearing the slug must refresh the page too.
    loaderChanged();
}

// The cast is unchecked and relies on setSlug storing nothing but a Loader<Product> or null in
// m_loader.
Loader<Product> *ProductModel::loader() const { return static_cast<Loader<Product> *>(m_loader.data()); }

// Keeps m_last in step with the loader: a value replaces it, a load still running without an error
// leaves it alone, and a finished load without a value or a shown error drops it.
void ProductModel::loaderChanged()
{
    if (const Loader<Product> *product = loader()) {
        if (const auto &value = product->state().valueOrPrevious())
            m_last = *value;
        else if (!product->isLoading() || product->showsError())
            m_last.reset();
    }
    // The first product this visit receives makes it the most recently
    // viewed, and a favourite's change of price or stock counts as seen.
    if (!m_recorded && m_scope && shown()) {
        // Set before the two calls, so a change signalled back while they run cannot record the
        // visit twice. Only setSlug clears it, so a retry of the same product is not a new visit.
        m_recorded = true;
        m_scope->recent()->remember(shown()->card);
        m_scope->favoriteWatch()->seen(shown()->card.id);
    }
    // Both signals are needed, because new product data can alter the current variant even when
    // the choice stays the same.
    emit stateChanged();
    emit currentChanged();
}

bool ProductModel::offersGrid() const { return shown() && grid::offersGrid(*shown()); }

// The pointer is borrowed from the loader's state or from m_last. Use it at once and do not hold
// it across a state change; null means there is nothing to show.
const Product *ProductModel::shown() const
{
    const Loader<Product> *product = loader();
    if (!product)
        return nullptr;
    const auto &value = product->state().valueOrPrevious();
    if (value)
        return &*value;
    return keepsLast() ? &*m_last : nullptr;
}

// True while a reload has left the loader with neither a value nor an error. The page then keeps
// the last product in place of a loading screen.
bool ProductModel::keepsLast() const
{
    const Loader<Product> *product = loader();
    return m_last && product && !product->state().valueOrPrevious() && product->isLoading() && !product->showsError();
}

// No loader counts as loading, so an empty slug or a missing scope shows the loading state and not
// an error.
bool ProductModel::showsLoading() const { return !loader() || (loader()->showsLoading() && !keepsLast()); }
bool ProductModel::showsError() const { return loader() && loader()->showsError(); }
// Having a product is not enough: the loading and error states take precedence, so content is
// never reported together with either.
bool ProductModel::hasContent() const { return shown() && !showsLoading() && !showsError(); }
QString ProductModel::errorText() const { return loader() ? loader()->errorText() : QString(); }
// Unlike showsLoading(), this stays true during a reload that keeps the product on screen.
bool ProductModel::busy() const { return loader() && loader()->isLoading(); }
bool ProductModel::offline() const { return loader() && loader()->isOffline(); }
QDateTime ProductModel::lastSeenAt() const { return loader() ? loader()->lastSeenAt() : QDateTime(); }

// The variant holds a copy, so it stays valid after the loader replaces its product.
QVariant ProductModel::productValue() const { return shown() ? QVariant::fromValue(*shown()) : QVariant(); }
QVariant ProductModel::cardValue() const { return shown() ? QVariant::fromValue(shown()->card) : QVariant(); }
QString ProductModel::name() const { return shown() ? shown()->card.name : QString(); }
QString ProductModel::webUrl() const { return shown() ? text(shown()->card.webUrl) : QString(); }
QVariantList ProductModel::photos() const { return shown() ? shown()->photosValue() : QVariantList(); }
QVariantList ProductModel::categories() const { return shown() ? shown()->categoriesValue() : QVariantList(); }
QString ProductModel::brand() const { return shown() && shown()->brand ? shown()->brand->name : QString(); }
QString ProductModel::unitLine() const { return shown() ? product::unitLine(shown()->unit) : QString(); }

// One row per delivery method, in the product's own order; the icon and price text come from the
// product rules.
QVariantList ProductModel::deliveryRows() const
{
    QVariantList rows;
    if (!shown())
        return rows;
    for (const CheckoutMethod &method : shown()->deliveryMethods)
        rows << QVariantMap{{QStringLiteral("icon"), product::deliveryIcon(method)},
                            {QStringLiteral("title"), method.title},
                            {QStringLiteral("price"), product::deliveryPrice(method)}};
    return rows;
}

QString ProductModel::freeDeliveryNote() const
{
    return shown() ? product::freeDeliveryNote(shown()->deliveryMethods) : QString();
}

QVariantList ProductModel::pickupRows() const
{
    QVariantList rows;
    if (!shown())
        return rows;
    for (const StorePickup &shop : shown()->storePickup)
        rows << QVariantMap{{QStringLiteral("place"), shop.name + QStringLiteral(", ") + shop.address},
                            {QStringLiteral("days"), product::pickupDays(shop.days)},
                            {QStringLiteral("today"), shop.days == 0}};
    return rows;
}

QString ProductModel::description() const { return shown() ? product::description(*shown()) : QString(); }

QVariantList ProductModel::characteristics() const
{
    QVariantList rows;
    if (!shown())
        return rows;
    // Several values of one characteristic share a row, so "S" and "M" become "S, M".
    for (const SpecGroup &line : product::characteristics(*shown()))
        rows << QVariantMap{{QStringLiteral("name"), line.name},
                            {QStringLiteral("values"), line.values.join(QStringLiteral(", "))}};
    return rows;
}

QVariantList ProductModel::documents() const { return shown() ? shown()->documentsValue() : QVariantList(); }
QVariantList ProductModel::boughtWith() const { return shown() ? shown()->boughtWithValue() : QVariantList(); }
QVariantList ProductModel::related() const { return shown() ? shown()->relatedValue() : QVariantList(); }

QVariantList ProductModel::reviews() const
{
    QVariantList rows;
    if (!shown())
        return rows;
    // Optional parts of a review arrive as empty strings, so every row carries the same keys.
    for (const Review &review : shown()->reviews)
        rows << QVariantMap{{QStringLiteral("author"), product::authorName(review.authorName)},
                            {QStringLiteral("rating"), qint64(review.rating)},
                            {QStringLiteral("verified"), review.isVerified},
                            {QStringLiteral("advantages"), text(review.advantages)},
                            {QStringLiteral("disadvantages"), text(review.disadvantages)},
                            {QStringLiteral("body"), text(review.body)},
                            {QStringLiteral("reply"), text(review.sellerReply)}};
    return rows;
}

QString ProductModel::reviewsSubtitle() const { return shown() ? product::reviewsSubtitle(shown()->card) : QString(); }

QVariantList ProductModel::questions() const
{
    QVariantList rows;
    if (!shown())
        return rows;
    for (const Question &question : shown()->questions)
        rows << QVariantMap{{QStringLiteral("author"), product::authorName(question.authorName)},
                            {QStringLiteral("body"), question.body},
                            {QStringLiteral("answer"), text(question.answer)}};
    return rows;
}

QString ProductModel::questionsSubtitle() const
{
    // Asks for the subtitle even without a product, passing a count of zero.
    return product::questionsSubtitle(shown() ? shown()->questions.size() : 0);
}

std::optional<Variant> ProductModel::current() const
{
    if (!shown())
        return std::nullopt;
    // m_selected may be empty, when the shopper has picked nothing; the rule then decides which
    // variant is current. An empty result leaves the sku and availability texts blank.
    return product::currentVariant(*shown(), m_selected);
}

QVariant ProductModel::currentValue() const
{
    const std::optional<Variant> variant = current();
    return variant ? QVariant::fromValue(*variant) : QVariant();
}

// The cast matters because std::int64_t can be plain long, which QVariant has no constructor for,
// while qint64 is long long.
QVariant ProductModel::selectedVariantIdValue() const { return m_selected ? QVariant(qint64(*m_selected)) : QVariant(); }

QString ProductModel::sku() const
{
    const std::optional<Variant> variant = current();
    return variant ? text(variant->sku) : QString();
}

QString ProductModel::availabilityText() const
{
    const std::optional<Variant> variant = current();
    // shown() needs no check of its own here: current() has a value only when a product is shown.
    // The icon and tone getters below rely on the same rule.
    return variant ? product::availability(*variant, shown()->card).text : QString();
}

QString ProductModel::availabilityIcon() const
{
    const std::optional<Variant> variant = current();
    return variant ? product::availability(*variant, shown()->card).icon : QString();
}

int ProductModel::availabilityTone() const
{
    const std::optional<Variant> variant = current();
    return variant ? product::availability(*variant, shown()->card).tone : 0;
}

QVariantList ProductModel::axes() const
{
    QVariantList groups;
    const std::optional<Variant> variant = current();
    if (!variant)
        return groups;
    for (const ProductAxis &axis : shown()->axes()) {
        // Shown selected when the current variant has this value for this
        // attribute (its last value of the attribute, as the choice reads it).
        std::optional<std::int64_t> chosen;
        // The loop does not stop at the first match, so a later value wins. If the variant lists
        // values 10 and 12 for attribute 1, then 12 is marked selected and 10 is not. With no
        // match, chosen stays empty and equals no value.
        for (const AttributeValueRef &ref : variant->values) {
            if (ref.attributeId == axis.attributeId)
                chosen = ref.valueId;
        }
        QVariantList values;
        for (const AttributeValueRef &ref : axis.values)
            values << QVariantMap{{QStringLiteral("valueId"), qint64(ref.valueId)},
                                  {QStringLiteral("value"), ref.value},
                                  {QStringLiteral("selected"), chosen == ref.valueId}};
        groups << QVariantMap{{QStringLiteral("attributeId"), qint64(axis.attributeId)},
                              {QStringLiteral("name"), axis.name},
                              {QStringLiteral("values"), values}};
    }
    return groups;
}

bool ProductModel::signedIn() const { return m_scope && m_scope->session()->signedIn(); }

void ProductModel::pick(qint64 attributeId, qint64 valueId)
{
    if (!shown())
        return;
    // The rule gets the present choice along with the new value and answers with a variant id or
    // nothing. An unchanged answer ends here without a signal.
    const std::optional<std::int64_t> next = product::pickVariant(*shown(), m_selected, attributeId, valueId);
    if (next == m_selected)
        return;
    m_selected = next;
    // The product itself has not changed, so only what depends on the variant is announced.
    emit currentChanged();
}

void ProductModel::retry()
{
    // The outcome returns through the loader's stateChanged signal. The picked variant is left
    // alone, since setSlug is what resets it.
    if (Loader<Product> *product = loader())
        product->invalidate();
}

// Built from the slug and not from the product, so it works before anything has loaded.
QString ProductModel::askSignInRoute() const { return product::askSignInRoute(m_slug); }

} // namespace shop

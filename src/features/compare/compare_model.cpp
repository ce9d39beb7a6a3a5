/*
 * Keeps one product loader per slug of the compare list and turns the loaders' states into column
 * and row values. follow() runs at construction and whenever the list's state changes; for a new
 * set of slugs it rebuilds m_slugs and m_loaders side by side and emits changed(), and a loader's
 * own state change emits it too. No product is stored here: columns(), allRows() and rows() read
 * the loaders afresh at each call, and slugs, loaders and compare entries are matched by index.
 */
#include "features/compare/compare_model.h"

#include "features/product/product_rules.h"
#include "providers/app_scope.h"

namespace shop {

namespace {

// The products of the columns, none where a column has not loaded.
QList<const Product *> productsOf(const QList<QPointer<LoaderBase>> &loaders)
{
    // Holds plain pointers, not copies, so the callers use them within one call and keep none. A
    // null is still appended, which keeps later products at their column's index.
    QList<const Product *> out;
    for (const QPointer<LoaderBase> &base : loaders) {
        // The cast is unchecked and holds because follow() puts nothing but Loader<Product> into
        // the list.
        const auto *loader = static_cast<const Loader<Product> *>(base.data());
        const Product *product = nullptr;
        if (loader) {
            if (const auto &value = loader->state().valueOrPrevious())
                product = &*value;
        }
        out << product;
    }
    return out;
}

const QString kLoading = QStringLiteral("…");

} // namespace

CompareModel::CompareModel(QObject *parent) : CompareModel(AppScope::current(), parent) {}

CompareModel::CompareModel(AppScope *scope, QObject *parent) : QObject(parent), m_scope(scope)
{
    if (!scope)
        return;
    // The direct call after connecting is needed because the list may already have products, and
    // then no signal would announce them.
    connect(scope->compare(), &NotifierBase::stateChanged, this, &CompareModel::follow);
    follow();
}

void CompareModel::follow()
{
    const QStringList slugs = m_scope ? m_scope->compare()->slugs() : QStringList();
    // The same slugs in the same order keep their loaders and connections, and nothing is emitted.
    // A first call with an empty list ends here too.
    if (slugs == m_slugs && m_loaders.size() == slugs.size())
        return;
    // Without the disconnect, a loader handed out again for a slug that stays would emit changed()
    // twice per change, and a removed slug's loader would go on emitting it. The test covers
    // loaders destroyed meanwhile.
    for (const QPointer<LoaderBase> &loader : std::as_const(m_loaders)) {
        if (loader)
            disconnect(loader, nullptr, this, nullptr);
    }
    m_slugs = slugs;
    m_loaders.clear();
    for (const QString &slug : slugs) {
        // m_scope needs no test here: without a scope the slugs are empty and the loop does not
        // run.
        Loader<Product> *loader = m_scope->catalogLoaders().product->get(slug);
        // Watched while the page lives: a new shopper's product loads at once.
        connect(loader, &LoaderBase::stateChanged, this, &CompareModel::changed);
        loader->ensureStarted();
        m_loaders << loader;
    }
    emit changed();
}

LoaderBase *CompareModel::loaderOf(const QString &slug) const
{
    const qsizetype at = m_slugs.indexOf(slug);
    // The upper bound matters while follow() is still filling m_loaders, since m_slugs is complete
    // by then.
    return at >= 0 && at < m_loaders.size() ? m_loaders.at(at).data() : nullptr;
}

QString CompareModel::categoryName() const { return m_scope ? m_scope->compare()->categoryName() : QString(); }

QString CompareModel::subtitle() const
{
    if (isEmpty())
        return {};
    return QStringLiteral("%1 из %2").arg(m_slugs.size()).arg(CompareNotifier::kLimit)
           + (categoryName().isEmpty() ? QString() : QStringLiteral(" · ") + categoryName());
}

QVariantList CompareModel::columns() const
{
    QVariantList out;
    const QList<const Product *> products = productsOf(m_loaders);
    const QList<CompareEntry> entries = m_scope ? m_scope->compare()->state() : QList<CompareEntry>();
    for (qsizetype i = 0; i < m_slugs.size(); ++i) {
        // value(i) gives null or a default past the end, so a slug whose loader or entry is not
        // there still gets a column, marked as loading.
        const Product *product = products.value(i);
        const LoaderBase *loader = m_loaders.value(i).data();
        QVariantMap column{{QStringLiteral("slug"), m_slugs.at(i)},
                           {QStringLiteral("productId"), qint64(entries.value(i).productId)},
                           {QStringLiteral("name"), product ? product->card.name : entries.value(i).name},
                           {QStringLiteral("loading"), !product && (!loader || loader->isLoading())},
                           {QStringLiteral("error"), !product && loader ? loader->errorText() : QString()}};
        if (product) {
            column.insert(QStringLiteral("card"), QVariant::fromValue(product->card));
            // With no variant picked, this is the same choice compare::rows() makes, so the column
            // and its price and availability cells speak of one variant.
            column.insert(QStringLiteral("variant"), QVariant::fromValue(product::currentVariant(*product, std::nullopt)));
        }
        out << column;
    }
    return out;
}

QList<compare::Row> CompareModel::allRows() const
{
    const QList<const Product *> products = productsOf(m_loaders);
    QList<Product> loaded;
    for (const Product *product : products) {
        if (product)
            loaded << *product;
    }
    QList<compare::Row> rows = compare::rows(loaded);
    // Back to one value per column: a column not in yet shows "…".
    for (compare::Row &row : rows) {
        // Walks all columns but advances `next` only at loaded ones. With columns A, B, C and B
        // not in, the row's values [a, c] become [a, …, c], and `differs` still rests on a and c
        // alone.
        QStringList values;
        qsizetype next = 0;
        for (const Product *product : products)
            values << (product ? row.values.value(next++) : kLoading);
        row.values = values;
    }
    return rows;
}

QVariantList CompareModel::rows() const
{
    QVariantList out;
    // Compared after filtering, so a section's heading goes to its first row that is shown, even
    // if the switch hid the rows before it. The empty start makes the first row open its section.
    QString section;
    for (const compare::Row &row : compare::shown(allRows(), m_onlyDifferences)) {
        out << QVariantMap{{QStringLiteral("section"), row.section},
                           {QStringLiteral("name"), row.name},
                           {QStringLiteral("values"), row.values},
                           {QStringLiteral("differs"), row.differs},
                           {QStringLiteral("opensSection"), row.section != section}};
        section = row.section;
    }
    return out;
}

void CompareModel::setOnlyDifferences(bool only)
{
    if (only == m_onlyDifferences)
        return;
    m_onlyDifferences = only;
    emit changed();
}

void CompareModel::remove(const QString &slug)
{
    if (!m_scope)
        return;
    for (const CompareEntry &entry : m_scope->compare()->state()) {
        if (entry.slug == slug)
            m_scope->compare()->remove(entry.productId);
    }
}

void CompareModel::retry(const QString &slug)
{
    // A slug no longer in the list finds no loader, and the call does nothing.
    if (LoaderBase *loader = loaderOf(slug))
        loader->invalidate();
}

} // namespace shop

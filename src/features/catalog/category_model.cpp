/*
 * Shows one category's products as a single growing card list, made of a cached, watched first
 * page and further pages fetched as the view nears its end. A new slug, sort or filter goes
 * through apply(), which resets the paging and has watch() pick the loader for that query. The
 * loader's state changes then come back through firstPageChanged(), which rebuilds the cards.
 * Later pages bypass the loader: fetchNext() adds them to both m_extra and m_cards, so a rebuild
 * does not lose them. Most getters read the page through shown() and fall back to empty values
 * without one.
 */
#include "features/catalog/category_model.h"

#include "core/api_exception.h"
#include "core/plural.h"
#include "core/state/loader.h"
#include "data/catalog_repository.h"
#include "features/catalog/catalog_rules.h"
#include "models/qml_value.h"
#include "providers/app_scope.h"
#include "providers/detached.h"
#include "providers/local_cards_notifier.h"

#include <exception>

namespace shop {

CategoryModel::CategoryModel(QObject *parent) : CategoryModel(AppScope::current(), parent) {}

// No loader is picked here: until setSlug() brings a non-empty slug, the model reports loading.
CategoryModel::CategoryModel(AppScope *scope, QObject *parent)
    : QObject(parent), m_scope(scope), m_query(CatalogQuery::defaults()), m_cards(new ProductCardList(this))
{
}

CategoryModel::~CategoryModel() = default;

void CategoryModel::setSlug(const QString &slug)
{
    if (slug == m_slug)
        return;
    // Set before apply(), because watch() builds the loader's key from m_slug.
    m_slug = slug;
    emit slugChanged();
    apply(CatalogQuery::defaults());
}

void CategoryModel::watch()
{
    // The previous query's loader may still change state; left connected, it would keep triggering
    // rebuilds here.
    if (m_loader)
        disconnect(m_loader, nullptr, this, nullptr);
    m_loader = nullptr;
    if (m_scope && !m_slug.isEmpty()) {
        const CategoryPageKey key{m_query, m_slug};
        m_loader = m_scope->catalogLoaders().categoryPage->get(key);
        // Watching makes the page follow a new shopper at once.
        connect(m_loader, &LoaderBase::stateChanged, this, &CategoryModel::firstPageChanged);
        m_loader->ensureStarted();
    }
    // Called directly because a page that is already loaded need not signal again.
    firstPageChanged();
}

void CategoryModel::firstPageChanged()
{
    const CategoryPage *page = shown();
    // With 24 cards in the first page and 24 in m_extra, a reload of the first page sets 48 again.
    // On an error neither branch runs, so the cards stay as they are.
    if (page) {
        QList<ProductCard> all = page->products.items;
        all += m_extra;
        m_cards->setCards(all);
    } else if (showsLoading()) {
        m_cards->clear();
    }
    emit stateChanged();
}

const CategoryPage *CategoryModel::shown() const
{
    // Null while loading or failed, so the getters need only this one check. Callers ask again
    // each time instead of storing the pointer.
    if (!m_loader || m_loader->showsLoading() || m_loader->showsError())
        return nullptr;
    const auto &value = m_loader->state().valueOrPrevious();
    return value ? &*value : nullptr;
}

bool CategoryModel::showsLoading() const { return !m_loader || m_loader->showsLoading(); }
bool CategoryModel::showsError() const { return m_loader && m_loader->showsError(); }
bool CategoryModel::hasContent() const { return shown() != nullptr; }
QString CategoryModel::errorText() const { return m_loader ? m_loader->errorText() : QString(); }
bool CategoryModel::offline() const { return m_loader && m_loader->isOffline(); }
QDateTime CategoryModel::lastSeenAt() const { return m_loader ? m_loader->lastSeenAt() : QDateTime(); }
QVariant CategoryModel::firstPage() const { return shown() ? QVariant::fromValue(*shown()) : QVariant(); }
QString CategoryModel::title() const { return shown() ? shown()->category.name : QString(); }

QVariantList CategoryModel::breadcrumbs() const
{
    const CategoryPage *page = shown();
    // A path of a single category gives no breadcrumbs.
    return page && page->path.size() >= 2 ? variantList(page->path) : QVariantList();
}

QVariantList CategoryModel::subcategories() const
{
    const CategoryPage *page = shown();
    if (!page || !page->branch)
        return {};
    return variantList(catalog::children(*page->branch, page->category));
}

QString CategoryModel::countText() const
{
    // Counts the total the server reports for the query, not the cards loaded so far.
    return shown() ? plural(shown()->products.total, QStringLiteral("товар"), QStringLiteral("товара"),
                            QStringLiteral("товаров"))
                   : QString();
}

QVariantList CategoryModel::sorts() const
{
    QVariantList out;
    if (!shown())
        return out;
    const QString current = catalog::currentSort(m_query);
    for (const SortOption &option : shown()->sorts) {
        out.append(QVariantMap{{QStringLiteral("key"), option.key},
                               {QStringLiteral("label"), option.label},
                               {QStringLiteral("checked"), option.key == current}});
    }
    return out;
}

QString CategoryModel::sortLabel() const
{
    return catalog::sortLabel(shown() ? shown()->sorts : QList<SortOption>(), catalog::currentSort(m_query));
}

QString CategoryModel::filterLabel() const { return catalog::filterLabel(m_query.activeCount()); }
QColor CategoryModel::filterColor() const { return catalog::filterColor(m_query.activeCount()); }

bool CategoryModel::showsEmpty() const { return hasContent() && m_cards->count() == 0; }

QString CategoryModel::emptyText() const
{
    return m_query.activeCount() == 0 ? QStringLiteral("В этом разделе пока нет товаров.")
                                      : QStringLiteral("Попробуйте снять часть фильтров.");
}

// Without a page the answer is 1, the same number m_page starts from.
qint64 CategoryModel::lastPage() const { return shown() ? shown()->products.lastPage : 1; }

void CategoryModel::chooseSort(const QString &key)
{
    CatalogQuery::Change change;
    change.sort = key;
    apply(m_query.copyWith(change));
}

void CategoryModel::applyQuery(const QVariant &query)
{
    if (query.canConvert<CatalogQuery>())
        apply(query.value<CatalogQuery>());
}

// Replaces the whole query, sort included, unlike catalog::resetFilters, which keeps the sort.
void CategoryModel::resetFilters() { apply(CatalogQuery::defaults()); }

void CategoryModel::apply(const CatalogQuery &query)
{
    CatalogQuery::Change firstPage;
    firstPage.page = 1;
    // Whatever page the given query carries, a new query starts from the first.
    m_query = query.copyWith(firstPage);
    m_extra.clear();
    // Marks any fetch still under way as outdated: one sent at 4 finds 5 here and drops its
    // answer, even if the same query was applied again.
    ++m_shownQuery;
    const bool pageMoved = m_page != 1;
    m_page = 1;
    // The cards of the previous query go at once; the new first page shows
    // when it is in (at once when it is cached).
    m_cards->clear();
    // Must follow the clearing above: for a cached page watch() fills m_cards at once, and a later
    // clear would wipe them.
    watch();
    emit queryChanged();
    if (pageMoved)
        emit pageChanged();
}

void CategoryModel::scrolled(double contentY, double height, double contentHeight, double originY)
{
    if (catalog::nearEnd(contentY, height, contentHeight, originY))
        loadMore();
}

int CategoryModel::firstCardOfRowAt(double y, double originY, double cellHeight, int columns, int count) const
{
    return catalog::firstCardOfRowAt(y, originY, cellHeight, columns, count);
}

void CategoryModel::loadMore()
{
    const CategoryPage *first = shown();
    // Scrolling can call this many times near the end, so one fetch runs at a time. With m_page 1
    // and lastPage 3 it fetches 2, then 3, then stops.
    if (m_loadingMore || !first || !m_scope || m_page >= first->products.lastPage)
        return;
    runDetached(fetchNext());
}

void CategoryModel::setLoadingMore(bool loadingMore)
{
    if (m_loadingMore == loadingMore)
        return;
    m_loadingMore = loadingMore;
    emit loadingMoreChanged();
}

QCoro::Task<> CategoryModel::fetchNext()
{
    // The model can be destroyed or given another query during the wait, so what is needed
    // afterwards is copied into locals first. The scope must be alive on entry, which loadMore()
    // checks.
    const QPointer<CategoryModel> self(this);
    const QPointer<AppScope> scope = m_scope;
    const quint64 shownQuery = m_shownQuery;
    const QString slug = m_slug;
    CatalogQuery::Change change;
    change.page = m_page + 1;
    const CatalogQuery next = m_query.copyWith(change);
    // A QCoro task runs at once up to its first wait, so the flag is up before loadMore() returns.
    setLoadingMore(true);

    std::exception_ptr other;
    try {
        const CategoryPage answer = co_await scope->catalogRepository().category(slug, next);
        // A page of a query the shopper has since replaced is not shown.
        if (self && self->m_shownQuery == shownQuery) {
            self->m_extra += answer.products.items;
            self->m_cards->append(answer.products.items);
            if (self->m_page != answer.products.currentPage) {
                // Follows the page number the server answered with, which need not be the one
                // asked for. After a failure m_page is unchanged.
                self->m_page = answer.products.currentPage;
                emit self->pageChanged();
            }
            if (scope)
                scope->localCards()->remember(answer.products.items);
        }
    } catch (const ApiException &) {
        // A further page that fails is dropped without a word: the next
        // approach to the end asks for the same page again.
    } catch (...) {
        // Held back until the loading flag is down; thrown straight away, it would leave the flag
        // up and block further pages.
        other = std::current_exception();
    }
    if (self)
        self->setLoadingMore(false);
    if (other)
        std::rethrow_exception(other);
}

void CategoryModel::retry()
{
    // Addresses the whole categoryPage set, not just m_loader, and leaves the query, m_page and
    // m_extra alone.
    if (m_scope)
        m_scope->catalogLoaders().categoryPage->invalidateAll();
}

} // namespace shop

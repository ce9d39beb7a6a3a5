/*
 * Presents the scope's shared category loader as loading, error, empty or content, and hands out
 * the root categories once there is content. It keeps no copy of the tree: the getters ask the
 * loader each time, and the loader's change signal is passed on as this model's own.
 */
#include "features/catalog/catalog_model.h"

#include "features/catalog/catalog_rules.h"
#include "models/qml_value.h"
#include "providers/app_scope.h"

namespace shop {

CatalogModel::CatalogModel(QObject *parent) : CatalogModel(AppScope::current(), parent) {}

CatalogModel::CatalogModel(AppScope *scope, QObject *parent) : QObject(parent), m_scope(scope)
{
    if (!scope)
        return;
    auto *categories = scope->catalogLoaders().categories;
    // Connected before the start, so that a change reported while starting is not missed.
    connect(categories, &LoaderBase::stateChanged, this, &CatalogModel::stateChanged);
    categories->ensureStarted();
}

bool CatalogModel::showsLoading() const { return !m_scope || m_scope->catalogLoaders().categories->showsLoading(); }
bool CatalogModel::showsError() const { return m_scope && m_scope->catalogLoaders().categories->showsError(); }

bool CatalogModel::hasRoots() const
{
    if (!m_scope)
        return false;
    const auto &value = m_scope->catalogLoaders().categories->state().valueOrPrevious();
    return value && !value->isEmpty();
}

bool CatalogModel::showsEmpty() const
{
    if (!m_scope || showsLoading() || showsError())
        return false;
    // No value at all is not an empty catalogue, so it must exist before its size counts.
    const auto &value = m_scope->catalogLoaders().categories->state().valueOrPrevious();
    return value && value->isEmpty();
}

bool CatalogModel::hasContent() const { return !showsLoading() && !showsError() && hasRoots(); }
QString CatalogModel::errorText() const { return m_scope ? m_scope->catalogLoaders().categories->errorText() : QString(); }

QVariantList CatalogModel::roots() const
{
    if (!hasContent())
        return {};
    // hasContent() includes hasRoots(), which has checked that the value exists before it is
    // dereferenced here.
    return variantList(*m_scope->catalogLoaders().categories->state().valueOrPrevious());
}

QString CatalogModel::childrenLine(const QVariant &category) const
{
    return category.canConvert<Category>() ? catalog::childrenLine(category.value<Category>()) : QString();
}

void CatalogModel::retry()
{
    if (m_scope)
        m_scope->catalogLoaders().categories->invalidate();
}

} // namespace shop

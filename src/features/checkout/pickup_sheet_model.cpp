/*
 * Holds the state of the pickup point sheet: the typed city and query, the known cities, the
 * offered points and the latest search results. start() seeds it, the setters record typing
 * without searching, and search() asks the orders repository using the texts as they stand at that
 * moment. A successful answer is stored apart from the offered points, and pointsValue() turns the
 * current list into rows for QML.
 */
#include "features/checkout/pickup_sheet_model.h"

#include "data/orders_repository.h"
#include "features/checkout/checkout_rules.h"
#include "providers/action_result.h"
#include "providers/app_scope.h"

namespace shop {

PickupSheetModel::PickupSheetModel(QObject *parent) : PickupSheetModel(AppScope::current(), parent) {}

PickupSheetModel::PickupSheetModel(AppScope *scope, QObject *parent) : QObject(parent), m_scope(scope) {}

void PickupSheetModel::start(QList<PickupPoint> offered, const QString &city, QList<PickupCity> cities)
{
    // Every field is set before the first signal, so a slot that reads the model on cityChanged
    // already sees the new points and cities. Old results are dropped here, while the typed query
    // is kept.
    m_offered = std::move(offered);
    m_results.reset();
    m_cities = std::move(cities);
    m_city = city;
    emit cityChanged();
    emit pointsChanged();
}

void PickupSheetModel::setCity(const QString &city)
{
    if (city == m_city)
        return;
    m_city = city;
    emit cityChanged();
}

void PickupSheetModel::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    emit queryChanged();
}

QStringList PickupSheetModel::citySuggestions() const
{
    // Matching ignores case but the comparison below does not, so a sole match typed in another
    // case is still suggested in its proper spelling.
    const QStringList found = checkout::citySuggestions(m_cities, m_city);
    // The city already typed in full needs no suggestion.
    if (found.size() == 1 && found.constFirst() == m_city)
        return {};
    return found;
}

QVariantList PickupSheetModel::pointsValue() const
{
    QVariantList out;
    for (const PickupPoint &p : shown()) {
        // The whole point travels with its texts, so a picked row can be handed on without a
        // lookup by id.
        out << QVariantMap{{QStringLiteral("point"), QVariant::fromValue(p)},
                           {QStringLiteral("title"), p.name},
                           {QStringLiteral("subtitle"), checkout::pickupPointSubtitle(p)},
                           {QStringLiteral("icon"), p.postamat ? QStringLiteral("cube") : QStringLiteral("pin")},
                           {QStringLiteral("favorite"), p.favorite}};
    }
    return out;
}

QCoro::QmlTask PickupSheetModel::pickCity(const QString &name)
{
    // The city must be set first because searchTask() reads it from the member; the current query
    // still narrows the search.
    setCity(name);
    return search();
}

QCoro::QmlTask PickupSheetModel::search() { return qmlAction(searchTask()); }

QCoro::Task<> PickupSheetModel::searchTask()
{
    if (!m_scope)
        co_return;
    // The model can be destroyed while the request is pending, so this guard is checked after the
    // wait before any member is touched.
    QPointer<PickupSheetModel> self(this);
    m_searching = true;
    emit searchingChanged();
    // Named values, not temporaries inside the co_await: GCC 12 destroys
    // such temporaries twice, which corrupts the heap.
    std::optional<QString> city;
    // A blank text leaves the filter unset instead of passing an empty string.
    if (const QString typed = m_city.trimmed(); !typed.isEmpty())
        city = typed;
    std::optional<QString> q;
    if (const QString typed = m_query.trimmed(); !typed.isEmpty())
        q = typed;
    try {
        QList<PickupPoint> found = co_await m_scope->ordersRepository().searchPickupPoints(city, q);
        if (!self)
            co_return;
        // An empty answer is stored too, which keeps "nothing found" distinct from "not searched
        // yet".
        m_results = std::move(found);
        emit pointsChanged();
    } catch (...) {
        // The list stays as it was; the caller shows why.
        if (self) {
            // The flag is lowered before rethrowing, otherwise a failed search would leave the
            // sheet marked as searching.
            m_searching = false;
            emit searchingChanged();
        }
        throw;
    }
    m_searching = false;
    emit searchingChanged();
}

} // namespace shop

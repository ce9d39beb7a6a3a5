/*
 * Gives the home screen the home loader's state and sections, keeping no data of its own. Each
 * getter reads the scope when called, and the change signals of the loader, the recent list and
 * the session are passed on as the three signals QML listens to. The section getters and the
 * shop's name go through shown(); without a scope the screen counts as loading.
 */
#include "features/home/home_model.h"

#include "features/home/home_rules.h"
#include "providers/app_scope.h"

namespace shop {

HomeModel::HomeModel(QObject *parent) : HomeModel(AppScope::current(), parent) {}

HomeModel::HomeModel(AppScope *scope, QObject *parent) : QObject(parent), m_scope(scope)
{
    if (!scope)
        return;
    auto *home = scope->catalogLoaders().home;
    // Connected before ensureStarted(), so a state change made while the load starts already
    // reaches the screen.
    connect(home, &LoaderBase::stateChanged, this, &HomeModel::stateChanged);
    connect(scope->recent(), &NotifierBase::stateChanged, this, &HomeModel::recentChanged);
    connect(scope->session(), &NotifierBase::stateChanged, this, &HomeModel::sessionChanged);
    // The first visit (or the first after another shopper signed in) loads.
    home->ensureStarted();
}

const HomeData *HomeModel::shown() const
{
    if (!m_scope)
        return nullptr;
    const auto &value = m_scope->catalogLoaders().home->state().valueOrPrevious();
    // Points to the loader's value instead of copying it, so callers use it at once and do not
    // keep it.
    return value ? &*value : nullptr;
}

bool HomeModel::showsLoading() const { return !m_scope || m_scope->catalogLoaders().home->showsLoading(); }
bool HomeModel::showsError() const { return m_scope && m_scope->catalogLoaders().home->showsError(); }
// A value alone is not enough: the loader may hold one while it asks for the skeleton or the
// error, and those forms go first.
bool HomeModel::hasContent() const { return shown() && !showsLoading() && !showsError(); }
QString HomeModel::errorText() const { return m_scope ? m_scope->catalogLoaders().home->errorText() : QString(); }
bool HomeModel::offline() const { return m_scope && m_scope->catalogLoaders().home->isOffline(); }
QDateTime HomeModel::lastSeenAt() const { return m_scope ? m_scope->catalogLoaders().home->lastSeenAt() : QDateTime(); }
bool HomeModel::busy() const { return m_scope && m_scope->catalogLoaders().home->isLoading(); }

QString HomeModel::storeName() const
{
    // The general name stands in both before any data is there and when the shop sends an empty
    // name.
    const HomeData *home = shown();
    return home && !home->store.name.isEmpty() ? home->store.name : QStringLiteral("Магазин");
}

QVariantList HomeModel::hero() const { return shown() ? shown()->heroValue() : QVariantList(); }
QVariantList HomeModel::mid() const { return shown() ? shown()->midValue() : QVariantList(); }
QVariantList HomeModel::categories() const { return shown() ? shown()->categoriesValue() : QVariantList(); }
QVariantList HomeModel::rails() const { return shown() ? shown()->railsValue() : QVariantList(); }
QVariantList HomeModel::features() const { return shown() ? shown()->featuresValue() : QVariantList(); }
QVariantList HomeModel::recent() const { return m_scope ? m_scope->recent()->cardsValue() : QVariantList(); }
bool HomeModel::signedIn() const { return m_scope && m_scope->session()->signedIn(); }

int HomeModel::unreadNotifications() const
{
    // Null without a scope and possibly with one, so the count falls back to 0.
    const Me *me = m_scope ? m_scope->session()->me() : nullptr;
    return me ? int(me->unreadNotifications) : 0;
}

void HomeModel::refresh()
{
    // Nothing is cleared or emitted here; the screen follows through the loader's own
    // stateChanged.
    if (m_scope)
        m_scope->catalogLoaders().home->invalidate();
}

QString HomeModel::searchRoute(const QString &query) const { return home::searchRoute(query); }

} // namespace shop

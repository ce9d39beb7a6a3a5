#include "providers/connectivity.h"

#include "core/state/loader_family.h"
#include "providers/detached.h"

#include <QNetworkInformation>
#include <algorithm>

namespace shop {

int ProbeBackoff::delayFor(int attempt) const
{
    const qint64 delay = qint64(firstMs) << std::clamp(attempt, 0, 30);
    return int(std::min<qint64>(delay, capMs));
}

Connectivity::Connectivity(Probe probe, Backoff backoff, QObject *parent)
    : QObject(parent), m_probe(std::move(probe)), m_backoff(backoff)
{
    m_probeTimer.setSingleShot(true);
    connect(&m_probeTimer, &QTimer::timeout, this, [this] { runDetached(runProbe()); });
}

Connectivity::~Connectivity() = default;

void Connectivity::watch(LoaderBase *loader)
{
    m_loaders << loader;
    follow(loader);
}

void Connectivity::watch(LoaderFamilyBase *family)
{
    m_families << family;
    for (LoaderBase *member : family->members())
        follow(member);
    connect(family, &LoaderFamilyBase::memberMade, this, &Connectivity::follow);
}

void Connectivity::follow(LoaderBase *loader)
{
    // A plain connection would make the loader count as watched, and an
    // unwatched loader must stay lazy: its settled runs are enough (every
    // run ends with one, after its state is published).
    connect(loader, &LoaderBase::settled, this, [this, loader] { loaderChanged(loader); });
}

bool Connectivity::useSystemReachability()
{
    if (!QNetworkInformation::instance()
        && !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return false;
    QNetworkInformation *info = QNetworkInformation::instance();
    if (!info || !info->supports(QNetworkInformation::Feature::Reachability))
        return false;
    // Only a hint that it is worth asking the shop now: the shop may be on
    // this machine, so "no network" says nothing about it.
    connect(info, &QNetworkInformation::reachabilityChanged, this, [this](QNetworkInformation::Reachability r) {
        if (r != QNetworkInformation::Reachability::Disconnected)
            probeNow();
    });
    return true;
}

void Connectivity::loaderChanged(LoaderBase *loader)
{
    if (loader->isOffline())
        goOffline();
    else if (m_offline && loader->hasValue() && !loader->hasError() && !loader->isLoading())
        comeBack(); // its own retry got an answer
}

void Connectivity::reportUnreachable() { goOffline(); }

void Connectivity::goOffline()
{
    if (m_offline)
        return;
    m_offline = true;
    m_attempt = 0;
    scheduleProbe();
    emit offlineChanged();
}

void Connectivity::probeNow()
{
    if (!m_offline || m_probing)
        return;
    m_probeTimer.stop();
    m_attempt = 0;
    runDetached(runProbe());
}

void Connectivity::scheduleProbe()
{
    if (m_offline && !m_probing)
        m_probeTimer.start(m_backoff.delayFor(m_attempt));
}

QCoro::Task<> Connectivity::runProbe()
{
    QPointer<Connectivity> self(this);
    m_probing = true;
    bool answered = false;
    try {
        co_await m_probe();
        answered = true;
    } catch (const std::exception &) {
    }
    if (!self)
        co_return;
    m_probing = false;
    if (answered) {
        comeBack();
    } else {
        ++m_attempt;
        scheduleProbe();
    }
}

void Connectivity::comeBack()
{
    if (!m_offline)
        return;
    m_offline = false;
    m_probeTimer.stop();
    m_attempt = 0;
    emit offlineChanged();
    for (const QPointer<LoaderBase> &loader : std::as_const(m_loaders)) {
        if (loader)
            reloadStranded(loader);
    }
    for (const QPointer<LoaderFamilyBase> &family : std::as_const(m_families)) {
        if (family) {
            for (LoaderBase *member : family->members())
                reloadStranded(member);
        }
    }
    emit back();
}

void Connectivity::reloadStranded(LoaderBase *loader)
{
    // One that answered meanwhile is already fresh; a fetch under way is
    // joined; one nobody shows is only marked out of date.
    if (loader->started() && (loader->isOffline() || loader->hasError()))
        loader->invalidate();
}

} // namespace shop

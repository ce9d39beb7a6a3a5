#pragma once
// Whether the shop can be reached, and what happens when it can again. The
// program goes offline when a loader it looks after shows its kept value
// because the shop did not answer, or when someone reports that a request
// found no shop (the start-up check of a stored session). While offline it
// asks the shop a cheap question (the probe) after 1 s, then after twice as
// long each time, up to 30 s; the system's own word that the network came
// back (QNetworkInformation, where a backend is available) asks at once.
// The shop is back when the probe or any loader it looks after gets an
// answer: then every loader still showing the offline or error form is
// loaded again, once, and `back` is emitted (the session retries its check).
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQmlIntegration/qqmlintegration.h>
#include <functional>

namespace shop {

class LoaderBase;
class LoaderFamilyBase;

// How long the program waits between questions to a shop that does not answer.
struct ProbeBackoff {
    int firstMs = 1000;
    int capMs = 30000;
    // The wait before probe `attempt` (counting from 0).
    int delayFor(int attempt) const;
};

class Connectivity : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Connectivity)
    QML_UNCREATABLE("The connectivity belongs to the application scope.")
    Q_PROPERTY(bool offline READ isOffline NOTIFY offlineChanged)
public:
    // Asks the shop something cheap; throws when there is no answer.
    using Probe = std::function<QCoro::Task<>()>;
    using Backoff = ProbeBackoff;

    explicit Connectivity(Probe probe, Backoff backoff = {}, QObject *parent = nullptr);
    ~Connectivity() override;

    // Follows `loader`, or every member of `family` (those made later too).
    void watch(LoaderBase *loader);
    void watch(LoaderFamilyBase *family);
    // Listens to the system's reachability, where Qt has a backend for it.
    // Returns whether one was loaded.
    bool useSystemReachability();

    bool isOffline() const { return m_offline; }
    // The wait before the next probe while offline (0 when online).
    int nextProbeDelayMs() const { return m_offline ? m_backoff.delayFor(m_attempt) : 0; }

public slots:
    // A request found no shop.
    void reportUnreachable();
    // Probes at once (whatever the back-off says), when offline.
    void probeNow();

signals:
    void offlineChanged();
    // The shop answers again after it did not.
    void back();

private:
    void follow(LoaderBase *loader);
    void loaderChanged(LoaderBase *loader);
    void goOffline();
    void comeBack();
    void scheduleProbe();
    QCoro::Task<> runProbe();
    void reloadStranded(LoaderBase *loader);

    Probe m_probe;
    Backoff m_backoff;
    bool m_offline = false;
    bool m_probing = false;
    int m_attempt = 0;
    QTimer m_probeTimer;
    QList<QPointer<LoaderBase>> m_loaders;
    QList<QPointer<LoaderFamilyBase>> m_families;
};

} // namespace shop

#pragma once
#include "navigation_state.h"
#include "redirect.h"

#include <QObject>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace shop {

// One window's router, as QML sees it: the navigation state, the global
// redirect and the refresh on every new session state. Each window has its
// own; the items shown in it reach it as `Navigation.router` (navigation.h).
// Pages are handed to the views as maps {key, path, location, name, params,
// transition, enterDuration, leaveDuration}; after every operation
// `stackChanged` tells each view which of its pages stayed and how the rest
// arrived or left, so that a StackView can animate.
class Router : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int currentBranch READ currentBranch NOTIFY currentBranchChanged)
    Q_PROPERTY(bool shellActive READ shellActive NOTIFY shellActiveChanged)
    Q_PROPERTY(QString location READ location NOTIFY pagesChanged)
    Q_PROPERTY(QString routeName READ routeName NOTIFY pagesChanged)
    Q_PROPERTY(bool canPop READ canPop NOTIFY pagesChanged)
    Q_PROPERTY(QVariantList topPages READ topPages NOTIFY pagesChanged)
    Q_PROPERTY(QVariantList branches READ branches NOTIFY pagesChanged)
    Q_PROPERTY(int branchCount READ branchCount CONSTANT)
public:
    enum StackOperation { Push, Pop, Replace };
    Q_ENUM(StackOperation)
    enum Stack { TopLevelStack = kTopLevelStack };
    Q_ENUM(Stack)

    // Opens on the process's start route.
    explicit Router(QObject *parent = nullptr);
    // Opens on `startRoute`, which is also where the splash leads once the
    // session is known.
    explicit Router(const QString &startRoute, QObject *parent = nullptr);

    int currentBranch() const { return m_state.currentBranch(); }
    bool shellActive() const { return m_state.shellActive(); }
    QString location() const { return m_state.currentPage().route.location; }
    QString routeName() const { return m_state.currentPage().route.name; }
    bool canPop() const { return m_state.canPop(); }
    QVariantList topPages() const;
    QVariantList branches() const;
    int branchCount() const { return kBranchCount; }
    const NavigationState &state() const { return m_state; }
    SessionPhase sessionPhase() const { return m_phase; }

    // Each returns false when the navigation did not happen: the redirect
    // looped, or there was nothing to change.
    Q_INVOKABLE bool go(const QString &location);
    Q_INVOKABLE bool push(const QString &location);
    Q_INVOKABLE bool replace(const QString &location);
    Q_INVOKABLE bool pop();
    Q_INVOKABLE void switchBranch(int index);
    // Asks the application for a new window standing on `location` (a
    // middle click, "Открыть в новом окне"); this router does not move.
    Q_INVOKABLE void openInNewWindow(const QString &location) { emit newWindowRequested(location); }
    Q_INVOKABLE QVariantList branchPages(int index) const;
    // The QML file that draws the route: its screen, or the placeholder for a
    // pending route and for "error" (see shop::screenUrl).
    Q_INVOKABLE QUrl screenUrl(const QString &routeName) const;

    // What a view loads for a page entry: {url, properties}. A screen gets
    // the page's parameters as initial properties named after them (an
    // absent optional parameter is not set); the placeholder gets the route
    // name, the location and the parameters.
    Q_INVOKABLE QVariantMap screenFor(const QVariantMap &page) const;

    // Every call is a new session state, even an equal one: the redirect is
    // evaluated again on the current location.
    void setSessionPhase(SessionPhase phase);

signals:
    void currentBranchChanged();
    void shellActiveChanged();
    void pagesChanged();
    // `stack` is TopLevelStack or a tab index; its first `keep` pages stayed.
    void stackChanged(int stack, shop::Router::StackOperation operation, int keep);
    void newWindowRequested(const QString &location);

private:
    enum class Op { Go, Push, Replace };
    bool navigate(Op op, const QString &location);
    bool publish(const std::vector<StackChange> &changes, int branchBefore, bool shellBefore);

    QString m_startRoute;
    SessionPhase m_phase = SessionPhase::Loading;
    NavigationState m_state;
};

} // namespace shop

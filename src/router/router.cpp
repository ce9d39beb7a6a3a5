/*
 * Joins the redirect rules, the route table and the page stacks, and presents the outcome as
 * variants and signals. go(), push() and replace() run through navigate(), which resolves
 * redirects, matches the target and edits m_state; pop() and switchBranch() edit it directly. All
 * of them note the branch and the shell flag before the edit and pass them to publish(), which
 * compares them with the new state and emits what changed. The page getters build their lists
 * afresh from m_state on each call.
 */
#include "router.h"
#include "core/env.h"
#include "screen_urls.h"

namespace shop {

namespace {

QString transitionName(PageTransition transition)
{
    switch (transition) {
    case PageTransition::FadeThrough:
        return QStringLiteral("fadeThrough");
    case PageTransition::SlideUp:
        return QStringLiteral("slideUp");
    case PageTransition::Default:
        break;
    }
    return QStringLiteral("default");
}

QVariantList pageList(const std::vector<Page> &pages)
{
    QVariantList out;
    out.reserve(static_cast<qsizetype>(pages.size()));
    for (const Page &page : pages) {
        const TransitionTiming timing = transitionTiming(page.route.transition);
        // screenFor() reads "name", "location" and "params" back out of such a map, so these keys
        // must change in both places.
        out.append(QVariantMap{
            {QStringLiteral("key"), page.key},
            {QStringLiteral("path"), page.route.path},
            {QStringLiteral("location"), page.route.location},
            {QStringLiteral("name"), page.route.name},
            {QStringLiteral("params"), page.route.params},
            {QStringLiteral("transition"), transitionName(page.route.transition)},
            {QStringLiteral("enterDuration"), timing.enterMs},
            {QStringLiteral("leaveDuration"), timing.leaveMs},
        });
    }
    return out;
}

} // namespace

Router::Router(QObject *parent) : Router(shop::startRoute(), parent) {}

Router::Router(const QString &startRoute, QObject *parent) : QObject(parent), m_startRoute(startRoute)
{
    // The start route passes the redirect like any other location. Nothing can be connected to
    // this object yet, so the signals emitted here reach no outside listener; the first pages have
    // to be read through the getters.
    navigate(Op::Go, m_startRoute);
}

QVariantList Router::topPages() const { return pageList(m_state.topPages()); }

QVariantList Router::branches() const
{
    QVariantList out;
    // The QVariant wrapper keeps each tab's list as one element; appending the bare list would
    // splice its pages into out and lose the borders between tabs.
    for (int i = 0; i < kBranchCount; ++i)
        out.append(QVariant(pageList(m_state.branchPages(i))));
    return out;
}

QVariantList Router::branchPages(int index) const
{
    // The state looks the stack up with at(), which throws for a bad index, so the range is
    // checked first.
    if (index < 0 || index >= kBranchCount)
        return {};
    return pageList(m_state.branchPages(index));
}

QUrl Router::screenUrl(const QString &routeName) const { return shop::screenUrl(routeName); }

QVariantMap Router::screenFor(const QVariantMap &page) const
{
    const QString name = page.value(QStringLiteral("name")).toString();
    const QUrl url = shop::screenUrl(name);
    const QVariantMap params = page.value(QStringLiteral("params")).toMap();
    QVariantMap properties = params;
    // The placeholder gets a description of the route; any other screen gets the route's
    // parameters themselves as its properties.
    if (url == placeholderScreenUrl()) {
        properties = QVariantMap{
            {QStringLiteral("routeName"), name},
            {QStringLiteral("location"), page.value(QStringLiteral("location")).toString()},
            {QStringLiteral("params"), params},
        };
    }
    return {{QStringLiteral("url"), url}, {QStringLiteral("properties"), properties}};
}

bool Router::go(const QString &location) { return navigate(Op::Go, location); }
bool Router::push(const QString &location) { return navigate(Op::Push, location); }
bool Router::replace(const QString &location) { return navigate(Op::Replace, location); }

bool Router::pop()
{
    const int branchBefore = currentBranch();
    const bool shellBefore = shellActive();
    return publish(m_state.pop(), branchBefore, shellBefore);
}

void Router::switchBranch(int index)
{
    // Both values must be read before the state changes: a switch to another tab may return no
    // stack changes, and then they are the only sign that something happened.
    const int branchBefore = currentBranch();
    const bool shellBefore = shellActive();
    publish(m_state.switchBranch(index), branchBefore, shellBefore);
}

void Router::setSessionPhase(SessionPhase phase)
{
    // Stored first, because navigate() below resolves the target once more and reads m_phase
    // itself.
    m_phase = phase;
    // The current location is taken to the redirect again; when it is sent
    // elsewhere the current page gives way to the new location.
    const QString current = location();
    const std::optional<QString> target = resolveRedirects(m_phase, current, m_startRoute);
    // No target means the redirects passed the limit, and the current page stays. With a start
    // route of "/home", leaving the loading phase on "/" gives the target "/home", which replaces
    // the splash.
    if (target && *target != current)
        navigate(Op::Replace, *target);
}

bool Router::navigate(Op op, const QString &location)
{
    const std::optional<QString> target = resolveRedirects(m_phase, location, m_startRoute);
    // Leaves before m_state is touched, so an abandoned navigation emits nothing.
    if (!target)
        return false;
    // A location that fits no route is not refused: it comes back as the "error" match and is
    // shown as a page.
    const RouteMatch route = matchLocation(*target);
    const int branchBefore = currentBranch();
    const bool shellBefore = shellActive();
    switch (op) {
    case Op::Go:
        return publish(m_state.go(route), branchBefore, shellBefore);
    case Op::Push:
        return publish(m_state.push(route), branchBefore, shellBefore);
    case Op::Replace:
        return publish(m_state.replace(route), branchBefore, shellBefore);
    }
    return false;
}

bool Router::publish(const std::vector<StackChange> &changes, int branchBefore, bool shellBefore)
{
    // m_state is already final here, so a slot that reads the getters sees the finished result,
    // even during the first of several signals. The stack changes go out in the order they were
    // made, and pagesChanged() comes last.
    if (shellBefore != shellActive())
        emit shellActiveChanged();
    if (branchBefore != currentBranch())
        emit currentBranchChanged();
    for (const StackChange &change : changes)
        emit stackChanged(change.stack, static_cast<StackOperation>(change.operation), change.keep);
    // The list alone is not enough: moving from tab 0 to an untouched tab 2 gives no stack change
    // but still counts. Pushing the location already shown changes none of the three, so the
    // caller gets false.
    const bool changed = !changes.empty() || branchBefore != currentBranch() || shellBefore != shellActive();
    if (changed)
        emit pagesChanged();
    return changed;
}

} // namespace shop

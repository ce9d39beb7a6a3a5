/*
 * Keeps one stack of pages for each tab and a top-level stack that covers them, and moves between
 * pages by editing these. Each move returns the changes it made, in order; the number in a change
 * is how many pages at the bottom of that stack stayed untouched. While top-level pages are shown,
 * m_shellActive tells whether the tabs lie behind them. An empty list means no stack changed,
 * though the shown tab may have.
 */
#include "navigation_state.h"

namespace shop {

namespace {

int sizeOf(const std::vector<Page> &pages) { return static_cast<int>(pages.size()); }

} // namespace

NavigationState::NavigationState()
{
    // Every branch starts with one page and is never emptied later; the calls of front() and
    // back() on branches rely on this.
    for (int i = 0; i < kBranchCount; ++i)
        branch(i).push_back(makePage(matchLocation(branchPath(i))));
}

Page NavigationState::makePage(const RouteMatch &route)
{
    // A fresh key for each page tells apart two pages of the same location.
    return Page{m_nextKey++, route};
}

const Page &NavigationState::currentPage() const
{
    if (!m_top.empty())
        return m_top.back();
    return m_branches.at(static_cast<size_t>(m_current)).back();
}

bool NavigationState::isLonePage() const
{
    // The splash is only shown while the session loads; nothing lies behind it.
    return !m_shellActive && m_top.size() == 1 && m_top.front().route.name != QLatin1String("splash");
}

// Looks inside the shown stack only: for a single top-level page over the tabs it gives null, not
// the tab page behind it. The pointer holds until that stack is changed.
const Page *NavigationState::belowCurrent() const
{
    const std::vector<Page> &stack = m_top.empty() ? m_branches.at(static_cast<size_t>(m_current)) : m_top;
    return stack.size() > 1 ? &stack[stack.size() - 2] : nullptr;
}

bool NavigationState::canPop() const
{
    if (!m_top.empty())
        return m_top.size() > 1 || m_shellActive || isLonePage();
    return m_branches.at(static_cast<size_t>(m_current)).size() > 1;
}

std::vector<StackChange> NavigationState::showTab(const RouteMatch &route)
{
    std::vector<StackChange> changes;
    if (!m_top.empty()) {
        m_top.clear();
        changes.push_back({kTopLevelStack, StackOperation::Pop, 0});
    }
    m_shellActive = true;
    std::vector<Page> &stack = branch(route.branch);
    // Only the bottom page is compared. With A, B, C in the branch, a route to A keeps the old A
    // and reports a Pop to 1; another location replaces the whole stack.
    if (stack.front().route.location == route.location) {
        if (stack.size() > 1) {
            stack.resize(1);
            changes.push_back({route.branch, StackOperation::Pop, 1});
        }
    } else {
        stack = {makePage(route)};
        changes.push_back({route.branch, StackOperation::Replace, 0});
    }
    m_current = route.branch;
    return changes;
}

std::vector<StackChange> NavigationState::go(const RouteMatch &route)
{
    if (route.kind == RouteKind::Tab)
        return showTab(route);
    if (!m_shellActive && m_top.size() == 1 && m_top.front().route.location == route.location)
        return {};
    // The branches keep their pages out of sight, so a later showTab() or switchBranch() can bring
    // them back.
    m_top = {makePage(route)};
    m_shellActive = false;
    return {{kTopLevelStack, StackOperation::Replace, 0}};
}

std::vector<StackChange> NavigationState::push(const RouteMatch &route)
{
    if (currentPage().route.location == route.location)
        return {};
    if (route.kind == RouteKind::TopLevel) {
        const int keep = sizeOf(m_top);
        m_top.push_back(makePage(route));
        return {{kTopLevelStack, StackOperation::Push, keep}};
    }
    // A tab page cannot lie on top-level pages, so these are dropped and the route becomes the
    // bottom of its own branch.
    if (!m_top.empty())
        return showTab(route);
    std::vector<Page> &stack = branch(m_current);
    const int keep = sizeOf(stack);
    stack.push_back(makePage(route));
    return {{m_current, StackOperation::Push, keep}};
}

std::vector<StackChange> NavigationState::replace(const RouteMatch &route)
{
    // Swapping a page for the one right under it (a sign-in page leading
    // back to where it was opened from) returns to that page as it was.
    if (belowCurrent() && belowCurrent()->route.location == route.location)
        return pop();
    if (!m_top.empty()) {
        if (route.kind == RouteKind::Tab)
            return showTab(route);
        m_top.back() = makePage(route);
        return {{kTopLevelStack, StackOperation::Replace, sizeOf(m_top) - 1}};
    }
    std::vector<Page> &stack = branch(m_current);
    if (route.kind == RouteKind::Tab) {
        // The bottom page goes through showTab(), which also moves to the route's own branch; a
        // deeper page is swapped within the current one.
        if (stack.size() == 1)
            return showTab(route);
        stack.back() = makePage(route);
        return {{m_current, StackOperation::Replace, sizeOf(stack) - 1}};
    }
    std::vector<StackChange> changes;
    // The replaced page must not reappear on going back: with A, B in the branch, B is removed and
    // A lies under the new page. A lone bottom page stays, since a branch may not be empty.
    if (stack.size() > 1) {
        stack.pop_back();
        changes.push_back({m_current, StackOperation::Pop, sizeOf(stack)});
    }
    m_top = {makePage(route)};
    changes.push_back({kTopLevelStack, StackOperation::Replace, 0});
    return changes;
}

std::vector<StackChange> NavigationState::pop()
{
    if (!canPop())
        return {};
    // A page opened on its own (the start route, a page reached by go())
    // has nothing under it: back leads to the shell's home.
    if (isLonePage())
        return showTab(matchLocation(branchPath(0)));
    if (!m_top.empty()) {
        // This can empty the top-level stack only when the shell is active, as a lone page was
        // handled above, so the tabs are there to be uncovered.
        m_top.pop_back();
        return {{kTopLevelStack, StackOperation::Pop, sizeOf(m_top)}};
    }
    std::vector<Page> &stack = branch(m_current);
    stack.pop_back();
    return {{m_current, StackOperation::Pop, sizeOf(stack)}};
}

std::vector<StackChange> NavigationState::switchBranch(int index)
{
    if (index < 0 || index >= kBranchCount)
        return {};
    // Read before the lines below clear the top-level stack and set m_shellActive, which would
    // make it true in every case.
    const bool shellUncovered = m_top.empty() && m_shellActive;
    std::vector<StackChange> changes;
    if (!m_top.empty()) {
        m_top.clear();
        changes.push_back({kTopLevelStack, StackOperation::Pop, 0});
    }
    m_shellActive = true;
    // Coming from another tab or from a covering page only reveals the branch as it was left;
    // choosing the tab already in view goes on to reset it.
    if (index != m_current || !shellUncovered) {
        m_current = index;
        return changes;
    }
    // The tab already shown: back to its initial location.
    const QString initial = branchPath(index);
    std::vector<Page> &stack = branch(index);
    // The bottom page can differ from the tab's initial location, because showTab() may have put
    // another one there.
    if (stack.front().route.location == initial) {
        if (stack.size() > 1) {
            stack.resize(1);
            changes.push_back({index, StackOperation::Pop, 1});
        }
    } else {
        stack = {makePage(matchLocation(initial))};
        changes.push_back({index, StackOperation::Replace, 0});
    }
    return changes;
}

} // namespace shop

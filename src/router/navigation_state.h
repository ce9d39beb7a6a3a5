#pragma once
#include "route_table.h"

#include <array>
#include <vector>

namespace shop {

enum class StackOperation { Push, Pop, Replace };

// The stack a change applies to: the top-level stack or a tab index 0–4.
inline constexpr int kTopLevelStack = -1;

// One page instance. The key is unique for the life of the navigation state,
// so a view can tell a new page from one that stayed.
struct Page {
    int key = 0;
    RouteMatch route;
};

// What one operation did to one stack: `keep` pages at the bottom stayed as
// they were, everything above them is new (or gone).
struct StackChange {
    int stack;
    StackOperation operation;
    int keep;
    bool operator==(const StackChange &) const = default;
};

// The pages on screen: the top-level stack, and the shell with five tab stacks.
//
// The shell lies under the top-level stack when `shellActive()`; top-level
// pages pushed over it cover it whole, tab bar included. When the shell is not
// active (the splash, a page reached by go()), the top-level stack is all
// there is. Each tab's stack always holds at least its initial page and lives
// on, with its page keys, while other tabs or top-level pages are shown.
//
// Operations take locations that already passed the redirect:
//
// go(L)      replaces the location. A tab route closes every top-level page,
//            shows the shell on L's tab and leaves only L in that tab's stack;
//            a tab whose initial page already is L keeps that page (and its
//            state). Any other route becomes the only page, without the shell.
// push(L)    puts L on top of the current stack so that pop() returns. A
//            top-level route goes on the top-level stack (over the shell or
//            over other top-level pages). A tab route pushed while the shell
//            is uncovered goes on the current tab's stack. A tab route pushed
//            while a top-level page is shown lands on its own tab exactly as
//            go(L) would: the top-level pages close, the shell shows L's tab
//            reset to L. A tab page cannot sit above a page that covers the
//            shell, and reopening the closed pages on "back" would bring the
//            shopper back to where they chose to leave. Pushing the location
//            already shown does nothing (a double click opens one page).
// replace(L) swaps the current page for L. A top-level page is swapped in
//            place; a tab page that is not its tab's first is swapped in
//            place. When the page under the current one already is L, that
//            page comes back as it was left instead (pop): a sign-in page
//            leading back to the page it was opened from. Replacing the
//            first page of a tab with a tab route, or a top-level page with a
//            tab route, is go(L). Replacing a tab page with a top-level
//            route drops the tab page (unless it is the tab's first) and
//            shows L over the shell.
// pop()      removes the current page when there is one under it: a top-level
//            page over another one or over the shell, or a tab page over its
//            tab's first page. A lone top-level page without the shell (the
//            start route, a page reached by go()) gives way to the shell on
//            its home tab; the splash never pops.
// switchBranch(i) shows the shell on tab i, closing top-level pages; the tab
//            keeps its stack. Choosing the tab already shown (with nothing
//            over the shell) takes it back to its initial location.
class NavigationState {
public:
    NavigationState();

    std::vector<StackChange> go(const RouteMatch &route);
    std::vector<StackChange> push(const RouteMatch &route);
    std::vector<StackChange> replace(const RouteMatch &route);
    std::vector<StackChange> pop();
    std::vector<StackChange> switchBranch(int index);

    bool canPop() const;
    const Page &currentPage() const;
    const std::vector<Page> &topPages() const { return m_top; }
    const std::vector<Page> &branchPages(int index) const { return m_branches.at(static_cast<size_t>(index)); }
    int currentBranch() const { return m_current; }
    bool shellActive() const { return m_shellActive; }

private:
    Page makePage(const RouteMatch &route);
    // The only page shown, with no shell under it (the splash aside).
    bool isLonePage() const;
    // The page under the current one in its stack, if any.
    const Page *belowCurrent() const;
    std::vector<StackChange> showTab(const RouteMatch &route);
    std::vector<Page> &branch(int index) { return m_branches.at(static_cast<size_t>(index)); }

    std::vector<Page> m_top;
    std::array<std::vector<Page>, kBranchCount> m_branches;
    int m_current = 0;
    bool m_shellActive = true;
    int m_nextKey = 1;
};

} // namespace shop

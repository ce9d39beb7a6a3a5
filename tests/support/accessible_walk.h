#pragma once
// The window as a screen reader gets it: Qt's accessibility tree of a real
// window (the interfaces Qt hands the platform's bridge, AT-SPI on Linux),
// walked from the window down, and the faults a shopper without sight or
// without a mouse would meet in it. Every finding is one readable line, so
// that a test can print the lists it found.
#include <QAccessible>
#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRect>
#include <QString>
#include <QStringList>

namespace shop::test {

// One node of the tree that is shown (not marked invisible).
struct AccessibleNode {
    QPointer<QObject> object;
    QAccessible::Role role = QAccessible::NoRole;
    QAccessible::State state;
    QString name;
    QString description;
    QString value;
    QRect rect; // in the window's coordinates
    int depth = 0;
};

// The shown nodes of the window's tree, depth first. A node marked
// invisible is left out with everything under it.
QList<AccessibleNode> shownTree(QQuickWindow *window);

// The shown tree as indented lines: role, name, description.
QString dumpTree(QQuickWindow *window);

// What a walk of the tree found wrong.
struct TreeFindings {
    QStringList unnamed;         // a button, check box, link, tab… without a name
    QStringList unlabelledFields; // a text field without a name (its label; a password field's, its group's name)
    QStringList unreadTexts;     // a text on screen that no shown node reads
    QStringList coveredInTree;   // a node of what a page or a dialog covers
    bool empty() const
    {
        return unnamed.isEmpty() && unlabelledFields.isEmpty() && unreadTexts.isEmpty() && coveredInTree.isEmpty();
    }
    QString report() const;
};

// Walks the window's tree and compares it with what the window shows. A
// text is read when some shown node's name, description or value holds it;
// a text marked `Accessible.ignored` (itself or an item around it) is
// decoration. Covered: while a modal popup is open every shown node outside
// the popups, while a page is shown over the shell every shown node of the
// shell (`coveredRoot`, when given).
TreeFindings checkTree(QQuickWindow *window, QQuickItem *coveredRoot = nullptr);

// What a walk with Tab found wrong.
struct TabFindings {
    int presses = 0;
    int stops = 0;               // different items that took the focus
    QStringList outside;         // a focused item not (wholly) inside the window after it settled
    QStringList weakRing;        // a focus ring under 3:1 against its control or its ground
    QStringList noRing;          // a focused control that shows no focus ring
    QStringList path;            // every stop, in order
    bool empty() const { return outside.isEmpty() && weakRing.isEmpty() && noRing.isEmpty(); }
    QString report() const;
};

// Presses Tab (Shift+Tab with `backwards`) `presses` times; after each press
// waits for the window to settle (a scroll to the focused item) and looks at
// where the focus is and at its ring in a grab of the window.
TabFindings walkTabs(QQuickWindow *window, int presses, bool backwards = false);

// The focus ring's contrast, read from a grab of the window at the middle of
// its left edge: the ring's colours (its line and its halo) against the
// ground just outside it and against the control just inside it, the best
// colour for each side; the smaller of the two sides (0 when the ring is
// not in the picture).
double ringContrast(const QImage &frame, QQuickItem *ring, qreal devicePixelRatio);

// One readable line for an item: its type, object name, text and place.
QString describeItem(QQuickItem *item);

} // namespace shop::test

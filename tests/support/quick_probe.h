#pragma once
// Looking into a real Qt Quick window from a C++ test: find visible items by
// their text or object name, click them as a user would, and save screenshots
// into the build tree for a reviewer.
#include <QList>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <functional>

namespace shop::test {

// Visible items under `root` (depth first) for which `match` holds.
QList<QQuickItem *> findItems(QQuickItem *root, const std::function<bool(QQuickItem *)> &match);
// The first visible item whose "text" property equals `text`, or null.
QQuickItem *findText(QQuickWindow *window, const QString &text);
// The first visible item with that object name, or null.
QQuickItem *findNamed(QQuickWindow *window, const QString &objectName);
// Whether an item and all its ancestors are visible with some opacity and on screen.
bool isShown(QQuickItem *item);
// The first item under `root` that is shown (isShown) with that object name,
// or that "text"; null when there is none or no root.
QQuickItem *shownNamed(QQuickItem *root, const QString &objectName);
QQuickItem *shownText(QQuickItem *root, const QString &text);
// Scrolls the Flickable `page` so that `item` in it sits in the middle of
// the view, as far as the content allows; returns the new contentY.
double scrollToMiddle(QQuickItem *page, QQuickItem *item);
// Types `text` into the item with the keyboard focus, as an input method
// commits it (key events cannot carry Cyrillic letters here).
void commitText(QQuickWindow *window, const QString &text);
// Waits, for at most `looks` looks `intervalMs` apart, until `item` is
// laid out (no polish pending) and in the same place on two looks in a row:
// a page sliding in, a list scrolling it into view.
void waitUntilStill(QQuickWindow *window, QQuickItem *item, int looks, int intervalMs);
// A left click at the item's centre, once the item has stopped moving.
void click(QQuickWindow *window, QQuickItem *item);
// Saves the window's current frame as <build>/screenshots/<name>.png and
// returns the path (empty when the grab failed).
QString saveScreenshot(QQuickWindow *window, const QString &name);

} // namespace shop::test

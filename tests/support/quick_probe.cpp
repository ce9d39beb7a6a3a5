/*
 * Finds, scrolls to, clicks and types into items of a live Qt Quick window. The lookups all walk
 * the item tree through findItems and differ in their match and in whether they also ask isShown.
 * click relies on waitUntilStill, so that the position it computes still holds when the mouse
 * event is sent.
 */
#include "quick_probe.h"

#include <QDir>
#include <QImage>
#include <QInputMethodEvent>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <algorithm>

namespace shop::test {

QList<QQuickItem *> findItems(QQuickItem *root, const std::function<bool(QQuickItem *)> &match)
{
    QList<QQuickItem *> found;
    // An invisible item ends the walk for its whole subtree, so match is not called on anything
    // below it.
    if (!root || !root->isVisible())
        return found;
    if (match(root))
        found << root;
    for (QQuickItem *child : root->childItems())
        found += findItems(child, match);
    return found;
}

bool isShown(QQuickItem *item)
{
    // Opacity is not inherited as a property value, so each ancestor is asked in turn. A null item
    // skips the loop and is turned down by the next check.
    for (QQuickItem *i = item; i; i = i->parentItem()) {
        if (!i->isVisible() || i->opacity() <= 0.01)
            return false;
    }
    if (!item || !item->window())
        return false;
    const QRectF scene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QRectF windowRect(0, 0, item->window()->width(), item->window()->height());
    return scene.intersects(windowRect);
}

QQuickItem *findText(QQuickWindow *window, const QString &text)
{
    const auto items = findItems(window->contentItem(), [&](QQuickItem *i) {
        // An item without a "text" property gives an invalid variant, which would otherwise equal
        // an empty `text`.
        const QVariant t = i->property("text");
        return t.isValid() && t.toString() == text && isShown(i);
    });
    return items.value(0);
}

QQuickItem *findNamed(QQuickWindow *window, const QString &objectName)
{
    // Unlike shownNamed this does not ask isShown, so it can return an item outside the window,
    // such as one still to be scrolled to.
    const auto items = findItems(window->contentItem(), [&](QQuickItem *i) { return i->objectName() == objectName; });
    return items.value(0);
}

void waitUntilStill(QQuickWindow *window, QQuickItem *item, int looks, int intervalMs)
{
    QPointF seen = item->mapToScene(QPointF(0, 0));
    // Any movement sets the count back to 0. Positions 10, 4, 0, 0, 0 end the wait at the last
    // one; if the looks run out first, the function returns all the same.
    for (int look = 0, still = 0; look < looks && still < 2; ++look) {
        QQuickTest::qWaitForPolish(window, 500);
        QTest::qWait(intervalMs);
        const QPointF now = item->mapToScene(QPointF(0, 0));
        still = now == seen ? still + 1 : 0;
        seen = now;
    }
}

void click(QQuickWindow *window, QQuickItem *item)
{
    // Aimed as a person would: at the item once it stops moving (a page
    // sliding in, a list putting its head in place), for at most two seconds.
    // Still means laid out (no polish pending) and in the same place on two
    // looks 50 ms apart: on a busy machine one frame can take longer than a
    // look, so a single unchanged look may only mean the frame is late.
    waitUntilStill(window, item, 40, 50);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

QQuickItem *shownNamed(QQuickItem *root, const QString &objectName)
{
    return findItems(root, [&](QQuickItem *i) { return i->objectName() == objectName && isShown(i); }).value(0);
}

QQuickItem *shownText(QQuickItem *root, const QString &text)
{
    return findItems(root, [&](QQuickItem *i) { return i->property("text").toString() == text && isShown(i); })
        .value(0);
}

double scrollToMiddle(QQuickItem *page, QQuickItem *item)
{
    auto *content = page->property("contentItem").value<QQuickItem *>();
    const double y = item->mapToItem(content, QPointF(0, 0)).y();
    const double most = std::max(0.0, page->property("contentHeight").toDouble() - page->height());
    // With a view 600 high and content 2000 high, `most` is 1400. An item 100 high at y 900 gives
    // 900 + 50 - 300 = 650; one at y 100 gives -150, held at 0.
    const double target = std::clamp(y + item->height() / 2 - page->height() / 2, 0.0, most);
    page->setProperty("contentY", target);
    return target;
}

void commitText(QQuickWindow *window, const QString &text)
{
    QInputMethodEvent typed;
    typed.setCommitString(text);
    // sendEvent delivers at once, so the item has handled the text on return; without a focused
    // item nothing is typed.
    if (QQuickItem *focused = window->activeFocusItem())
        QCoreApplication::sendEvent(focused, &typed);
}

QString saveScreenshot(QQuickWindow *window, const QString &name)
{
    const QImage image = window->grabWindow();
    if (image.isNull())
        return {};
    QDir dir(QStringLiteral(SHOP_SCREENSHOT_DIR));
    dir.mkpath(QStringLiteral("."));
    const QString path = dir.filePath(name + QStringLiteral(".png"));
    return image.save(path) ? path : QString();
}

} // namespace shop::test

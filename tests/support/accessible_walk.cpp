/*
 * Two walks over a real window. checkTree flattens Qt's accessibility tree with collect into a
 * depth-first list, judges the nodes on it, then goes through the Text items under the content
 * item and looks for those that no node reads. walkTabs sends Tab presses instead, and after a
 * press looks at the focused item's place and measures its ring in a grab. Both turn what they
 * find into lines made by describeNode or describeItem, which the report methods print. No
 * findings are kept between calls, so the window must already be in the state to be judged when a
 * walk starts.
 */
#include "accessible_walk.h"

#include "core/palette.h"
#include "quick_probe.h"

#include <QAccessibleInterface>
#include <QSet>
#include <QTest>

namespace shop::test {

namespace {

// Accessible rectangles are in screen coordinates, so the window's own origin is taken off: with
// the window at 100,50 a rectangle at 120,80 comes out at 20,30.
QRect inWindow(QQuickWindow *window, const QRect &global)
{
    return global.translated(-window->mapToGlobal(QPoint(0, 0)));
}

// Appends a node before its children; checkTree relies on that order to rebuild the ancestors from
// `depth`. The interface passed in is not added itself, so the window's direct children have depth
// 0.
void collect(QQuickWindow *window, QAccessibleInterface *iface, int depth, QList<AccessibleNode> &out)
{
    for (int i = 0, n = iface->childCount(); i < n; ++i) {
        QAccessibleInterface *child = iface->child(i);
        if (!child || !child->isValid())
            continue;
        const QAccessible::State state = child->state();
        if (state.invisible)
            continue;
        // Filled by position, so the order here must follow the fields of AccessibleNode.
        out << AccessibleNode{child->object(),
                              child->role(),
                              state,
                              child->text(QAccessible::Name),
                              child->text(QAccessible::Description),
                              child->text(QAccessible::Value),
                              inWindow(window, child->rect()),
                              depth};
        collect(window, child, depth + 1, out);
    }
}

QString roleName(QAccessible::Role role)
{
    static const QMetaEnum roles = QMetaEnum::fromType<QAccessible::Role>();
    const char *key = roles.valueToKey(role);
    // valueToKey gives null for a value outside the enum; the number then stands in for the name.
    return key ? QString::fromLatin1(key) : QString::number(role);
}

QString describeNode(const AccessibleNode &node)
{
    QString out = roleName(node.role);
    if (!node.name.isEmpty())
        out += QStringLiteral(" \"%1\"").arg(node.name);
    // The object may be gone by now, or be no item: the cast then gives null and the place is left
    // out.
    if (auto *item = qobject_cast<QQuickItem *>(node.object.data()))
        out += QStringLiteral(" (%1)").arg(describeItem(item));
    return out;
}

bool isInteractive(const AccessibleNode &node)
{
    switch (node.role) {
    case QAccessible::ScrollBar:
        return false; // read by its position, as every scroll bar
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::Link:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
        return true;
    default:
        // EditableText is kept out because checkTree judges fields by their label: a password
        // field labelled by its group has an empty name and would otherwise land in `unnamed`.
        return node.state.focusable && node.role != QAccessible::EditableText;
    }
}

// The item's `Accessible` attached object, if the item has one: Qt parents
// attached objects to the item they are attached to.
QObject *accessibleAttached(QQuickItem *item)
{
    for (QObject *child : item->children()) {
        if (child->inherits("QQuickAccessibleAttached"))
            return child;
    }
    return nullptr;
}

bool markedDecorative(QQuickItem *item)
{
    for (QQuickItem *i = item; i; i = i->parentItem()) {
        QObject *attached = accessibleAttached(i);
        if (attached && attached->property("ignored").toBool())
            return true;
    }
    return false;
}

bool drawnInWindow(QQuickItem *item)
{
    for (QQuickItem *i = item; i; i = i->parentItem()) {
        // A parent's opacity does not show in the child's own `opacity`, so the whole chain is
        // checked, with the limit applied to one item at a time and not to the product.
        if (!i->isVisible() || i->opacity() <= 0.01)
            return false;
    }
    return isShown(item);
}

// An accessible object need not be an item, so QObject parents are followed up to the first item,
// and from there the visual parents. `outer` counts as within itself; a null object is within
// nothing.
bool within(QQuickItem *outer, QObject *object)
{
    for (QObject *o = object; o; o = o->parent()) {
        if (o == outer)
            return true;
        if (auto *item = qobject_cast<QQuickItem *>(o)) {
            for (QQuickItem *i = item; i; i = i->parentItem()) {
                if (i == outer)
                    return true;
            }
            return false;
        }
    }
    return false;
}

// The window's overlay (the popups' layer) when a modal popup is open there:
// a modal popup puts its dimmer, an item that is no popup, into the overlay.
QQuickItem *modalOverlay(QQuickWindow *window)
{
    for (QQuickItem *child : window->contentItem()->childItems()) {
        if (!child->inherits("QQuickOverlay"))
            continue;
        for (QQuickItem *layer : child->childItems()) {
            // A popup without a dimmer adds no such layer, so the result is null and checkTree
            // treats nothing as covered by a dialog.
            if (layer->isVisible() && !layer->inherits("QQuickPopupItem"))
                return child;
        }
    }
    return nullptr;
}

// At most 60 characters come out: a text of 61 keeps its first 57 and gets three dots.
QString clip(const QString &text) { return text.size() > 60 ? text.left(57) + QStringLiteral("...") : text; }

} // namespace

QString describeItem(QQuickItem *item)
{
    if (!item)
        return QStringLiteral("nothing");
    QString out = QString::fromLatin1(item->metaObject()->className());
    // A type written in QML has a class name such as Card_QMLTYPE_12; the part before the marker
    // is the readable one, and a name without the marker stays whole.
    out = out.section(QStringLiteral("_QML"), 0, 0);
    if (!item->objectName().isEmpty())
        out += QLatin1Char(' ') + item->objectName();
    const QString text = item->property("text").toString();
    if (!text.isEmpty())
        out += QStringLiteral(" \"%1\"").arg(clip(text));
    const QRectF scene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    // Formatted apart from `out`, so that a "%1" inside an item's own text is not taken for a
    // placeholder.
    out += QStringLiteral(" at %1,%2 %3x%4").arg(qRound(scene.x())).arg(qRound(scene.y())).arg(qRound(scene.width())).arg(qRound(scene.height()));
    return out;
}

QList<AccessibleNode> shownTree(QQuickWindow *window)
{
    QList<AccessibleNode> nodes;
    // Without an interface for the window the list stays empty, and checkTree then has no node
    // that could read a text.
    if (QAccessibleInterface *root = QAccessible::queryAccessibleInterface(window))
        collect(window, root, 0, nodes);
    return nodes;
}

QString dumpTree(QQuickWindow *window)
{
    QString out;
    for (const AccessibleNode &node : shownTree(window)) {
        out += QString(node.depth * 2, QLatin1Char(' ')) + describeNode(node);
        if (!node.description.isEmpty())
            out += QStringLiteral(" [%1]").arg(node.description);
        out += QLatin1Char('\n');
    }
    return out;
}

QString TreeFindings::report() const
{
    QString out;
    const auto list = [&](const char *title, const QStringList &lines) {
        out += QStringLiteral("  %1: %2\n").arg(QLatin1String(title)).arg(lines.size());
        for (const QString &line : lines)
            out += QStringLiteral("    - ") + line + QLatin1Char('\n');
    };
    list("interactive without a name", unnamed);
    list("fields without a label", unlabelledFields);
    list("shown texts the tree does not read", unreadTexts);
    list("covered items still in the tree", coveredInTree);
    return out;
}

TreeFindings checkTree(QQuickWindow *window, QQuickItem *coveredRoot)
{
    TreeFindings findings;
    const QList<AccessibleNode> nodes = shownTree(window);
    QQuickItem *overlay = modalOverlay(window);

    // Everything the nodes say, one string per line. Both sides of the later search are
    // simplified, so line breaks and runs of spaces do not matter, and the newline keeps a text
    // from matching across two strings.
    QString read;
    QSet<QObject *> namedObjects;
    QList<AccessibleNode> ancestors; // the nodes around the current one, outermost first
    for (const AccessibleNode &node : nodes) {
        for (const QString &text : {node.name, node.description, node.value})
            read += text.simplified() + QLatin1Char('\n');
        // A text whose own node has a name counts as read, even when that name differs from the
        // text drawn.
        if (!node.name.trimmed().isEmpty())
            namedObjects.insert(node.object.data());
        // Qt gives a field that hides its text (a password) no name: its
        // label is the name of the group it is in, which a screen reader
        // says as the focus enters it.
        ancestors.resize(node.depth);
        // After the cut to `depth` entries the last one is the parent: following depths 0, 1, 2, a
        // node at depth 1 keeps just the first. The pointer is into the list, so it must not be
        // used after the append below.
        const AccessibleNode *holder = ancestors.isEmpty() ? nullptr : &ancestors.last();
        const QString label = node.state.passwordEdit && holder && holder->role == QAccessible::Grouping ? holder->name
                                                                                                      : node.name;
        ancestors << node;
        if (node.role == QAccessible::EditableText && label.trimmed().isEmpty())
            findings.unlabelledFields << describeNode(node);
        else if (isInteractive(node) && node.name.trimmed().isEmpty())
            findings.unnamed << describeNode(node);
        // A modal popup covers whatever is outside the overlay, `coveredRoot` what is inside it; a
        // node that is both gives one finding.
        const bool coveredByPopup = overlay && !within(overlay, node.object);
        const bool coveredByPage = coveredRoot && within(coveredRoot, node.object);
        if (coveredByPopup || coveredByPage)
            findings.coveredInTree << describeNode(node);
    }

    const QList<QQuickItem *> texts = findItems(window->contentItem(), [](QQuickItem *i) { return i->inherits("QQuickText"); });
    for (QQuickItem *text : texts) {
        const QString shown = text->property("text").toString().simplified();
        if (shown.isEmpty() || !drawnInWindow(text) || markedDecorative(text))
            continue;
        if (overlay && !within(overlay, text))
            continue; // under a dialog: not the shopper's to read now
        if (coveredRoot && within(coveredRoot, text))
            continue;
        // Part of a longer string is enough: "Milk" is read by a node named "Milk, 2 pieces".
        if (namedObjects.contains(text) || read.contains(shown))
            continue;
        findings.unreadTexts << describeItem(text);
    }
    // A covered screen is one finding per screen, not one per item.
    if (findings.coveredInTree.size() > 5) {
        // Twelve covered nodes become five lines and "… and 7 more", so report() then counts six.
        const qsizetype more = findings.coveredInTree.size() - 5;
        findings.coveredInTree = findings.coveredInTree.mid(0, 5);
        findings.coveredInTree << QStringLiteral("… and %1 more").arg(more);
    }
    return findings;
}

QString TabFindings::report() const
{
    QString out = QStringLiteral("  Tab: %1 presses, %2 different stops\n").arg(presses).arg(stops);
    const auto list = [&](const char *title, const QStringList &lines) {
        out += QStringLiteral("  %1: %2\n").arg(QLatin1String(title)).arg(lines.size());
        for (const QString &line : lines)
            out += QStringLiteral("    - ") + line + QLatin1Char('\n');
    };
    list("stops outside the window after scrolling", outside);
    list("focus rings under 3:1", weakRing);
    list("focused controls without a ring", noRing);
    return out;
}

double ringContrast(const QImage &frame, QQuickItem *ring, qreal devicePixelRatio)
{
    const QRectF scene = ring->mapRectToScene(QRectF(0, 0, ring->width(), ring->height()));
    const int y = qRound(scene.center().y() * devicePixelRatio);
    // The left edge, or the right one for a ring at the window's left edge;
    // `inward` steps from the ring towards the control.
    const bool fromLeft = scene.left() * devicePixelRatio >= 2;
    // QRectF's right edge lies one past the last column, hence the -1. At ratio 1 a ring starting
    // at 10 gives ground 8, ring 10 to 12 and face 15; one spanning 0 to 100 gives ground 101,
    // ring 99 to 97 and face 94.
    const int left = fromLeft ? qRound(scene.left() * devicePixelRatio) : qRound(scene.right() * devicePixelRatio) - 1;
    const int inward = fromLeft ? 1 : -1;
    const auto pixel = [&](int x) -> std::optional<QColor> {
        if (x < 0 || y < 0 || x >= frame.width() || y >= frame.height())
            return std::nullopt;
        return QColor(frame.pixel(x, y));
    };
    const auto ground = pixel(left - 2 * inward);
    const auto face = pixel(left + inward * qRound(5 * devicePixelRatio));
    // A sample outside the grab makes the result 0, which walkTabs lists as a weak ring.
    if (!ground || !face)
        return 0;
    // The ring's pixels across its width: its 2 px line and the 1 px halo
    // in the gap before the control. Each side needs one colour of the
    // ring that stands out from it.
    double fromGround = 0;
    double fromFace = 0;
    for (int dx = 0; dx < 3; ++dx) {
        const auto edge = pixel(left + inward * dx);
        if (!edge)
            return 0;
        fromGround = std::max(fromGround, contrastRatio(*edge, *ground));
        fromFace = std::max(fromFace, contrastRatio(*edge, *face));
    }
    // Both sides have to pass: 4.5 against the ground and 2.1 against the control give 2.1, under
    // the limit of 3.
    return std::min(fromGround, fromFace);
}

TabFindings walkTabs(QQuickWindow *window, int presses, bool backwards)
{
    TabFindings findings;
    findings.presses = presses;
    QSet<QQuickItem *> seen;
    const QRect windowRect(0, 0, window->width(), window->height());
    for (int press = 0; press < presses; ++press) {
        QTest::keyClick(window, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QQuickItem *focused = window->activeFocusItem();
        // Such a press still counts in `presses`, but adds no stop and no path line.
        if (!focused)
            continue;
        // Settled: a list or a page scrolling the item into view.
        waitUntilStill(window, focused, 20, 60);
        // A set, so an item reached twice is one stop while `path` lists both visits. The place is
        // read after the wait, when scrolling has moved the item.
        seen.insert(focused);
        const QString where = QStringLiteral("press %1: %2").arg(press + 1).arg(describeItem(focused));
        findings.path << where;
        const QRect rect = focused->mapRectToScene(QRectF(0, 0, focused->width(), focused->height())).toAlignedRect();
        // An item larger than the window can't lie inside it, so an overlap is enough there.
        // Others get 2 px of tolerance, because toAlignedRect rounds outwards: in a 400 px wide
        // window, -2 to 402 still passes.
        const bool fits = rect.width() <= windowRect.width() && rect.height() <= windowRect.height();
        const bool inside = fits ? windowRect.adjusted(-2, -2, 2, 2).contains(rect) : windowRect.intersects(rect);
        if (!inside) {
            findings.outside << where;
            // The ring is not judged here, since its pixels may be missing from the grab.
            continue;
        }
        if (focused->inherits("QQuickTextInput") || focused->inherits("QQuickTextEdit"))
            continue; // a field shows its focus by its own frame and caret
        const QList<QQuickItem *> rings = findItems(focused, [](QQuickItem *i) {
            return i->objectName() == QLatin1String("focusRing") && drawnInWindow(i);
        });
        if (rings.isEmpty()) {
            findings.noRing << where;
            continue;
        }
        // The grab is in device pixels while items are in logical ones, so the ratio goes along to
        // ringContrast.
        const QImage frame = window->grabWindow();
        const double contrast = ringContrast(frame, rings.first(), window->devicePixelRatio());
        if (contrast < 3.0)
            findings.weakRing << where + QStringLiteral(": %1:1").arg(contrast, 0, 'f', 2);
    }
    findings.stops = int(seen.size());
    return findings;
}

} // namespace shop::test

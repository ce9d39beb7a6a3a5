/*
 * Two free functions hold the arithmetic, and the class feeds them from a live view. The event
 * filter turns a wheel event into a step and writes the new contentX itself, while pageTarget only
 * computes a position and leaves the move to its caller. The view's geometry is read by property
 * name on each call, so nothing has to be kept in step when the rail's content or size changes.
 */
#include "rail_scroll.h"

#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace shop {

namespace {

// A wheel's notch, in the units of QWheelEvent::angleDelta.
constexpr double kNotch = 120;

// A null item, or one without the named property, reads as 0 instead of failing.
double number(const QQuickItem *item, const char *name)
{
    return item ? item->property(name).toDouble() : 0;
}

} // namespace

RailWheelStep railWheelStep(QPoint angleDelta, QPoint pixelDelta, Qt::KeyboardModifiers modifiers,
                            double notchPixels)
{
    Qt::KeyboardModifiers held = modifiers;
    // The keypad flag tells where a key sits and is no modifier held on purpose, so it must not
    // send the wheel to the page.
    held.setFlag(Qt::KeypadModifier, false);
    if (held != Qt::NoModifier && held != Qt::ShiftModifier)
        return {};
    // Content moves against the wheel: a wheel turned towards the user
    // (negative delta) moves the content on.
    const bool pixels = !pixelDelta.isNull();
    // With 96 pixels a notch the scale is 0.8: a full notch of 120 gives 96 pixels, a fine wheel's
    // delta of 30 gives 24.
    const double scale = pixels ? 1.0 : notchPixels / kNotch;
    const double dx = (pixels ? pixelDelta.x() : angleDelta.x()) * scale;
    const double dy = (pixels ? pixelDelta.y() : angleDelta.y()) * scale;
    if (held == Qt::ShiftModifier) {
        // Shift turns the wheel sideways; some systems have already turned
        // its delta into a horizontal one.
        const double delta = dy != 0 ? dy : dx;
        if (delta == 0)
            return {};
        return {true, -delta};
    }
    // A tie, such as an exact diagonal or two zero deltas, goes to the page.
    if (std::abs(dx) > std::abs(dy))
        return {true, -dx};
    return {};
}

double railPageTarget(double contentX, int direction, double viewWidth, double stride, double minX, double maxX)
{
    // A view 1000 wide with a stride of 200 steps by 800; a view 300 wide would step by only 100,
    // so the stride of 200 is taken.
    const double step = std::max(stride, viewWidth - stride);
    const double target = contentX + (direction < 0 ? -step : direction > 0 ? step : 0);
    // std::clamp needs a lower bound no greater than the upper one, hence the inner max.
    return std::clamp(target, minX, std::max(minX, maxX));
}

RailScroll::~RailScroll()
{
    if (m_target)
        m_target->removeEventFilter(this);
}

void RailScroll::setTarget(QQuickItem *target)
{
    if (target == m_target)
        return;
    if (m_target)
        m_target->removeEventFilter(this);
    m_target = target;
    if (m_target)
        m_target->installEventFilter(this);
    emit targetChanged();
}

void RailScroll::setStride(double stride)
{
    if (stride == m_stride)
        return;
    m_stride = stride;
    emit strideChanged();
}

double RailScroll::contentX() const { return number(m_target, "contentX"); }

double RailScroll::minX() const
{
    // The left margin lies before the origin: an origin of 0 and a margin of 16 put the start at
    // -16.
    return number(m_target, "originX") - number(m_target, "leftMargin");
}

double RailScroll::maxX() const
{
    const double end = number(m_target, "originX") + number(m_target, "contentWidth")
                       + number(m_target, "rightMargin") - (m_target ? m_target->width() : 0);
    // Content narrower than the view would end before it starts; both bounds then become minX and
    // the rail stays put.
    return std::max(minX(), end);
}

double RailScroll::pageTarget(int direction) const
{
    const double width = m_target ? m_target->width() : 0;
    return railPageTarget(contentX(), direction, width, m_stride, minX(), maxX());
}

bool RailScroll::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_target || event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);
    auto *wheel = static_cast<QWheelEvent *>(event);
    const RailWheelStep step = railWheelStep(wheel->angleDelta(), wheel->pixelDelta(), wheel->modifiers(), notchPixels);
    if (!step.rail) {
        // Not the rail's: ignored here, the event goes on to the items under
        // the rail, the page among them.
        wheel->ignore();
        return true;
    }
    const double from = contentX();
    const double to = std::clamp(from + step.pixels, minX(), maxX());
    if (to != from)
        m_target->setProperty("contentX", to);
    // Accepted even when the rail is already at its end, so that a sideways swipe there does not
    // spill over to the page.
    wheel->accept();
    emit wheelScrolled();
    return true;
}

} // namespace shop

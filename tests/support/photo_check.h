#pragma once
// Whether the product photos a window shows are really drawn: each studio
// frame with a photo address whose middle lies in view is compared, pixel by
// pixel, with the picture the shop serves at that address, scaled as the
// frame fits it. An empty stage, a loading shimmer, the emoji or another
// product's photo all differ from it by far more than scaling does.
#include <QQuickWindow>
#include <QRectF>
#include <QStringList>

namespace shop::test {

struct PhotoCheck {
    // Frames whose photo was compared with the shop's picture.
    int compared = 0;
    // The frames (their photo address and what was seen) that did not show
    // their photo in time.
    QStringList missing;
};

// The middle of a picture where no badge lies (the heart, the rating and the
// discount sit in its corners): the middle 40 % of each side.
QRectF photoMiddle(const QRectF &frame);

// How far `shown` is from `expected` on average, in 0-255 steps per colour
// channel; both the same size.
double meanDifference(const QImage &shown, const QImage &expected);

// Waits up to `timeoutMs` until every photo frame in view within `view` (a
// scene rectangle; empty: the whole window) shows its photo, fetching each
// address from the shop once per test process. Frames whose address the shop
// does not have must show their failure (the emoji) instead and are not
// compared.
PhotoCheck checkPhotosShown(QQuickWindow *window, int timeoutMs = 10000, const QRectF &view = {});

// The same as one verdict: empty when at least `atLeast` frames were
// compared and each showed its photo, else what went wrong.
QString photosNotShown(QQuickWindow *window, int atLeast, const QRectF &view = {});

} // namespace shop::test

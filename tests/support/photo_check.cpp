#include "photo_check.h"

#include "quick_probe.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHash>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQuickItem>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdlib>

namespace shop::test {

namespace {

// QtQuick's Image.Status values the frames report.
constexpr int imageReady = 1;
constexpr int imageError = 3;

// Scaling the shop's picture here and in the window (at a smaller decode
// size, with the scene graph's filtering) leaves a few steps of difference;
// a shimmer or an empty studio over the same place is tens of steps away.
constexpr double sameWithinSteps = 12;

// The picture the shop serves at `url`, fetched once per test process; null
// when the shop has none there.
QImage shopPicture(const QString &url)
{
    static QHash<QString, QImage> fetched;
    if (auto it = fetched.constFind(url); it != fetched.constEnd())
        return *it;
    QNetworkAccessManager manager;
    // Marked, so that a relay counting the client's photo requests can tell
    // the test's own apart (the shop ignores the query).
    QUrl reference(url);
    reference.setQuery(QStringLiteral("reference"));
    QNetworkRequest request{reference};
    QNetworkReply *reply = manager.get(request);
    QEventLoop loop;
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    QImage image;
    if (reply->isFinished() && reply->error() == QNetworkReply::NoError)
        image.loadFromData(reply->readAll());
    reply->abort();
    delete reply;
    fetched.insert(url, image);
    return image;
}

// Where `item` can be seen: the window, narrowed by every clipping ancestor.
QRectF visibleArea(QQuickItem *item, const QRectF &view)
{
    QQuickWindow *window = item->window();
    QRectF area(0, 0, window->width(), window->height());
    if (!view.isEmpty())
        area &= view;
    for (QQuickItem *i = item->parentItem(); i; i = i->parentItem()) {
        if (i->clip())
            area &= i->mapRectToScene(QRectF(0, 0, i->width(), i->height()));
    }
    return area;
}

QList<QQuickItem *> photoFrames(QQuickWindow *window, const QRectF &view)
{
    return findItems(window->contentItem(), [&view](QQuickItem *i) {
        if (!QString::fromLatin1(i->metaObject()->className()).startsWith(QLatin1String("StudioFrame")))
            return false;
        if (!i->property("hasPhoto").toBool() || !isShown(i))
            return false;
        const QRectF frame = i->mapRectToScene(QRectF(0, 0, i->width(), i->height()));
        return visibleArea(i, view).contains(photoMiddle(frame));
    });
}

// Where a picture of `picture` pixels lies when fitted inside `frame`.
QRectF fitted(const QSizeF &picture, const QRectF &frame)
{
    const double scale = std::min(frame.width() / picture.width(), frame.height() / picture.height());
    const QSizeF size = picture * scale;
    return QRectF(frame.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

// How far the middle of `frame` in the window's picture `shown` is from the
// shop's picture fitted there; a negative figure when nothing can be compared.
double differenceFromPhoto(const QImage &shown, QQuickItem *frame, const QImage &photo)
{
    const qreal dpr = shown.devicePixelRatio();
    const QRectF scene = frame->mapRectToScene(QRectF(0, 0, frame->width(), frame->height()));
    const QRectF where = fitted(photo.size(), QRectF(scene.topLeft() * dpr, scene.size() * dpr));
    const QRect middle = (photoMiddle(QRectF(scene.topLeft() * dpr, scene.size() * dpr)) & where).toAlignedRect()
                             .intersected(QRect(QPoint(0, 0), shown.size()));
    if (middle.width() < 4 || middle.height() < 4)
        return -1;
    const QImage scaled = photo.scaled(where.size().toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGB32);
    const QRect inScaled = middle.translated(-where.topLeft().toPoint()).intersected(scaled.rect());
    if (inScaled.size() != middle.size())
        return -1;
    return meanDifference(shown.copy(middle).convertToFormat(QImage::Format_RGB32), scaled.copy(inScaled));
}

} // namespace

QRectF photoMiddle(const QRectF &frame)
{
    return frame.adjusted(frame.width() * 0.3, frame.height() * 0.3, -frame.width() * 0.3, -frame.height() * 0.3);
}

double meanDifference(const QImage &shown, const QImage &expected)
{
    if (shown.size() != expected.size() || shown.isNull())
        return 255;
    const QImage a = shown.convertToFormat(QImage::Format_RGB32);
    const QImage b = expected.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *pa = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *pb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            sum += std::abs(qRed(pa[x]) - qRed(pb[x])) + std::abs(qGreen(pa[x]) - qGreen(pb[x]))
                + std::abs(qBlue(pa[x]) - qBlue(pb[x]));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

PhotoCheck checkPhotosShown(QQuickWindow *window, int timeoutMs, const QRectF &view)
{
    PhotoCheck check;
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        check = PhotoCheck();
        const QImage shown = window->grabWindow();
        for (QQuickItem *frame : photoFrames(window, view)) {
            const QString url = frame->property("url").toString();
            const int status = frame->property("photoStatus").toInt();
            const QImage photo = shopPicture(url);
            if (photo.isNull()) {
                if (status != imageError)
                    check.missing << QStringLiteral("%1: the shop has no such picture, yet the frame's status is %2").arg(url).arg(status);
                continue;
            }
            const double difference = differenceFromPhoto(shown, frame, photo);
            if (difference < 0)
                continue;
            ++check.compared;
            if (status != imageReady || difference > sameWithinSteps)
                check.missing << QStringLiteral("%1: status %2, %3 steps from the photo").arg(url).arg(status).arg(difference, 0, 'f', 1);
        }
        if (check.missing.isEmpty() || deadline.hasExpired())
            return check;
        QTest::qWait(100);
    }
}

QString photosNotShown(QQuickWindow *window, int atLeast, const QRectF &view)
{
    const PhotoCheck check = checkPhotosShown(window, 10000, view);
    if (!check.missing.isEmpty())
        return QStringLiteral("photos not shown:\n") + check.missing.join(QLatin1Char('\n'));
    if (check.compared < atLeast)
        return QStringLiteral("%1 photos in view, expected at least %2").arg(check.compared).arg(atLeast);
    return {};
}

} // namespace shop::test

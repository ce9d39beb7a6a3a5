/*
 * Draws product photos as JPEGs whose content is computed from the product id and photo number, so
 * no image files are stored. photoCount, photoPath and mediaResponse must agree: the first decides
 * which numbers exist, the second writes them into a path, and the third takes such a path apart
 * and refuses numbers beyond the count. drawPhoto runs when a requested path is not in the cache
 * that drawn() holds for the whole process. seedPhotos stores paths without the site address,
 * which mediaUrl adds when a card is built.
 */
#include "photos.h"

#include "shop.h"

#include <QBuffer>
#include <QCache>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QLinearGradient>
#include <cmath>

namespace demo {

namespace {

// The product whose card names a picture the shop does not have.
constexpr qint64 brokenPhotoProduct = 5;

// Gives the side of the square picture in pixels, or 0 for an unknown size name, which
// mediaResponse turns into a 404.
int edgeOf(const QString &size)
{
    if (size == QLatin1String("thumb"))
        return 160;
    if (size == QLatin1String("medium"))
        return 600;
    if (size == QLatin1String("large"))
        return 1200;
    return 0;
}

// A small fixed hash, so that every picture's look follows from its numbers.
quint32 mix(quint32 a, quint32 b)
{
    // The multiplication binds before the xor, and unsigned overflow simply wraps. Changing any
    // step here changes every picture and photo count, while clients may still hold the old bytes
    // under the same ETag.
    quint32 h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

void drawShape(QPainter &p, int kind, const QRectF &box, const QColor &base, double light)
{
    // `light` is a fraction of the box width, so the highlight moves sideways while staying 30%
    // below the top.
    QRadialGradient shade(box.left() + box.width() * light, box.top() + box.height() * 0.3, box.width() * 0.9);
    shade.setColorAt(0, base.lighter(150));
    shade.setColorAt(0.55, base);
    shade.setColorAt(1, base.darker(170));
    p.setBrush(shade);
    p.setPen(Qt::NoPen);
    switch (kind) {
    case 0: // a ball
        p.drawEllipse(box);
        break;
    case 1: // a box with rounded edges
        p.drawRoundedRect(box.adjusted(box.width() * 0.05, box.height() * 0.1, -box.width() * 0.05, 0), box.width() * 0.12,
                          box.width() * 0.12);
        break;
    case 2: { // a jar: a body with a lighter lid
        const QRectF body = box.adjusted(box.width() * 0.12, box.height() * 0.18, -box.width() * 0.12, 0);
        p.drawRoundedRect(body, body.width() * 0.18, body.width() * 0.18);
        p.setBrush(base.lighter(135));
        p.drawRoundedRect(QRectF(body.left() + body.width() * 0.1, box.top(), body.width() * 0.8, box.height() * 0.2),
                          box.width() * 0.05, box.width() * 0.05);
        break;
    }
    case 3: { // a cone
        QPainterPath path;
        path.moveTo(box.center().x(), box.top());
        path.lineTo(box.right(), box.bottom() - box.height() * 0.08);
        // The ends lie 8% of the height above the box's bottom and the control point 8% below it,
        // so the middle of the curve just touches the bottom edge.
        path.quadTo(box.center().x(), box.bottom() + box.height() * 0.08, box.left(), box.bottom() - box.height() * 0.08);
        path.closeSubpath();
        p.drawPath(path);
        break;
    }
    default: { // a ring
        QPainterPath ring;
        ring.addEllipse(box);
        ring.addEllipse(box.adjusted(box.width() * 0.28, box.height() * 0.28, -box.width() * 0.28, -box.height() * 0.28));
        // The inner ellipse is inset by 28% on each side, leaving a hole 44% as wide as the box.
        // Odd-even filling keeps that hole unpainted, so the backdrop shows through.
        ring.setFillRule(Qt::OddEvenFill);
        p.drawPath(ring);
        break;
    }
    }
}

// Two hashes feed the picture: `product` depends on the id alone, `shot` also on the photo number.
// Every measure below is a fraction of `edge`, so the three sizes show the same scene.
QByteArray drawPhoto(qint64 productId, int index, int edge)
{
    const quint32 product = mix(quint32(productId), 17);
    const quint32 shot = mix(product, quint32(index));
    // The product keeps its shape and colour in every photo; the backdrop,
    // the angle, the distance and the light change from photo to photo.
    const int kind = int(product % 5);
    const QColor objectColour = QColor::fromHsv(int(product % 360), 150 + int(product % 70), 200);
    // The backdrop's hue is 150 to 239 degrees away from the object's, which keeps the two apart.
    // With an object hue of 300 and shot % 90 of 40, the sum 490 wraps to 130.
    const int backHue = (int(product % 360) + 150 + int(shot % 90)) % 360;
    const QColor backTop = QColor::fromHsv(backHue, 40 + int(shot % 50), 245);
    const QColor backBottom = QColor::fromHsv((backHue + 20) % 360, 70 + int(shot % 60), 205);
    // The ranges are about 0.40 to 0.58 of the edge for the scale, -18 to 18 degrees for the angle
    // and 0.25 to 0.75 for the light.
    const double scale = 0.40 + 0.18 * double((shot >> 8) % 100) / 100.0;
    const double angle = -18.0 + double((shot >> 4) % 37);
    const double light = 0.25 + 0.5 * double((shot >> 12) % 100) / 100.0;

    QImage image(edge, edge, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, 0, edge);
    back.setColorAt(0, backTop);
    // The stops at 0.68 and 0.7 almost meet, so wall turns into floor in a narrow band: rows 408
    // to 420 of a 600 pixel picture.
    back.setColorAt(0.68, backTop.darker(104));
    back.setColorAt(0.7, backBottom);
    back.setColorAt(1, backBottom.darker(115));
    p.fillRect(image.rect(), back);

    const double size = edge * scale;
    const QPointF centre(edge * 0.5, edge * 0.58);
    // The soft shadow on the floor.
    QRadialGradient floor(centre.x(), centre.y() + size * 0.5, size * 0.6);
    floor.setColorAt(0, QColor(0, 0, 0, 70));
    floor.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(floor);
    // Drawn before the painter is moved and turned, so the shadow stays level however the object
    // is tilted.
    p.drawEllipse(QPointF(centre.x(), centre.y() + size * 0.5), size * 0.62, size * 0.16);

    // Moving the origin first makes the rotation turn the object about its own centre, since the
    // box passed below is centred on zero.
    p.translate(centre);
    p.rotate(angle);
    drawShape(p, kind, QRectF(-size / 2, -size / 2, size, size), objectColour, light);
    // Painting has to be finished before the image is encoded.
    p.end();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(edge <= 160 ? 80 : 86);
    writer.setOptimizedWrite(true);
    writer.write(image);
    return bytes;
}

// Pictures already drawn, by path, up to about 48 MB.
QCache<QString, QByteArray> &drawn()
{
    // Costs are counted in KB. mediaResponse charges size / 1024 + 1, so a picture of 20000 bytes
    // costs 20 and even the smallest costs 1.
    static QCache<QString, QByteArray> cache(48 * 1024);
    return cache;
}

} // namespace

int photoCount(qint64 productId)
{
    // The second argument differs from the 17 in drawPhoto, so the count comes from another hash
    // than the look. For h = 100, 100 % 6 is 4, then 100 >> 4 is 6 and 6 % 4 is 2, which makes 4
    // photos.
    const quint32 h = mix(quint32(productId), 3);
    if (h % 6 == 0)
        return 0;
    return 2 + int((h >> 4) % 4);
}

QString photoPath(qint64 productId, int index, const QString &size)
{
    return QStringLiteral("/media/products/%1/%2-%3.jpg").arg(productId).arg(index).arg(size);
}

QString mediaUrl(const Shop &shop, const QString &stored)
{
    return stored.startsWith(QLatin1String("/media/")) ? shop.site(stored) : stored;
}

Json photosJson(const Shop &shop, qint64 productId)
{
    Json photos = Json::array();
    for (int i = 1; i <= photoCount(productId); ++i) {
        photos.push_back({{"thumb", utf8(shop.site(photoPath(productId, i, QStringLiteral("thumb"))))},
                          {"medium", utf8(shop.site(photoPath(productId, i, QStringLiteral("medium"))))},
                          {"large", utf8(shop.site(photoPath(productId, i, QStringLiteral("large"))))}});
    }
    return photos;
}

void seedPhotos(Shop &shop)
{
    for (const Row &row : shop.db.all(QStringLiteral("SELECT id FROM products"))) {
        const qint64 id = row.value("id").toLongLong();
        QString path;
        // Tested before the count, so this product gets its path even if it has no photos. In
        // mediaResponse "missing" fails to parse as a number, which yields the 404.
        if (id == brokenPhotoProduct)
            path = QStringLiteral("/media/products/%1/missing-medium.jpg").arg(id);
        else if (photoCount(id) > 0)
            path = photoPath(id, 1, QStringLiteral("medium"));
        else
            continue;
        shop.db.exec(QStringLiteral("UPDATE products SET photo_url = ? WHERE id = ?"), {path, id});
    }
}

// An empty result lets the caller try something else; once the first segment is "media", the
// answer is final, 404 included.
std::optional<Response> mediaResponse(const Request &request)
{
    const QStringList &s = request.segments;
    if (s.isEmpty() || s[0] != QLatin1String("media"))
        return std::nullopt;
    auto missing = [] {
        Response r = Response::json({{"message", "Не найдено."}}, 404);
        return r;
    };
    if (s.size() != 4 || s[1] != QLatin1String("products") || !s[3].endsWith(QLatin1String(".jpg")))
        return missing();
    bool idOk = false;
    const qint64 productId = s[2].toLongLong(&idOk);
    // For "3-thumb.jpg" this leaves "3-thumb": the dash is at 1, the index is 3, the size is
    // "thumb" and the edge is 160. Without a dash, or with one in front, indexOk stays false and
    // the request is refused below.
    const QString name = s[3].chopped(4);
    const qsizetype dash = name.indexOf(QLatin1Char('-'));
    bool indexOk = false;
    const int index = dash > 0 ? name.left(dash).toInt(&indexOk) : 0;
    const QString size = dash > 0 ? name.mid(dash + 1) : QString();
    const int edge = edgeOf(size);
    if (!idOk || !indexOk || edge == 0 || index < 1 || index > photoCount(productId))
        return missing();

    // The bytes of a path never change, so its tag is the path itself.
    const QByteArray etag = '"' + QByteArray::number(productId) + '-' + QByteArray::number(index) + '-' + size.toLatin1() + "-1\"";
    Response r;
    r.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("public, max-age=86400")));
    r.headers.append(qMakePair(QByteArray("ETag"), etag));
    // Answered before the cache is touched, so a client that still holds the picture never causes
    // a drawing.
    if (request.header("if-none-match") == etag) {
        r.status = 304;
        r.contentType.clear();
        return r;
    }
    const QString key = request.path();
    QByteArray *bytes = drawn().object(key);
    if (!bytes) {
        bytes = new QByteArray(drawPhoto(productId, index, edge));
        // The cache takes ownership on insert and deletes the object at once if its cost is over
        // the limit, so the body is taken from a copy made beforehand. QByteArray shares its data,
        // so the copy is cheap.
        const QByteArray copy = *bytes;
        if (!drawn().insert(key, bytes, int(copy.size() / 1024) + 1))
            bytes = nullptr;
        r.body = copy;
    } else {
        r.body = *bytes;
    }
    r.contentType = "image/jpeg";
    return r;
}

} // namespace demo

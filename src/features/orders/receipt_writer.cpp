/*
 * Lays an order out as a receipt on a paged device and chooses where its PDF is stored. All
 * drawing goes through Sheet, whose vertical position moves down with each row, gap and rule, so
 * the order of calls in write is the order on paper. The item list is cut to leave room for the
 * amounts and delivery below it. savePdf sets up a PDF device and hands it to write, the same
 * function the print dialog uses.
 */
#include "features/orders/receipt_writer.h"

#include "core/money.h"
#include "core/plural.h"
#include "features/orders/orders_rules.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>

namespace shop::receipt {

namespace {

// Draws from the top of the page down, one row at a time.
class Sheet {
public:
    // Constructing the sheet starts painting on the device, and destroying it ends the painting.
    // Page size and resolution must therefore be set on the device beforehand, because the edges
    // are measured once, here.
    explicit Sheet(QPagedPaintDevice &device) : m_device(device), m_painter(&device)
    {
        // Positions are in device units, so lengths are scaled by the resolution: at 300 dpi the
        // 15 mm margin is about 177 units.
        const qreal dpi = device.logicalDpiY();
        m_margin = 15.0 / 25.4 * dpi; // 15 mm
        m_left = m_margin;
        m_right = device.width() - m_margin;
        m_y = m_margin;
        m_bottom = device.height() - m_margin;
    }
    bool ready() const { return m_painter.isActive(); }
    // Height left above the bottom margin. row() does not consult it, so the caller has to budget
    // the rows itself.
    qreal room() const { return m_bottom - m_y; }

    // A font of `points` for this device. A TrueType family first: Qt's PDF
    // writer embeds Inter (OpenType with CFF outlines, as Debian ships it)
    // without the text of some of its signs ("×", "−", brackets), which a
    // reader of the file would then miss.
    QFont font(qreal points, QFont::Weight weight = QFont::Normal) const
    {
        QFont f(QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("Inter")});
        f.setPointSizeF(points);
        f.setWeight(weight);
        return f;
    }
    // Measured against the device, so the height follows its resolution. write() plans with this
    // same function that row() advances by, which keeps the plan and the drawing in step.
    qreal lineHeight(const QFont &f) const { return QFontMetricsF(f, &m_device).height() * 1.25; }

    // A row with `left` at the start and, when given, `right` at the end.
    void row(const QString &left, const QString &right, const QFont &f, const QColor &color = Qt::black)
    {
        const QFontMetricsF metrics(f, &m_device);
        // The right text is kept whole, with two average characters of space before it; the left
        // text gets what remains and is cut with an ellipsis.
        const qreal rightWidth = right.isEmpty() ? 0 : metrics.horizontalAdvance(right) + metrics.averageCharWidth() * 2;
        m_painter.setFont(f);
        m_painter.setPen(color);
        const qreal h = lineHeight(f);
        const QString shown = metrics.elidedText(left, Qt::ElideRight, m_right - m_left - rightWidth);
        m_painter.drawText(QRectF(m_left, m_y, m_right - m_left - rightWidth, h), Qt::AlignLeft | Qt::AlignVCenter, shown);
        if (!right.isEmpty())
            m_painter.drawText(QRectF(m_left, m_y, m_right - m_left, h), Qt::AlignRight | Qt::AlignVCenter, right);
        m_y += h;
    }
    // A point is 1/72 inch, so 12 points at 300 dpi move the position by 50 units.
    void gap(qreal points) { m_y += points / 72.0 * m_device.logicalDpiY(); }
    void rule()
    {
        gap(4);
        // The pen is half a point wide at any resolution. row() sets its own pen, so this grey
        // does not carry over to later text.
        m_painter.setPen(QPen(QColor(0xD1, 0xD5, 0xDB), m_device.logicalDpiY() / 144.0));
        m_painter.drawLine(QPointF(m_left, m_y), QPointF(m_right, m_y));
        gap(6);
    }

private:
    QPagedPaintDevice &m_device;
    QPainter m_painter;
    qreal m_margin = 0;
    qreal m_left = 0;
    qreal m_right = 0;
    // Top edge of the next row; everything drawn starts here.
    qreal m_y = 0;
    qreal m_bottom = 0;
};

const QColor kGrey(0x6B, 0x72, 0x80);

// Blank text counts as missing. simplified() also turns inner line breaks into single spaces,
// which a one-line row needs.
QString orText(const std::optional<QString> &text, const QString &otherwise = QStringLiteral("—"))
{
    return text && !text->trimmed().isEmpty() ? text->simplified() : otherwise;
}

} // namespace

bool write(const Order &order, QPagedPaintDevice &device)
{
    Sheet sheet(device);
    if (!sheet.ready())
        return false;
    const QFont title = sheet.font(18, QFont::Bold);
    const QFont heading = sheet.font(13, QFont::Bold);
    const QFont body = sheet.font(10);
    const QFont small = sheet.font(8.5);
    const QFont strong = sheet.font(12, QFont::Bold);

    sheet.row(shopName, QString(), title);
    sheet.row(QStringLiteral("Чек заказа"), QString(), small, kGrey);
    sheet.gap(8);
    // An empty fallback replaces the dash here, so a missing date leaves the right side blank.
    sheet.row(QStringLiteral("Заказ №%1").arg(order.id), orText(order.createdLabel, QString()), heading);
    sheet.row(QStringLiteral("Статус"), order.status.label.isEmpty() ? QStringLiteral("—") : order.status.label, body);
    sheet.row(QStringLiteral("Оплата"), order.paymentMethod.label + QStringLiteral(" · ") + order.paymentStatus.label, body);
    sheet.rule();

    // The lines, as many as the page holds above the amounts and the delivery.
    const qreal itemHeight = sheet.lineHeight(body) + sheet.lineHeight(small);
    // Height reserved under the items. Up to nine body rows, the bold total and the small closing
    // line follow; the rest of the allowance takes the rules and gaps. Raise it when adding rows
    // below the items.
    const qreal below = sheet.lineHeight(body) * 12 + sheet.lineHeight(strong) * 2;
    // The clamp covers a page too short even for the reserved part, where the difference is
    // negative. The cast rounds down, so a partly fitting item is not counted.
    qsizetype fit = qsizetype(std::max<qreal>(0, (sheet.room() - below) / itemHeight));
    // An item takes two rows, so giving one up frees enough for the counting line. With 12 items
    // and room for 10, nine are drawn and the line counts the other 3.
    if (fit < order.items.size())
        fit = std::max<qsizetype>(0, fit - 1); // room for the line that counts the rest
    for (qsizetype i = 0; i < order.items.size() && i < fit; ++i) {
        const OrderItem &item = order.items.at(i);
        // The right column holds the amount for the whole line, with the unit price beneath: 3
        // pieces at 250 show 750 here and 250 × 3 below.
        sheet.row(item.name, Money::format(item.price * double(item.quantity)), body);
        sheet.row(orders::itemLine(item), QString(), small, kGrey);
    }
    if (fit < order.items.size())
        sheet.row(QStringLiteral("…и ещё ") + plural(order.items.size() - fit, QStringLiteral("позиция"), QStringLiteral("позиции"),
                                                     QStringLiteral("позиций")),
                  QString(), body, kGrey);
    sheet.rule();

    for (const orders::AmountLine &line : orders::amountLines(order))
        sheet.row(line.label, line.value, line.strong ? strong : body);
    sheet.rule();

    sheet.row(QStringLiteral("Доставка"), order.deliveryMethod.label, body);
    if (order.deliveryAddress && !order.deliveryAddress->trimmed().isEmpty())
        sheet.row(order.deliveryAddress->simplified(), QString(), body);
    if (order.trackingNumber && !order.trackingNumber->isEmpty())
        sheet.row(orders::trackingLabel(order), *order.trackingNumber, body);
    sheet.row(QStringLiteral("Получатель"), orText(order.contactName), body);
    sheet.row(QStringLiteral("Телефон"), orText(order.contactPhone), body);
    sheet.gap(12);
    sheet.row(QStringLiteral("Спасибо за покупку!"), QString(), small, kGrey);
    return true;
}

QString fileName(std::int64_t orderId) { return QStringLiteral("Заказ-%1.pdf").arg(orderId); }

QString freePath(const QString &folder, std::int64_t orderId)
{
    const QDir dir(folder);
    QString path = dir.filePath(fileName(orderId));
    // Numbering starts at 2 because the plain name is the first copy. If that name and "(2)" are
    // both taken, the result ends in "(3)".
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("Заказ-%1 (%2).pdf").arg(orderId).arg(n));
    return path;
}

QString saveFolder()
{
    for (const auto location : {QStandardPaths::DocumentsLocation, QStandardPaths::DownloadLocation,
                                QStandardPaths::HomeLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        // mkpath creates a missing folder and also succeeds for one that exists, so a location is
        // passed over when it is unknown or cannot be created.
        if (!folder.isEmpty() && QDir().mkpath(folder))
            return folder;
    }
    return QDir::homePath();
}

bool savePdf(const Order &order, const QString &path)
{
    QPdfWriter writer(path);
    writer.setTitle(QStringLiteral("Заказ №%1").arg(order.id));
    writer.setCreator(shopName);
    // Size and resolution come before write(), which measures the page as soon as it begins.
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(300);
    return write(order, writer);
}

} // namespace shop::receipt

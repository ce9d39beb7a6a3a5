#pragma once
// An order as a one-page receipt: the shop, the order's number and date, its
// lines with quantities and amounts, the delivery, discount, points and total,
// the payment and the status. Drawn with a painter on any paged device: a PDF
// file (QPdfWriter) or a printer. The texts are Russian, amounts formatted as
// everywhere in the client, and every text is drawn as text, so a PDF keeps it
// readable by other programs.
#include "models/order.h"

#include <QString>

class QPagedPaintDevice;

namespace shop::receipt {

// The shop's name at the top of every receipt.
inline const QString shopName = QStringLiteral("Магазин");

// Draws the receipt on `device`'s first page; false when the device cannot
// be painted on (a file that cannot be written).
bool write(const Order &order, QPagedPaintDevice &device);

// The receipt's file name for an order: "Заказ-<number>.pdf" (digits only come
// from the order, so the name is always a plain file name).
QString fileName(std::int64_t orderId);
// Where a receipt is saved in `folder`: the file name, or, when a file of
// that name is there already, "Заказ-<number> (2).pdf" and so on.
QString freePath(const QString &folder, std::int64_t orderId);
// The folder receipts go to: the user's documents, else downloads, else home.
QString saveFolder();

// Writes the receipt as a PDF at `path`; false when it could not be written.
bool savePdf(const Order &order, const QString &path);

} // namespace shop::receipt

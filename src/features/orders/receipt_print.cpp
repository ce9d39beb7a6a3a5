#include "features/orders/receipt_print.h"

#include "features/orders/receipt_writer.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <memory>

namespace shop::receipt {

bool openPrintDialog(const Order &order)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(QStringLiteral("Заказ №%1").arg(order.id));
    auto *dialog = new QPrintDialog(printer.get());
    dialog->setObjectName(QStringLiteral("receiptPrintDialog"));
    dialog->setWindowTitle(QStringLiteral("Печать: заказ №%1").arg(order.id));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The printer goes with the dialog that points at it: the connection
    // holding it ends when the dialog is deleted.
    QObject::connect(dialog, &QDialog::accepted, dialog, [printer, order] { write(order, *printer); });
    dialog->open();
    return true;
}

} // namespace shop::receipt

#pragma once
// Printing an order's receipt through the system's print dialog. The dialog
// is a widget, which lives only where the program runs a QApplication (the
// client does; a bare Qt Quick test does not): without one nothing opens and
// the caller is told so.
#include "models/order.h"

namespace shop::receipt {

// Opens the print dialog for the order's receipt (not waiting for it); the
// receipt is printed when the shopper confirms. False when no dialog can open.
bool openPrintDialog(const Order &order);

} // namespace shop::receipt

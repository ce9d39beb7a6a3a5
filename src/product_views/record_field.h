#pragma once
// Reads a named field of a record handed over from QML: a plain JS object, a
// map, a Q_GADGET value (such as a product card) or a QObject.
#include <QVariant>

namespace shop {

// The field's value, or an invalid QVariant when the record has no such field
// or is null/undefined. A null field value also reads as invalid.
QVariant recordField(const QVariant &record, const char *name);

// Whether a record was given at all (not null, undefined or empty).
bool recordGiven(const QVariant &record);

} // namespace shop

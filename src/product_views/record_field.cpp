/*
 * Reads records of different kinds through one pair of functions. Both first unwrap a QJSValue
 * into a plain variant and test it for null; recordField() then looks the name up by the kind of
 * value it finds.
 */
#include "record_field.h"

#include <QJSValue>
#include <QMetaProperty>
#include <QObject>

namespace shop {

namespace {

QVariant unwrap(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return value.value<QJSValue>().toVariant();
    return value;
}

bool isNull(const QVariant &value)
{
    // nullable() stores an absent optional as a nullptr_t value, which has to count as null here.
    return !value.isValid() || value.isNull() || value.metaType() == QMetaType::fromType<std::nullptr_t>();
}

} // namespace

bool recordGiven(const QVariant &record)
{
    const QVariant value = unwrap(record);
    if (isNull(value))
        return false;
    // Only a map can count as empty; another non-null value counts as given.
    if (value.metaType() == QMetaType::fromType<QVariantMap>())
        return !value.toMap().isEmpty();
    return true;
}

QVariant recordField(const QVariant &record, const char *name)
{
    const QVariant value = unwrap(record);
    if (isNull(value))
        return {};
    QVariant field;
    if (value.metaType() == QMetaType::fromType<QVariantMap>()) {
        field = value.toMap().value(QString::fromLatin1(name));
    } else if (QObject *object = value.value<QObject *>()) {
        field = object->property(name);
    } else if (const QMetaObject *meta = value.metaType().metaObject()) {
        const int index = meta->indexOfProperty(name);
        if (index >= 0)
            field = meta->property(index).readOnGadget(value.constData());
    }
    // The field may itself hold a QJSValue, so it is unwrapped before the null test.
    field = unwrap(field);
    return isNull(field) ? QVariant() : field;
}

} // namespace shop

#pragma once
// How records show themselves to QML: an absent optional value is JS null, a
// list of records is a JS array of value types.
#include <QList>
#include <QVariant>
#include <QVariantList>
#include <optional>

namespace shop {

template <class T>
QVariant nullable(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant::fromValue(nullptr);
}

template <class T>
QVariantList variantList(const QList<T> &list)
{
    QVariantList out;
    out.reserve(list.size());
    for (const T &element : list)
        out.append(QVariant::fromValue(element));
    return out;
}

} // namespace shop

/*
 * Hands QML the trimmed query, or a JavaScript null rather than undefined when blank.
 */
#include "motion_qml.h"

namespace shop {

QVariant Motion::searchQuery(const QString &text) const
{
    const auto query = shop::searchQuery(text);
    return query ? QVariant(*query) : QVariant::fromValue(nullptr);
}

} // namespace shop

#include "loader.h"

namespace shop {

Q_LOGGING_CATEGORY(lcState, "shop.state", QtInfoMsg)

} // namespace shop

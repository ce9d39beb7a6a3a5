#include "responses.h"

namespace shop {

void requireObject(const Json &body, const char *what)
{
    if (!body.is_object())
        throw DataFormatError(QStringLiteral("%1 answer is not a JSON object").arg(QLatin1String(what)));
}

Json _data(const Json &body)
{
    requireObject(body, "record");
    const Json &data = field(body, "data");
    return data.is_object() ? data : body;
}

} // namespace shop

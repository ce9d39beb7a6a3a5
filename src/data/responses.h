#pragma once
// Readers for the envelopes the shop API wraps its answers in. Only these
// demand an object body; everything inside it is read leniently.
#include "core/api_exception.h"
#include "core/json.h"

namespace shop {

// Throws DataFormatError unless `body` is a JSON object.
void requireObject(const Json &body, const char *what);

// The record of a single-record answer: the "data" object when there is one,
// else the whole body. The body must be an object.
Json _data(const Json &body);

// The records of a list answer: the map elements of the "data" list, each
// read with `fromJson`; no records when "data" is not a list. The body must be
// an object (a bare list is not accepted).
template <class F>
auto _listOf(const Json &body, F &&fromJson)
{
    requireObject(body, "list");
    return _list(field(body, "data"), std::forward<F>(fromJson));
}

} // namespace shop

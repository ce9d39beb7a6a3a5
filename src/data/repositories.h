#pragma once
// The data layer in one include: every repository and the response readers.
#include "data/auth_repository.h"
#include "data/cart_repository.h"
#include "data/catalog_repository.h"
#include "data/orders_repository.h"
#include "data/responses.h"

#pragma once
// Every record the shop API hands over, in one include.
#include "models/account.h"
#include "models/cart.h"
#include "models/catalog.h"
#include "models/catalog_query.h"
#include "models/checkout.h"
#include "models/home.h"
#include "models/order.h"
#include "models/paginated.h"
#include "models/product.h"
#include "models/product_card.h"

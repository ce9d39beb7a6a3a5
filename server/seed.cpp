// The seed: the demo catalogue and two accounts, written once into an empty
// database. Deterministic: the same tables give the same shop every time.
#include "auth.h"
#include "photos.h"
#include "seed_catalog.h"
#include "shop.h"

namespace demo {

void seed(Shop &shop)
{
    Transaction t(shop.db);
    seedCatalog(shop);
    if (shop.options.scale > 0)
        seedScale(shop, shop.options.scale);
    seedPhotos(shop);
    seedAccounts(shop);
    t.commit();
}

} // namespace demo

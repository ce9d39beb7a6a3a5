#pragma once
// Product photos of the demo shop. Most products have two to five studio
// pictures of a shape on a coloured backdrop, each in three sizes; a few have
// none (the client draws their emoji), and one product's card names a
// picture that does not exist, so that a failed image stays in view. The
// pictures are drawn from the product's id when first asked for, so the same
// address always gives the same bytes; they are served under "/media/" with
// an ETag and a Cache-Control header.
#include "http.h"

#include <optional>

namespace demo {

class Shop;

// How many photos a product has: 0 for about one product in six, else 2 to 5.
int photoCount(qint64 productId);
// The site path of photo `index` (from 1) of a product in one size: "thumb"
// (160 px), "medium" (600 px) or "large" (1200 px).
QString photoPath(qint64 productId, int index, const QString &size);
// The absolute address of a media path kept in the database ("/media/…");
// any other text is returned as it is.
QString mediaUrl(const Shop &shop, const QString &stored);
// The product page's "photos": [{"thumb", "medium", "large"}, …].
Json photosJson(const Shop &shop, qint64 productId);
// Gives every product with photos its card picture (the first photo, medium).
void seedPhotos(Shop &shop);
// The answer to a request under "/media/", or none for other paths.
std::optional<Response> mediaResponse(const Request &request);

} // namespace demo

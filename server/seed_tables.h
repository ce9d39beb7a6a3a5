#pragma once
// The tables the demo catalogue is generated from: categories three levels
// deep, and for every leaf the product noun, its descriptors, variant axes,
// product properties and price range.
#include <QList>

namespace demo::tables {

// An attribute and the values a product may take from it.
struct Axis {
    const char *attribute;
    QList<const char *> values;
};

struct Leaf {
    const char *slug;
    const char *name;
    const char *emoji;
    const char *noun;                // start of every product name
    const char *productSlug;         // products are "<productSlug>-<n>"
    QList<const char *> descriptors; // the rest of a name, cycled
    QList<Axis> axes;                // variant axes (0, 1 or 2)
    QList<Axis> properties;          // one value per product; filters and characteristics
    int priceLo;
    int priceHi;
    const char *unit;
    const char *description;
    const char *companion;           // a leaf whose products go well with these
    bool electric;                   // has a manual and a certificate
};

struct Group {
    const char *slug;
    const char *name;
    const char *emoji;
    QList<Leaf> leaves;
};

struct Root {
    const char *slug;
    const char *name;
    const char *emoji;
    QList<const char *> brands;
    QList<Group> groups;
};

const QList<Root> &catalogue();
const QList<const char *> &modelNames();

struct ReviewText {
    int rating;
    const char *author;
    const char *body;
    const char *advantages;
    const char *disadvantages;
    const char *reply;
};
const QList<ReviewText> &reviewTexts();

struct QuestionText {
    const char *author;
    const char *body;
    const char *answer;
};
const QList<QuestionText> &questionTexts();

struct PickupPointText {
    const char *name;
    const char *city;
    const char *address;
    const char *hours;
    bool postamat;
    bool ownShop;
    int fee;
};
const QList<PickupPointText> &pickupPoints();

} // namespace demo::tables

// What QML sees of the records: their properties by the names screens use,
// absent optional values as null, nested records and lists of records.
#include "models/models.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Brings the statically linked plugin into the executable, so that the import of Shop.Models in
// expressions() can be resolved.
Q_IMPORT_QML_PLUGIN(Shop_ModelsPlugin)

using namespace shop;

namespace {
Json parsed(const char *text) { return Json::parse(text); }
} // namespace

class ModelsQmlTest : public QObject {
    Q_OBJECT
    QQmlEngine engine;

private slots:
    // The engine looks for the module's directory under this resource path.
    void initTestCase() { engine.addImportPath(QStringLiteral("qrc:/qt/qml")); }

    // Each row holds a record, a JavaScript expression that sees it as r, and the expected result.
    void expressions_data()
    {
        QTest::addColumn<QVariant>("record");
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QVariant>("result");
        const QVariant card = QVariant::fromValue(ProductCard::fromJson(
            parsed(R"({"id":7,"name":"Чай","price":"99.5","discount":15,"variants_count":null})")));
        QTest::newRow("plain fields") << card << "r.id + ':' + r.name + ':' + r.price" << QVariant("7:Чай:99.5");
        // The strict comparison also rules out undefined, which a misspelt property name would
        // give.
        QTest::newRow("absent optional is null") << card << "r.oldPrice === null && r.variantId === null" << QVariant(true);
        QTest::newRow("present optional") << card << "r.discount" << QVariant(15);
        // The JSON has variants_count as null, and the record falls back to 1.
        QTest::newRow("fallback default") << card << "r.variantsCount" << QVariant(1);

        const QVariant product = QVariant::fromValue(Product::fromJson(parsed(
            R"({"name":"Чай","brand":null,"variants":[{"id":1,"values":[{"attribute_id":2,"attribute":"Вес","value_id":3,"value":"50 г"}]}]})")));
        QTest::newRow("nested record") << product << "r.card.name" << QVariant("Чай");
        QTest::newRow("absent nested record") << product << "r.brand === null" << QVariant(true);
        QTest::newRow("list of records") << product << "r.variants.length + ':' + r.variants[0].values[0].value"
                                         << QVariant("1:50 г");
        // The JSON has no axes: they are worked out from the variants. One variant with one
        // attribute value gives one axis with one value.
        QTest::newRow("computed axes") << product << "r.axes[0].name + ':' + r.axes[0].values.length" << QVariant("Вес:1");

        // A single line of 3 pieces at 10 each. The count is therefore 3, the pieces and not the
        // lines, the total is 30, and quantityOf() takes the variant id.
        CartState cart = CartState::empty().copyWith({.lines = QList<CartLine>{CartLine::fromJson(parsed(R"({"variant_id":5,"price":10,"quantity":3})"))}});
        QTest::newRow("cart counts") << QVariant::fromValue(cart) << "r.count + ':' + r.total + ':' + r.quantityOf(5) + ':' + r.isEmpty"
                                     << QVariant("3:30:3:false");
        QTest::newRow("order status") << QVariant::fromValue(Order::fromJson(parsed(R"({"status":{"label":"Собран","steps":["a","b"]}})")))
                                      << "r.status.label + ':' + r.status.steps.length + ':' + r.paymentMethod.label"
                                      << QVariant("Собран:2:—");
    }
    void expressions()
    {
        QFETCH(QVariant, record);
        QFETCH(QString, expression);
        QFETCH(QVariant, result);
        QQmlComponent component(&engine);
        component.setData("import QtQml\nimport Shop.Models\nQtObject { property var r }", QUrl());
        std::unique_ptr<QObject> holder(component.create());
        QVERIFY2(holder, qPrintable(component.errorString()));
        holder->setProperty("r", record);
        // The holder is the scope object, so a bare r in the expression finds its property.
        QQmlExpression e(engine.rootContext(), holder.get(), expression);
        const QVariant value = e.evaluate();
        QVERIFY2(!e.hasError(), qPrintable(e.error().toString()));
        // Compared as text, so it does not matter whether JavaScript hands a number back as an int
        // or a double.
        QCOMPARE(value.toString(), result.toString());
    }
};

QTEST_GUILESS_MAIN(ModelsQmlTest)
#include "models_qml_test.moc"

// The search screen's text rules: which typed texts are searched and which
// leave the screen idle, and the sentence over corrected results.
#include "features/search/search_rules.h"

#include <QTest>

using namespace shop;

// Checks two text rules of the search screen with tables of rows: Qt Test runs a slot once per row
// of its _data partner, and QFETCH takes the values by column name. One table reduces a typed text
// to a query and says whether that query leaves the screen idle. The other builds the sentence
// over corrected results from two optional texts and the searched one. Rows share no state, so
// cases can be added in any order.
class SearchRulesTest : public QObject {
    Q_OBJECT
private slots:
    void typedTextAndIdle_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("idle");
        QTest::newRow("nothing") << "" << "" << true;
        QTest::newRow("one letter") << "к" << "к" << true;
        QTest::newRow("two letters") << "ко" << "ко" << false;
        QTest::newRow("two spaces and a letter") << "  к" << "к" << true;
        QTest::newRow("only white space") << " \t \n" << "" << true;
        QTest::newRow("spaces around a word") << "  кофе  " << "кофе" << false;
        QTest::newRow("inner space kept") << " чай  зелёный " << "чай  зелёный" << false;
        // U+00A0 lies outside ASCII, so trimming that knows only the plain space, tab and newline
        // would leave three characters here and the query would no longer be idle.
        QTest::newRow("no-break spaces trimmed") << "\u00A0к\u00A0" << "к" << true;
        // One emoji is two UTF-16 units but one character.
        QTest::newRow("one emoji") << "☕" << "☕" << true;
        // This character takes a surrogate pair, so QString::size() is 2 for it. A limit of two
        // that counted UTF-16 units would start a search here; the row holds the count to whole
        // characters.
        QTest::newRow("one emoji outside the BMP") << "🧸" << "🧸" << true;
        QTest::newRow("two emoji") << "🧸🧸" << "🧸🧸" << false;
        QTest::newRow("a letter and a digit") << "a1" << "a1" << false;
    }
    void typedTextAndIdle()
    {
        QFETCH(QString, typed);
        QFETCH(QString, query);
        QFETCH(bool, idle);
        QCOMPARE(search::queryOf(typed), query);
        QCOMPARE(search::isIdle(search::queryOf(typed)), idle);
    }

    void correctionSentence_data()
    {
        QTest::addColumn<QVariant>("fixedFrom");
        QTest::addColumn<QVariant>("reason");
        QTest::addColumn<QString>("searched");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("wrong layout") << QVariant(QStringLiteral("rjat")) << QVariant(QStringLiteral("layout"))
                                      << "кофе" << "Искали «rjat» — похоже, не в той раскладке. Показываем «кофе».";
        QTest::newRow("typo") << QVariant(QStringLiteral("кафеварка")) << QVariant(QStringLiteral("typo"))
                              << "кофеварка" << "Показываем «кофеварка» — похоже на опечатку в «кафеварка».";
        QTest::newRow("any other reason reads as a typo")
            << QVariant(QStringLiteral("чайнек")) << QVariant(QStringLiteral("spelling")) << "чайник"
            << "Показываем «чайник» — похоже на опечатку в «чайнек».";
        // The empty QVariant() stands for a reason that is absent, not for an empty text; the test
        // body turns it into std::nullopt.
        QTest::newRow("no reason reads as a typo") << QVariant(QStringLiteral("чайнек")) << QVariant() << "чайник"
                                                   << "Показываем «чайник» — похоже на опечатку в «чайнек».";
        QTest::newRow("a reason without a corrected text is no correction")
            << QVariant() << QVariant(QStringLiteral("layout")) << "кофе" << "";
        // Typed text holding placeholders is shown as typed, not substituted.
        QTest::newRow("placeholders in the typed text") << QVariant(QStringLiteral("%2 %1")) << QVariant(QStringLiteral("layout"))
                                                        << "%1" << "Искали «%2 %1» — похоже, не в той раскладке. Показываем «%1».";
    }
    void correctionSentence()
    {
        QFETCH(QVariant, fixedFrom);
        QFETCH(QVariant, reason);
        QFETCH(QString, searched);
        QFETCH(QString, sentence);
        // An invalid variant becomes nullopt, while a valid one keeps its text even when that is
        // empty.
        const auto optional = [](const QVariant &v) { return v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt; };
        // The placeholder row guards the way the texts are filled in: with chained QString::arg()
        // calls, a "%1" brought in by the first text would be replaced by the second.
        QCOMPARE(search::correctionSentence(optional(fixedFrom), optional(reason), searched), sentence);
    }
};

// No application object is created, which is enough for plain string functions but not for code
// that needs an event loop.
QTEST_APPLESS_MAIN(SearchRulesTest)
#include "search_rules_test.moc"

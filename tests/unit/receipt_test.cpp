// The order's receipt: written as a PDF whose text another program reads
// back (pdftotext, from poppler-utils) with the shop, the number, the date,
// every line with its quantity and amount, the amounts and the total, the
// payment, the status and the delivery; drawn the same on a printer; saved
// under a name of the order's number that never overwrites an earlier file;
// and the print dialog opening where the program has widgets.
#include "features/orders/receipt_print.h"
#include "features/orders/receipt_writer.h"

#include <QApplication>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace shop;

namespace {

// The no-break space rub() puts between digit groups and before the currency sign.
// verifyReadsBack() turns it into a plain space before it searches, because textOf() has folded
// the text the same way.
const QString nbsp(QChar(0x00A0));

// The number comes in by value, so replace() edits a copy: "1 250,50" becomes 1, no-break space,
// 250,50, no-break space and the sign.
QString rub(QString number) { return number.replace(QLatin1Char(' '), nbsp) + nbsp + QStringLiteral("₽"); }

// The amounts below are fixed and agree with the lines for two items: 1250.5 + 2 × 1250.5 =
// 3751.5, and 3751.5 − 300 − 150 + 0 = 3301.5. With another itemCount the lines no longer add up
// to goods_total, so such orders suit layout and file checks, not sums.
Order orderWith(int itemCount)
{
    Json items = Json::array();
    // Counts from 1, so that the number in the name, the quantity and the position agree: item 2
    // has quantity 2 and variant 102.
    for (int i = 1; i <= itemCount; ++i)
        items.push_back({{"name", "Кружка «Волна» №" + std::to_string(i)}, {"variant_label", "Синий"},
                         {"quantity", i}, {"price", 1250.5}, {"slug", "mug"}, {"variant_id", 100 + i}});
    return Order::fromJson({{"id", 4711},
                            {"created_label", "3 января 2027"},
                            {"status", {{"label", "В пути"}}},
                            {"payment_status", {{"label", "Оплачен"}}},
                            {"payment_method", {{"label", "Картой онлайн"}, {"value", "card"}}},
                            {"delivery_method", {{"label", "Курьером"}}},
                            {"delivery_address", "Москва, ул. Садовая, д. 12"},
                            {"contact_name", "Алексей Демин"},
                            {"contact_phone", "+7 900 123-45-67"},
                            {"goods_total", 3751.5},
                            {"discount_amount", 300},
                            {"applied_promo_code", "SALE"},
                            {"bonus_spent", 150},
                            {"delivery_cost", 0},
                            {"total", 3301.5},
                            {"items", items}});
}

// The text pdftotext reads from the file, its lines' spaces folded.
QString textOf(const QString &pdf)
{
    QProcess p;
    // With -layout a label and the amount at the far end of its row come out on one text line,
    // which the search for the total needs; the last "-" sends the text to standard output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                          QStringLiteral("-")});
    // A failure is returned as ordinary text. The caller's search then misses its first phrase and
    // prints this text, so the cause shows up in the test log.
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return QStringLiteral("pdftotext failed: ") + QString::fromUtf8(p.readAllStandardError());
    QStringList lines;
    // simplified() folds each run of white space, no-break spaces included, into one plain space,
    // so the width of a column gap does not matter to the search.
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        lines << line.simplified();
    return lines.join(QLatin1Char('\n'));
}

// Asks pdfinfo and returns the number after "Pages:". If the tool does not run or prints no such
// line the result is -1, which fails a comparison with any real page count.
int pageCount(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(20000);
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

// Expects the text of orderWith(2). Each missing part is recorded with qFail() and the search goes
// on, so one run lists everything that is absent.
void verifyReadsBack(const QString &text)
{
    // simplified() makes no-break spaces plain ones: compare with those.
    const auto has = [&text](const QString &part) {
        if (!text.contains(QString(part).replace(nbsp, QStringLiteral(" "))))
            QTest::qFail(qPrintable(QStringLiteral("«%1» is not in the receipt:\n%2").arg(part, text)), __FILE__, __LINE__);
    };
    has(QStringLiteral("Магазин"));
    has(QStringLiteral("Заказ №4711"));
    has(QStringLiteral("3 января 2027"));
    has(QStringLiteral("Кружка «Волна» №1"));
    has(QStringLiteral("Кружка «Волна» №2"));
    has(QStringLiteral("Синий · ") + rub(QStringLiteral("1 250,50")) + QStringLiteral(" × 2"));
    // 2 × 1250.5 = 2501: a whole amount is expected without decimals, while the unit price above
    // is written with two.
    has(rub(QStringLiteral("2 501")));
    has(QStringLiteral("Скидка (SALE)"));
    // The sign is the typographic minus, not a hyphen, and stands right against the number.
    has(QStringLiteral("−") + rub(QStringLiteral("300")));
    has(QStringLiteral("Баллами"));
    // A delivery cost of 0 is expected as a word, not as a zero amount.
    has(QStringLiteral("бесплатно"));
    has(QStringLiteral("Итого ") + rub(QStringLiteral("3 301,50")));
    has(QStringLiteral("Картой онлайн · Оплачен"));
    has(QStringLiteral("В пути"));
    has(QStringLiteral("Москва, ул. Садовая, д. 12"));
}

} // namespace

class ReceiptTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this first and skips the other tests if it fails, so a missing tool gives one
    // clear message.
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QFAIL("pdftotext (poppler-utils) is missing: scripts/setup installs it");
    }

    void aPdfReadsBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(receipt::fileName(4711));
        QVERIFY(receipt::savePdf(orderWith(2), path));
        QVERIFY(QFile(path).size() > 0);
        QCOMPARE(pageCount(path), 1);
        if (QTest::currentTestFailed())
            return;
        verifyReadsBack(textOf(path));
    }

    void aPrinterGetsTheSameReceipt()
    {
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        // The PDF output format sends the printer path to a file, so no device is needed and the
        // same reader can check it.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
        QVERIFY(receipt::write(orderWith(2), printer));
        // The printer object is still alive here, so write() must have finished painting by the
        // time it returned; otherwise the file would be incomplete.
        verifyReadsBack(textOf(dir.filePath(QStringLiteral("printed.pdf"))));
    }

    void manyLinesStayOnOnePage()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("long.pdf"));
        // Sixty lines are more than the page shows: the list is cut, a line says how many more
        // there are, and the total still follows.
        QVERIFY(receipt::savePdf(orderWith(60), path));
        QCOMPARE(pageCount(path), 1);
        const QString text = textOf(path);
        // The space after №1 keeps №10 to №19 from matching in its place.
        QVERIFY2(text.contains(QStringLiteral("Кружка «Волна» №1 ")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("…и ещё ")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Итого ") + QStringLiteral("3 301,50 ₽")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("Кружка «Волна» №60")), qPrintable(text));
    }

    void savedUnderTheNumberWithoutOverwriting()
    {
        QTemporaryDir dir;
        QCOMPARE(receipt::fileName(5), QStringLiteral("Заказ-5.pdf"));
        const QString first = receipt::freePath(dir.path(), 5);
        QCOMPARE(first, dir.filePath(QStringLiteral("Заказ-5.pdf")));
        // The file has to exist before the next call, since a taken name is what moves freePath()
        // on. Numbering starts at (2), so the third name is (3).
        QVERIFY(receipt::savePdf(orderWith(1), first));
        const QString second = receipt::freePath(dir.path(), 5);
        QCOMPARE(second, dir.filePath(QStringLiteral("Заказ-5 (2).pdf")));
        QVERIFY(receipt::savePdf(orderWith(1), second));
        QCOMPARE(receipt::freePath(dir.path(), 5), dir.filePath(QStringLiteral("Заказ-5 (3).pdf")));
        // A folder that cannot be written to: nothing is claimed.
        QVERIFY(!receipt::savePdf(orderWith(1), dir.filePath(QStringLiteral("missing/folder/Заказ-5.pdf"))));
    }

    void thePrintDialogOpensWithWidgets()
    {
        // QPrintDialog is a widget and needs a QApplication; a plain QGuiApplication would not do.
        QVERIFY(qobject_cast<QApplication *>(QCoreApplication::instance()));
        QVERIFY(receipt::openPrintDialog(orderWith(1)));
        // openPrintDialog() has already returned, so it does not wait for the shopper's answer;
        // the dialog is looked for until it becomes the active modal widget.
        QTRY_VERIFY(qobject_cast<QPrintDialog *>(QApplication::activeModalWidget()));
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Печать: заказ №4711"));
        // QPointer turns null when the dialog is deleted, which shows that closing it also frees
        // it.
        QPointer<QPrintDialog> watched(dialog);
        dialog->reject();
        QTRY_VERIFY(!watched); // gone once closed, with its printer
    }
};

// Creates a QApplication when the test is built with Qt Widgets, which the dialog test depends on.
QTEST_MAIN(ReceiptTest)
#include "receipt_test.moc"

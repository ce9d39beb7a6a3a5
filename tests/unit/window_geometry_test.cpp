// Where a kept window geometry may be restored: on a screen that still shows
// its title edge, shrunk to a screen that became smaller, and nowhere when
// no screen shows it or it is too small to be a real window.
#include "app/window_geometry.h"

#include <QTest>

using namespace shop;

using OptionalRect = std::optional<QRect>;
Q_DECLARE_METATYPE(OptionalRect)

class WindowGeometryTest : public QObject {
    Q_OBJECT
private slots:
    void restorable_data()
    {
        QTest::addColumn<QRect>("saved");
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<OptionalRect>("expected");
        const QList<QRect> one{QRect(0, 0, 1920, 1160)};
        const QList<QRect> two{QRect(0, 0, 1920, 1160), QRect(1920, 0, 1280, 1024)};
        QTest::newRow("on the screen") << QRect(200, 150, 1000, 700) << one << OptionalRect(QRect(200, 150, 1000, 700));
        QTest::newRow("on the second screen") << QRect(2000, 100, 1000, 700) << two
                                              << OptionalRect(QRect(2000, 100, 1000, 700));
        QTest::newRow("the second screen is gone") << QRect(2000, 100, 1000, 700) << one << OptionalRect();
        QTest::newRow("only a sliver shows") << QRect(1850, 100, 1000, 700) << one << OptionalRect();
        QTest::newRow("title above the screen") << QRect(200, -600, 1000, 700) << one << OptionalRect();
        QTest::newRow("partly off the right edge, title graspable")
            << QRect(1500, 100, 1000, 700) << one << OptionalRect(QRect(920, 100, 1000, 700));
        QTest::newRow("larger than the screen now")
            << QRect(100, 100, 2400, 1400) << one << OptionalRect(QRect(0, 0, 1920, 1160));
        QTest::newRow("too narrow") << QRect(100, 100, 200, 700) << one << OptionalRect();
        QTest::newRow("too low") << QRect(100, 100, 1000, 300) << one << OptionalRect();
        QTest::newRow("nothing kept") << QRect() << one << OptionalRect();
        QTest::newRow("no screens") << QRect(200, 150, 1000, 700) << QList<QRect>() << OptionalRect();
    }
    void restorable()
    {
        QFETCH(QRect, saved);
        QFETCH(QList<QRect>, screens);
        QFETCH(OptionalRect, expected);
        QCOMPARE(restorableGeometry(saved, screens), expected);
    }
};

QTEST_APPLESS_MAIN(WindowGeometryTest)
#include "window_geometry_test.moc"

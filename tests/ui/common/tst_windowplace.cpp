// Where windows open: wholly on their screen, child windows over or beside
// the window they belong to.

#include "ui/common/FixedWindow.h"
#include "ui/common/Twips.h"
#include "ui/common/WindowPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <memory>

Q_DECLARE_METATYPE(QList<QRect>)

class TestWindowPlace : public QObject {
    Q_OBJECT

    QRect area() const { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // A borderless window, so its frame is its size whether shown or not.
    std::unique_ptr<QWidget> window(QSize size, QWidget *parent = nullptr)
    {
        auto w = std::make_unique<QWidget>(parent, Qt::Window | Qt::FramelessWindowHint);
        w->setFixedSize(size);
        return w;
    }

private slots:
    void keptInside_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("expected");
        const QRect screen(0, 0, 1024, 768);
        QTest::newRow("inside already") << QRect(10, 20, 300, 200) << screen << QRect(10, 20, 300, 200);
        QTest::newRow("past the right edge") << QRect(900, 20, 300, 200) << screen << QRect(724, 20, 300, 200);
        QTest::newRow("past the bottom edge") << QRect(10, 700, 300, 200) << screen << QRect(10, 568, 300, 200);
        QTest::newRow("above and left") << QRect(-50, -9, 300, 200) << screen << QRect(0, 0, 300, 200);
        QTest::newRow("exactly filling") << QRect(5, 5, 1024, 768) << screen << QRect(0, 0, 1024, 768);
        QTest::newRow("wider than the area: its left edge in")
            << QRect(300, 100, 1100, 200) << screen << QRect(0, 100, 1100, 200);
        QTest::newRow("taller than the area: its title bar in")
            << QRect(10, -300, 300, 900) << screen << QRect(10, 0, 300, 900);
        QTest::newRow("second screen to the right")
            << QRect(2900, 50, 400, 300) << QRect(1024, 0, 1920, 1080) << QRect(2544, 50, 400, 300);
        QTest::newRow("area below a top panel") << QRect(10, 0, 300, 200) << QRect(0, 28, 1024, 740)
                                                << QRect(10, 28, 300, 200);
    }
    void keptInside()
    {
        QFETCH(QRect, frame);
        QFETCH(QRect, area);
        QFETCH(QRect, expected);
        QCOMPARE(::keptInside(frame, area), expected);
    }

    // Far off any screen: onto the nearest one.
    void screenAreaForFarOff()
    {
        QCOMPARE(screenAreaFor(QRect(-5000, 9000, 100, 100)), area());
        QCOMPARE(screenAreaFor(QRect(area().center(), QSize(10, 10))), area());
    }

    // Scenes in the main window's measures (618 x 461, menu entries and
    // pictures along its top left) and the card reader window's with its frame (466 x 509).
    void placeNear_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<QList<QRect>>("others");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("expected");
        const QSize reader(466, 509);
        const QRect big(0, 0, 1920, 1080);
        QTest::newRow("room on the right: beside it, tops aligned")
            << big << QRect(226, 181, 618, 461) << QList<QRect>{} << reader << QRect(QPoint(852, 181), reader);
        QTest::newRow("room only on the left")
            << big << QRect(1300, 181, 618, 461) << QList<QRect>{} << reader << QRect(QPoint(826, 181), reader);
        QTest::newRow("the right taken by another window: the left")
            << big << QRect(600, 181, 618, 461) << QList<QRect>{QRect(1226, 100, 400, 600)} << reader
            << QRect(QPoint(126, 181), reader);
        QTest::newRow("below the panel at the top") << QRect(0, 28, 1920, 1052) << QRect(0, 28, 618, 461)
                                                    << QList<QRect>{} << reader << QRect(QPoint(626, 28), reader);
        // 1280 x 1024: no side has room; least over the main window (the
        // right ends of its last key row), the menu entries and pictures clear.
        QTest::newRow("no room beside: least over the owner, the parts clear")
            << QRect(0, 0, 1280, 1024) << QRect(226, 181, 618, 461) << QList<QRect>{} << reader
            << QRect(QPoint(814, 515), reader);
        // 1024 x 768: clear of the parts only below them.
        QTest::newRow("no room beside or right of the parts: below them")
            << QRect(0, 0, 1024, 768) << QRect(226, 181, 618, 461) << QList<QRect>{} << reader
            << QRect(QPoint(0, 259), reader);
        QTest::newRow("larger than the screen: its title bar on it")
            << QRect(0, 0, 640, 480) << QRect(10, 10, 618, 461) << QList<QRect>{} << QSize(700, 600)
            << QRect(0, 0, 700, 600);
    }
    void placeNear()
    {
        QFETCH(QRect, area);
        QFETCH(QRect, owner);
        QFETCH(QList<QRect>, others);
        QFETCH(QSize, size);
        QFETCH(QRect, expected);
        // The menu entries and pictures of a main window at `owner`.
        const QList<QRect> parts{QRect(0, 0, 440, 22).translated(owner.topLeft()),
                                 QRect(16, 22, 320, 46).translated(owner.topLeft())};
        const QRect got = ::placeNear(size, {area, owner, parts, {owner}, others});
        QCOMPARE(got, expected);
        if (area.contains(got)) {
            for (const QRect &part : parts)
                QVERIFY(!got.intersects(part));
        }
    }

    // Where every place would cover a part, the one covering least.
    void placeNearCoversTheLeastWhereItMust()
    {
        const QRect area(0, 0, 800, 600), owner(182, 139, 618, 461);
        const QList<QRect> parts{QRect(182, 139, 440, 22), QRect(198, 161, 320, 46)};
        const QRect got = ::placeNear(QSize(472, 536), {area, owner, parts, {owner}, {}});
        QVERIFY(area.contains(got));
        // Against the right edge: only the right ends of the entries' and the
        // pictures' rows covered; at the top, least over the main window.
        QCOMPARE(got, QRect(328, 0, 472, 536));
    }

    // Without a shown owner: centred on the screen.
    void placeChildWindowWithoutOwner()
    {
        auto child = window(QSize(400, 300));
        ::placeChildWindow(child.get());
        QCOMPARE(QRect(child->pos(), child->size()).center(), area().center());
    }

    // A shown owner: beside it where there is room, as placeNear says.
    void placeChildWindowBesideItsOwner()
    {
        const QRect a = area();
        auto owner = window(QSize(200, 150));
        owner->move(a.topLeft() + QPoint(10, 20));
        owner->show();
        QVERIFY(QTest::qWaitForWindowExposed(owner.get()));
        auto child = window(QSize(150, 100), owner.get());
        ::placeChildWindow(child.get());
        QCOMPARE(child->pos(), a.topLeft() + QPoint(10 + 200 + 8, 20));
    }

    // A window larger than the screen keeps its title bar on it.
    void centreWindowKeepsTheTitleBarOnScreen()
    {
        auto w = std::make_unique<QWidget>(nullptr, Qt::Window);
        w->setFixedSize(area().size() + QSize(200, 200));
        centreWindow(w.get());
        QCOMPARE(w->pos(), area().topLeft());
        // One that fits is centred as before, its assumed frame counted.
        w->setFixedSize(200, 100);
        centreWindow(w.get());
        const QSize outer = outerSize(w.get());
        const QRect screen = w->screen()->geometry();
        QCOMPARE(w->pos(), QPoint(screen.x() + (screen.width() - outer.width()) / 2,
                                  screen.y() + (screen.height() - outer.height()) / 2));
    }
};

QTEST_MAIN(TestWindowPlace)
#include "tst_windowplace.moc"

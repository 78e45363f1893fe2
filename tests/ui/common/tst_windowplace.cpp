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

    void placeChildWindow_data()
    {
        QTest::addColumn<QPoint>("ownerAt");  // the owner's top left; (-1, -1): no owner
        QTest::addColumn<QString>("expected");
        QTest::newRow("owner in the middle") << QPoint(250, 150) << "centred over it";
        QTest::newRow("owner at the top left") << QPoint(0, 0) << "top left";
        QTest::newRow("owner at the bottom right") << QPoint(-2, -2) << "bottom right";
        QTest::newRow("no owner") << QPoint(-1, -1) << "centred on the screen";
    }
    void placeChildWindow()
    {
        QFETCH(QPoint, ownerAt);
        QFETCH(QString, expected);
        const QRect a = area();
        auto owner = window(QSize(300, 200));
        if (ownerAt == QPoint(-2, -2))
            ownerAt = QPoint(a.right() + 1 - 300, a.bottom() + 1 - 200);
        std::unique_ptr<QWidget> child;
        if (ownerAt != QPoint(-1, -1)) {
            owner->move(ownerAt);
            owner->show();
            QVERIFY(QTest::qWaitForWindowExposed(owner.get()));
            child = window(QSize(400, 300), owner.get());
        } else {
            child = window(QSize(400, 300));
        }

        ::placeChildWindow(child.get());

        QRect place(child->pos(), child->size());
        QVERIFY(a.contains(place));
        if (expected == u"centred over it")
            QCOMPARE(place.center(), owner->geometry().center());
        else if (expected == u"top left")
            QCOMPARE(place.topLeft(), a.topLeft());
        else if (expected == u"bottom right")
            QCOMPARE(place.bottomRight(), a.bottomRight());
        else
            QCOMPARE(place.center(), a.center());
    }

    void placeBeside_data()
    {
        QTest::addColumn<int>("ownerLeft");
        QTest::addColumn<int>("ownerWidth");
        QTest::addColumn<QString>("expected");
        QTest::newRow("room on the right") << 0 << 300 << "right";
        QTest::newRow("room only on the left") << -1 << 300 << "left";  // -1: against the right edge
        QTest::newRow("no room either side, more on the right") << 10 << 0 << "on the screen, right";
    }
    void placeBeside()
    {
        QFETCH(int, ownerLeft);
        QFETCH(int, ownerWidth);
        QFETCH(QString, expected);
        const QRect a = area();
        const QSize panel(250, 300);
        if (ownerWidth == 0)
            ownerWidth = a.width() - panel.width() + 20 - ownerLeft;  // neither side has room
        if (ownerLeft < 0)
            ownerLeft = a.right() + 1 - ownerWidth;
        auto owner = window(QSize(ownerWidth, 200));
        owner->move(a.left() + ownerLeft, a.top() + 40);
        owner->show();
        QVERIFY(QTest::qWaitForWindowExposed(owner.get()));
        auto beside = window(panel);

        ::placeBeside(beside.get(), owner.get());

        const QRect place(beside->pos(), panel);
        QVERIFY(a.contains(place));
        QCOMPARE(place.top(), owner->y());
        if (expected == u"right")
            QVERIFY(place.left() > owner->geometry().right());
        else if (expected == u"left")
            QVERIFY(place.right() < owner->x());
        else
            QCOMPARE(place.right(), a.right());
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

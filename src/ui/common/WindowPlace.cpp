#include "ui/common/WindowPlace.h"

#include "ui/common/FixedWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <array>
#include <cmath>
#include <utility>

namespace {

int placeInside(int start, int length, int areaStart, int areaLength)
{
    if (length >= areaLength)
        return areaStart;
    return qBound(areaStart, start, areaStart + areaLength - length);
}

qint64 overlap(const QRect &a, const QRect &b)
{
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : qint64(both.width()) * both.height();
}

double distance(const QPoint &p, const QRect &r)
{
    const int dx = p.x() < r.left() ? r.left() - p.x() : p.x() > r.right() ? p.x() - r.right() : 0;
    const int dy = p.y() < r.top() ? r.top() - p.y() : p.y() > r.bottom() ? p.y() - r.bottom() : 0;
    return std::hypot(double(dx), double(dy));
}

void moveFrameTo(QWidget *window, const QPoint &topLeft)
{
    // A window's place is its frame's: move() puts the frame there.
    if (window->pos() != topLeft)
        window->move(topLeft);
}

}  // namespace

QRect keptInside(QRect frame, const QRect &area)
{
    frame.moveTo(placeInside(frame.left(), frame.width(), area.left(), area.width()),
                 placeInside(frame.top(), frame.height(), area.top(), area.height()));
    return frame;
}

QRect screenAreaFor(const QRect &frame)
{
    const QScreen *best = nullptr;
    qint64 bestOverlap = 0;
    double nearest = 0;
    for (const QScreen *screen : QGuiApplication::screens()) {
        const qint64 o = overlap(frame, screen->geometry());
        if (o > bestOverlap) {
            best = screen;
            bestOverlap = o;
        }
    }
    if (!best) {
        for (const QScreen *screen : QGuiApplication::screens()) {
            const double d = distance(frame.center(), screen->geometry());
            if (!best || d < nearest) {
                best = screen;
                nearest = d;
            }
        }
    }
    return best ? best->availableGeometry() : frame;
}

QRect frameRect(const QWidget *window)
{
    if (window->windowFlags() & Qt::FramelessWindowHint)
        return QRect(window->pos(), window->size());
    if (window->isVisible())
        return window->frameGeometry();
    return QRect(window->pos(), outerSize(window));
}

void keepOnScreen(QWidget *window)
{
    const QRect frame = frameRect(window);
    moveFrameTo(window, keptInside(frame, screenAreaFor(frame)).topLeft());
}

namespace {

constexpr int Gap = 8;  // between windows side by side

qint64 coveredParts(const QRect &frame, const QList<QRect> &parts)
{
    qint64 covered = 0;
    for (const QRect &r : parts)
        covered += overlap(frame, r);
    return covered;
}

// Whether the program knows where a shown window is. Under some window
// managers Qt is sometimes left with a frame smaller than the window itself
// (and the window at 0,0) while the window is elsewhere: no place can be
// chosen by it then. A window without a frame has only its own place.
bool placeKnown(const QWidget *window)
{
    if (window->windowFlags() & Qt::FramelessWindowHint)
        return true;
    const QRect frame = window->frameGeometry();
    return frame.width() >= window->width() && frame.height() >= window->height();
}

}  // namespace

QRect placeNear(const QSize &size, const PlaceSurroundings &around)
{
    const QRect &by = around.owner;
    const int w = size.width(), h = size.height();
    // Lefts and tops worth trying: beside the owner first (right, then left,
    // tops aligned), then against the screen's edges, then clear of each part
    // and window, a gap away and flush. The least covered lies among the
    // places whose edges meet a part's or the screen's.
    QList<int> lefts{by.right() + 1 + Gap, by.left() - Gap - w, around.area.right() + 1 - w, around.area.left()};
    QList<int> tops{by.top(), by.bottom() + 1 + Gap, by.top() - Gap - h, around.area.top(),
                    around.area.bottom() + 1 - h};
    for (const QList<QRect> *rects : {&around.reachable, &around.ownerWorking, &around.others}) {
        for (const QRect &r : *rects) {
            lefts << r.right() + 1 + Gap << r.left() - Gap - w << r.right() + 1 << r.left() - w << r.left()
                  << r.right() + 1 - w;
            tops << r.bottom() + 1 + Gap << r.top() - Gap - h << r.bottom() + 1 << r.top() - h << r.top()
                 << r.bottom() + 1 - h;
        }
    }

    QRect best;
    std::array<qint64, 3> bestCost{};
    for (const int top : tops) {
        for (const int left : lefts) {
            const QRect frame = keptInside(QRect(QPoint(left, top), size), around.area);
            const std::array<qint64, 3> cost{coveredParts(frame, around.reachable),
                                             coveredParts(frame, around.ownerWorking),
                                             overlap(frame, by) + coveredParts(frame, around.others)};
            // The first of equals wins: the order above is the order of preference.
            if (best.isEmpty() || cost < bestCost) {
                best = frame;
                bestCost = cost;
            }
        }
    }
    return best;
}

PlaceSurroundings surroundingsOf(const QWidget *window, const QWidget *owner)
{
    PlaceSurroundings around;
    if (owner)
        around.owner = frameRect(owner);
    around.area = screenAreaFor(owner ? around.owner : frameRect(window));
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other == window || !other->isVisible() || !placeKnown(other))
            continue;
        const Qt::WindowType type = other->windowType();
        if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool)
            continue;  // menus, tooltips
        const auto *parts = dynamic_cast<const ReachableParts *>(other);
        if (parts)
            around.reachable << parts->reachableParts();
        if (other != owner)
            around.others << frameRect(other);
        else
            around.ownerWorking = parts ? parts->workingParts() : QList<QRect>{around.owner};
    }
    return around;
}

void placeChildWindow(QWidget *window, const QWidget *owner)
{
    if (!owner && window->parentWidget())
        owner = window->parentWidget()->window();
    if (owner && owner->isVisible() && placeKnown(owner)) {
        moveFrameTo(window, placeNear(frameRect(window).size(), surroundingsOf(window, owner)).topLeft());
        return;
    }
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect frame = frameRect(window);
    frame.moveCenter(area.center());
    moveFrameTo(window, keptInside(frame, area).topLeft());
}

QRect ownerMadeRoom(const QSize &size, const PlaceSurroundings &around)
{
    const QRect &by = around.owner, &area = around.area;
    const int need = size.width() + Gap;
    if (by.width() + need > area.width() || area.right() - by.right() >= need || by.left() - area.left() >= need)
        return by;
    // Left to make room on the right, or right to make room on the left: the smaller move first.
    QRect moved[2] = {by.translated(area.right() + 1 - need - by.width() - by.left(), 0),
                      by.translated(area.left() + need - by.left(), 0)};
    if (qAbs(moved[1].left() - by.left()) < qAbs(moved[0].left() - by.left()))
        std::swap(moved[0], moved[1]);
    const qint64 coveredNow = coveredParts(by, around.reachable);
    for (const QRect &frame : moved) {
        if (coveredParts(frame, around.reachable) <= coveredNow)
            return frame;
    }
    return by;
}

void makeRoomBeside(QWidget *owner, const QSize &size)
{
    PlaceSurroundings around = surroundingsOf(owner, nullptr);
    around.owner = frameRect(owner);
    moveFrameTo(owner, ownerMadeRoom(size, around).topLeft());
}

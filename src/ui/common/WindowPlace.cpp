#include "ui/common/WindowPlace.h"

#include "ui/common/FixedWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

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
    if (window->isVisible())
        return window->frameGeometry();
    return QRect(window->pos(), outerSize(window));
}

void keepOnScreen(QWidget *window)
{
    const QRect frame = frameRect(window);
    moveFrameTo(window, keptInside(frame, screenAreaFor(frame)).topLeft());
}

void placeChildWindow(QWidget *window)
{
    QRect frame = frameRect(window);
    const QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    QRect area;
    if (owner && owner->isVisible()) {
        const QRect over = frameRect(owner);
        area = screenAreaFor(over);
        frame.moveCenter(over.center());
    } else {
        const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        area = screen->availableGeometry();
        frame.moveCenter(area.center());
    }
    moveFrameTo(window, keptInside(frame, area).topLeft());
}

void placeBeside(QWidget *window, const QWidget *owner)
{
    constexpr int Gap = 8;
    const QRect by = frameRect(owner);
    const QRect area = screenAreaFor(by);
    QRect frame = frameRect(window);
    const int right = by.right() + 1 + Gap, left = by.left() - Gap - frame.width();
    const int roomRight = area.right() - by.right(), roomLeft = by.left() - area.left();
    if (right + frame.width() <= area.right() + 1)
        frame.moveLeft(right);
    else if (left >= area.left())
        frame.moveLeft(left);
    else if (roomRight >= roomLeft)
        frame.moveRight(area.right());
    else
        frame.moveLeft(area.left());
    frame.moveTop(by.top());
    moveFrameTo(window, keptInside(frame, area).topLeft());
}

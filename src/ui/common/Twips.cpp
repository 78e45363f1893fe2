#include "ui/common/Twips.h"

#include "ui/common/FixedWindow.h"
#include "ui/common/WindowPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

static double logicalDpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

int twipsToPixels(int twips) { return qRound(twips * logicalDpi() / 1440.0); }

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

void centreWindow(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize size = outerSize(window);  // the frame counts, known or assumed
    const QRect centred(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2,
                        size.width(), size.height());
    // Clear of panels, and a window larger than the screen keeps its title bar on it.
    window->move(keptInside(centred, screen->availableGeometry()).topLeft());
}

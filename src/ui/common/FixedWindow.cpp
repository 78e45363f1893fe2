#include "ui/common/FixedWindow.h"

#include "ui/common/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void SetFixedOuterSize(QWidget *window, int widthTwips, int heightTwips)
{
    window->setFixedSize(TwipsToPixels(widthTwips - AssumedFrameWidthTwips),
                         TwipsToPixels(heightTwips - AssumedFrameHeightTwips));
}

QSize OuterSize(const QWidget *window)
{
    const QSize inner = window->size();
    const QSize outer = window->frameGeometry().size();
    if (window->testAttribute(Qt::WA_WState_Created) && outer != inner)
        return outer;
    return inner + QSize(TwipsToPixels(AssumedFrameWidthTwips), TwipsToPixels(AssumedFrameHeightTwips));
}

void CentreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize outer = OuterSize(window);
    window->move(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
}

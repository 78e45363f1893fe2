/*
 * Maps a window's outer size in twips to its inner pixel size by removing the assumed frame, and
 * reads the outer size back, preferring the real frame.
 */
#include "ui/common/FixedWindow.h"

#include "ui/common/Twips.h"

#include <QWidget>

void setFixedOuterSize(QWidget *window, int widthTwips, int heightTwips)
{
    window->setFixedSize(twipsToPixels(widthTwips - AssumedFrameWidthTwips),
                         twipsToPixels(heightTwips - AssumedFrameHeightTwips));
}

QSize outerSize(const QWidget *window)
{
    const QSize inner = window->size();
    if (window->windowFlags() & Qt::FramelessWindowHint)
        return inner;
    const QSize outer = window->frameGeometry().size();
    // Until the window is created, or while its frame equals the window itself, the real frame
    // size is unknown.
    if (window->testAttribute(Qt::WA_WState_Created) && outer != inner)
        return outer;
    return inner + QSize(twipsToPixels(AssumedFrameWidthTwips), twipsToPixels(AssumedFrameHeightTwips));
}

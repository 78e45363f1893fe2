#include "ui/common/FixedWindow.h"

#include "ui/common/Twips.h"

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

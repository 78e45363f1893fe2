#include "ui/common/FittedText.h"

#include <QFontMetrics>

bool textFits(const QFont &font, const QRect &area, int flags, const QString &text)
{
    const QRect needed = QFontMetrics(font).boundingRect(area, flags, text);
    return needed.width() <= area.width() && needed.height() <= area.height();
}

QFont fittedFont(QFont font, const QRect &area, int flags, const QString &text)
{
    for (qreal size = font.pointSizeF(); size > SmallestCaptionPointSize; size -= 0.5) {
        font.setPointSizeF(size);
        if (textFits(font, area, flags, text))
            return font;
    }
    font.setPointSizeF(SmallestCaptionPointSize);
    return font;
}

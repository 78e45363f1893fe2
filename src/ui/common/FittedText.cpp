#include "ui/common/FittedText.h"

#include <QFontMetrics>

#include <cmath>

bool textFits(const QFont &font, const QRect &area, int flags, const QString &text)
{
    const QRect needed = QFontMetrics(font).boundingRect(area, flags, text);
    return needed.width() <= area.width() && needed.height() <= area.height();
}

QFont fittedFont(QFont font, const QRect &area, int flags, const QString &text)
{
    if (textFits(font, area, flags, text))
        return font;
    // The sizes full - k/2 above the smallest, k = 1..last. A smaller size
    // never needs more room, so the first k that fits is found by halving the
    // range: a few sizes measured (each a font engine to load) instead of all.
    const qreal full = font.pointSizeF();
    const int last = int(std::ceil((full - SmallestCaptionPointSize) * 2)) - 1;
    auto fitsAt = [&](int k) {
        font.setPointSizeF(full - 0.5 * k);
        return textFits(font, area, flags, text);
    };
    int low = 1, high = last + 1;  // high: none of them fits
    while (low < high) {
        const int middle = (low + high) / 2;
        if (fitsAt(middle))
            high = middle;
        else
            low = middle + 1;
    }
    font.setPointSizeF(low <= last ? full - 0.5 * low : SmallestCaptionPointSize);
    return font;
}

#pragma once

#include <QString>

// "1 keyboard", "3 keyboards": a count and its noun, the singular for one.
inline QString countText(qsizetype count, const QString &one, const QString &many)
{
    return QString::number(count) + u' ' + (count == 1 ? one : many);
}

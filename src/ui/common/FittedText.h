#pragma once

#include <QFont>
#include <QRect>
#include <QString>

// A caption drawn in a small button is never cut: when it does not fit at the
// button's own font it is drawn smaller.

// The smallest size a caption is made; small enough for every shipped caption.
inline constexpr qreal SmallestCaptionPointSize = 5.0;

// `font` at its own size when `text`, drawn with `flags` (alignment, wrapping),
// fits `area`; otherwise at the largest size, in half points, at which it fits
// (a smaller size never needs more room).
QFont fittedFont(QFont font, const QRect &area, int flags, const QString &text);

// True when `text` drawn in `font` with `flags` fits `area`.
bool textFits(const QFont &font, const QRect &area, int flags, const QString &text);

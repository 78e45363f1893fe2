#pragma once

#include <QSize>

class QWidget;

// Fixed-size windows are given by their outer size in twips, border and title
// bar included. Before a window is first shown its frame is not known, so the
// frame of a fixed single border with a title bar is assumed.
inline constexpr int AssumedFrameWidthTwips = 90;    // both side borders
inline constexpr int AssumedFrameHeightTwips = 405;  // title bar and both borders

// Fixes the window's inner size so that its outer size is about the given one.
void setFixedOuterSize(QWidget *window, int widthTwips, int heightTwips);

// The outer size in pixels: the real frame once shown, the assumed one before.
QSize outerSize(const QWidget *window);

#pragma once

#include <QRect>

class QWidget;

// Places and sizes are given in twips, 1440 to the inch; at the screen's
// logical DPI of 96 that is 15 twips to a pixel.
int TwipsToPixels(int twips);
QRect TwipsRect(int left, int top, int width, int height);

// Places a window of the given geometry at the centre of its screen:
// left = (screen width - window width) halved by integer division, in twips.
void CentreWindow(QWidget *window);

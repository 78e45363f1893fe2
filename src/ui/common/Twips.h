#pragma once

#include <QRect>

class QWidget;

// Places and sizes are given in twips, 1440 to the inch; at the screen's
// logical DPI of 96 that is 15 twips to a pixel.
int twipsToPixels(int twips);
QRect twipsRect(int left, int top, int width, int height);

// Places a window at the centre of its screen, its frame included:
// left = (screen width - window width) halved by integer division; then moved
// as little as keeps it wholly within the screen's available area.
void centreWindow(QWidget *window);

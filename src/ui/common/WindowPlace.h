#pragma once

#include <QRect>

class QWidget;

// Where windows open: wholly on the screen they open on, and the windows that
// belong to the main window over or beside it, so that none opens off-screen
// or far from the window it was opened from. Places are frame places (title
// bar and borders included; assumed until the window has been shown).

// `frame` moved, not resized, to lie wholly inside `area`; one larger than the
// area keeps its top left corner (its title bar) inside.
QRect keptInside(QRect frame, const QRect &area);

// The available area (without panels) of the screen holding the largest part of
// `frame`, or of the screen nearest to it when none holds any.
QRect screenAreaFor(const QRect &frame);

// The window's frame as it is or will be: its place and its outer size.
QRect frameRect(const QWidget *window);

// Moves the window wholly onto the screen it is on.
void keepOnScreen(QWidget *window);

// A window about to be shown: centred over the window it belongs to (its
// parent's window) when that is shown, otherwise centred on its screen, and
// wholly on that screen.
void placeChildWindow(QWidget *window);

// `window` beside `owner` on owner's screen: to its right where it fits there,
// else to its left, else on the side with more room, overlapping the owner as
// little as the screen allows; tops aligned, wholly on the screen.
void placeBeside(QWidget *window, const QWidget *owner);

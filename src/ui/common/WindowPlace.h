#pragma once

#include <QList>
#include <QRect>

class QWidget;

// Where windows open: wholly on the screen they open on, and the windows that
// belong to another beside it where the screen has room, never over what must
// stay reachable (the main window's menu entries and pictures), so that a
// click meant for one window never lands on another. Places are frame places
// (title bar and borders included; assumed until the window has been shown).

// A window whose parts no other window of the program may cover, in screen
// coordinates.
class ReachableParts {
public:
    virtual ~ReachableParts() = default;
    // Never covered where any place avoids them.
    virtual QList<QRect> reachableParts() const = 0;
    // What the user works on in it besides: covered by the windows it owns
    // only where no place avoids them (the whole of a window without this).
    virtual QList<QRect> workingParts() const = 0;
};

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

// What a window's place is chosen among, in screen coordinates.
struct PlaceSurroundings {
    QRect area;                // the screen's available area
    QRect owner;               // the frame of the window it belongs to
    QList<QRect> reachable;    // parts no window may cover
    QList<QRect> ownerWorking; // what the user works on in the owner
    QList<QRect> others;       // the frames of the program's other windows
};

// The frame for a window of `size` near its owner: beside it, to the right
// where that fits, else to the left, tops aligned; where neither fits, the
// place on the screen that covers least of the reachable parts, then least of
// the owner's working parts, then least of the owner and the other windows.
// Always wholly on the area (a window larger than the area keeps its title bar
// on it).
QRect placeNear(const QSize &size, const PlaceSurroundings &around);

// A window about to be shown, placed by placeNear beside `owner` (by default
// the window of its parent) with the reachable parts of the program's windows;
// a window without a shown owner, or one whose place the program cannot
// know, is centred on its screen.
void placeChildWindow(QWidget *window, const QWidget *owner = nullptr);

// The owner's frame moved along its row as little as needed for a window of
// `size` to fit beside it, where it does not fit yet but the area is wide
// enough for both and the move covers no more of the reachable parts; else
// the owner's frame as it is.
QRect ownerMadeRoom(const QSize &size, const PlaceSurroundings &around);

// Moves `owner` as ownerMadeRoom says, before a window of `size` opens beside it.
void makeRoomBeside(QWidget *owner, const QSize &size);

// The surroundings placeChildWindow uses for `window` beside `owner` (none:
// no owner, the area of the window's screen).
PlaceSurroundings surroundingsOf(const QWidget *window, const QWidget *owner);

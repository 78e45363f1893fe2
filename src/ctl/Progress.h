#pragma once

#include <QString>

// The progress line vx63ctl keeps on a terminal's standard error while it
// talks to the keyboard: what it does, a bar, the count of commands and the
// step the last one belonged to, all on one line that is redrawn in place:
//   "Programming [##########..........]  23/60  key 20"
// Starts with a carriage return; at most 79 characters wide.
QString progressLine(const QString &what, int done, int total, const QString &step);

// Blanks out the progress line and returns to its start.
QString clearedProgressLine();

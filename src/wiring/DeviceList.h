#pragma once

#include "hid/HidapiDriver.h"

#include <QString>

// One attached device as `vx63ctl list` prints it: a block of lines a user can
// paste whole into a bug report. Ends with a line feed.
QString identityBlock(const AttachedKeyboard &k);

// Text on one line: carriage returns and line feeds become blanks, other
// control characters are shown escaped ("\x1b").
QString oneLine(QString text);

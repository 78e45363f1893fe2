#pragma once

#include <QString>

struct AppContext;
class Prompter;

// Before a command talks to the keyboard. False, with the user told, when it
// cannot be reached: it is restarting after taking its card reader defaults,
// or the program closed the link and it does not open again now. A link never
// opened (no keyboard at the start) is left to the command as it was.
bool reachKeyboard(AppContext &ctx);

// Before a command that changes the keyboard's mode (reading back, programming,
// the card reader's read and defaults): a running key test is ended first, so
// its mode-end frames go out before the command's own; then reachKeyboard.
bool beginModeCommand(AppContext &ctx);

// The one message for a command that does not reach the keyboard; `why` is
// its second line.
void tellKeyboardNotReached(Prompter &prompter, const QString &why);

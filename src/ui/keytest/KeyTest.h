#pragma once

#include <QtGlobal>

#include <functional>

struct AppContext;
class KeyTestWindow;
class Link;
class QWidget;

// The code a key report carries for key 1..40: column * 8 + row, counted from
// the top left of the 8 rows of 5.
constexpr quint8 keyPositionCode(int key) { return quint8((key - 1) % 5 * 8 + (key - 1) / 5); }

// The whole key test: reads the keys back, redraws the main window's captions
// through `drawKeyCaptions`, puts the keyboard into key-test mode, shows the
// test window without blocking and runs keyTestLoop until the test ends, then
// hides the window and returns the keyboard to normal mode. While a test runs,
// a second call only brings its window forward. The window is kept under
// `parent` for the next test; without a parent it is deleted at the end. When
// `parent` (the main window) is closed with the full keyboard connected, or a
// command that changes the keyboard's mode starts (ctx.endKeyTest), the test
// ends at once: its window closes and the mode-end sequence goes out before
// the link is closed or the command's frames are sent. A keyboard that cannot
// be reached (reachKeyboard) starts no test.
void runKeyTest(AppContext &ctx, QWidget *parent, const std::function<void()> &drawKeyCaptions);

// Marks every key and key-lock position the keyboard reports on `window` until
// the test is stopped, the window closes or all 44 have been seen. Window
// events are handled once a pass, through the prompter.
void keyTestLoop(AppContext &ctx, KeyTestWindow *window);

// E5 45 33 31 (answer dropped), then E5 45 31 31 and E5 45 32 31 acknowledged:
// the keyboard back in normal mode.
void modeEndSequence(Link &link);

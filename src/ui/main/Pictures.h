#pragma once

#include <QIcon>
#include <QPixmap>

// The pictures of the main window's six commands and the window icon, drawn
// for this program.
enum class Picture { OpenFile, SaveFile, ReadKeyboard, ProgramKeyboard, TestKey, Exit };

// The picture fitted into `size` (logical pixels) at the screen's pixel ratio.
QPixmap drawPicture(Picture picture, QSize size, qreal devicePixelRatio = 1.0);

QIcon programIcon();

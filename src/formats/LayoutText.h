#pragma once

#include "model/KeyRecord.h"
#include "model/KeyTables.h"

#include <QString>

// A configuration for a person to read on a terminal: the 8 x 5 keys as a grid
// of the captions the main window draws, the definitions the captions do not
// show whole, the key-lock positions, and the card reader and beep settings in
// words (left out without `withSettings`: a key file holds none). Lines end in "\n".
QString layoutText(const KeyTables &t, const Configuration &config, bool withSettings = true);

#pragma once

#include "device/UsbDriver.h"
#include "model/KeyRecord.h"
#include "model/KeyTables.h"

struct AppContext;

// Reading back what the keyboard holds. A query the keyboard does not
// acknowledge leaves its record as it was and says nothing.
void readKey(AppContext &ctx, int key);
void readKeyLock(AppContext &ctx, int position);
void readAllKeys(AppContext &ctx);  // keys 1..40, key-lock positions 1..4
void readFirmwareVersion(AppContext &ctx);
void readDeviceImage(AppContext &ctx);

// The answers taken apart, for the read-back and for the simulated keyboard's
// own memory file.
void decodeKeyReport(const KeyTables &tables, int key, const Report &data, KeyRecord &record);
void decodeKeyLockReport(const KeyTables &tables, const Report &data, KeyRecord &record);
QString decodeVersionReport(const Report &data);

// Opens the link at start: the four identities, then the start frames.
// Returns KeyboardFound.
bool startLink(AppContext &ctx);

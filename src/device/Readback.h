#pragma once

#include "device/UsbDriver.h"
#include "model/KeyRecord.h"
#include "model/KeyTables.h"

struct AppContext;

// Reading back what the keyboard holds. A query the keyboard does not
// acknowledge leaves its record as it was and says nothing.
void ReadKey(AppContext &ctx, int key);
void ReadKeyLock(AppContext &ctx, int position);
void ReadAllKeys(AppContext &ctx);  // keys 1..40, key-lock positions 1..4
void ReadFirmwareVersion(AppContext &ctx);
void ReadDeviceImage(AppContext &ctx);

// The answers taken apart, for the read-back and for the simulated keyboard's
// own memory file.
void DecodeKeyReport(const KeyTables &tables, int key, const Report &data, KeyRecord &record);
void DecodeKeyLockReport(const KeyTables &tables, const Report &data, KeyRecord &record);
QString DecodeVersionReport(const Report &data);

// Opens the link at start: the four identities, then the start frames.
// Returns KeyboardFound.
bool StartLink(AppContext &ctx);

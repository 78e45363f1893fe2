#pragma once

#include "device/Link.h"
#include "device/Prompter.h"
#include "model/AppPaths.h"
#include "model/KeyRecord.h"
#include "model/KeyTables.h"

// What lives for the whole run, shared by every window and sequence: the key
// code tables, the configuration, the flags, the link and the prompter. Each
// test builds a fresh one.
struct AppContext {
    AppContext(UsbDriver &driver, Prompter &prompter, AppPaths paths)
        : link(driver, prompter), prompter(prompter), paths(std::move(paths))
    {
    }

    KeyTables tables;
    Configuration config;  // KeyTable, KeyLockTable, DeviceImage

    bool ConfigModified = false;   // changed by an editor since the last file write or load
    bool SavedSinceEdit = false;   // written to a file since the last key button click
    bool KeyboardFound = false;
    bool VersionKnown = false;
    QString FirmwareVersionText = QStringLiteral("00");
    bool ProgramAllRunning = false;
    bool BeepRunning = false;
    bool MsrSendEnabled = false;

    Link link;  // holds the device-kind flags
    Prompter &prompter;
    AppPaths paths;  // the key tables, default.txt and the default settings file
};

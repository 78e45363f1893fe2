#pragma once

#include "device/Link.h"
#include "device/Prompter.h"
#include "model/AppPaths.h"
#include "model/KeyRecord.h"
#include "model/KeyTables.h"
#include "model/Legends.h"

#include <functional>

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
    Legends legends;       // saved and loaded with the settings file, beside it

    bool ConfigModified = false;   // changed by an editor since the last file write or load
    bool SavedSinceEdit = false;   // written to a file since the last key button click
    bool KeyboardFound = false;
    bool VersionKnown = false;
    QString FirmwareVersionText = QStringLiteral("00");
    bool ProgramAllRunning = false;
    bool BeepRunning = false;
    bool MsrSendEnabled = false;
    // Whether programming may send what memory holds rather than overwrite the
    // keyboard with something nobody chose. Key-lock positions 5 and 6 cannot be
    // read back: they are known once a settings file, or the default key file
    // at a start without read-back, gave them. The settings image is known once
    // read from the keyboard or loaded from a settings file.
    bool ExtraLockPositionsKnown = false;
    bool ImageKnown = false;
    // Set while a key test runs: ends it at once (its window closes, the
    // keyboard is put back into normal mode) and empties itself.
    std::function<void()> endKeyTest;
    // Set by the main window: before something loads over the configuration,
    // asks to save unsaved changes (save, discard or cancel). False: the user
    // cancelled, and everything is to stay as it was.
    std::function<bool()> confirmReplacing;

    // A change to the configuration (keys, key lock, legends, card reader and
    // beep values kept in memory): unsaved until the next file write, whatever
    // was saved before it.
    void markModified()
    {
        ConfigModified = true;
        SavedSinceEdit = false;
    }

    Link link;  // holds the device-kind flags
    Prompter &prompter;
    AppPaths paths;  // the key tables, default.txt and the default settings file
};

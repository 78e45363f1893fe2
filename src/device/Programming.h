#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>

struct AppContext;

// Set one definition at once: a confirmation (unless the whole keyboard is
// being programmed), then the frame, and word when it could not be sent.
void setSingleKey(AppContext &ctx, int key, int makeIndex, int attributeIndex);
void setStringKey(AppContext &ctx, int key, const std::array<qint16, 17> &codes);
void setKeyLock(AppContext &ctx, int position, int makeIndex, int attributeIndex);

// Key k and key-lock position p of the configuration, as programming sends
// them (with ProgramAllRunning set: no confirmation).
void sendKey(AppContext &ctx, int key);
void sendKeyLockPosition(AppContext &ctx, int position);

// What the window shows while the keys are programmed.
struct ProgramKeysView {
    std::function<void(int value)> setProgress;  // 0..100
    std::function<void(bool visible)> showProgress;
};

// Sends all 40 keys and the key-lock positions, then writes the default
// settings file. Positions 5 and 6 are sent only when known (see AppContext).
// False when the keyboard stopped answering (the file is then not written) or
// the file could not be written; the user was told either way.
bool programKeys(AppContext &ctx, const ProgramKeysView &view = {});

// What programming left out because the program does not know what it would
// send (key-lock positions 5 and 6; with `settingsToo`, the settings image),
// as one message for the user; empty when nothing was left out.
QString leftOutNotice(const AppContext &ctx, bool settingsToo);

// What "ProgramAll" sends after the keys: the eight preamble and postamble
// fields, the four track options of image byte 49, the two volumes.
void sendAmbleFields(AppContext &ctx);
void sendTrackOptions(AppContext &ctx);
void sendVolumes(AppContext &ctx);
// One of them: AmbleFields[index], MsrOptions[index] (0..3), a volume.
void sendAmbleField(AppContext &ctx, int index);
void sendTrackOption(AppContext &ctx, int index);
void sendBuzzerVolume(AppContext &ctx);
void sendKeyBeepVolume(AppContext &ctx);

// Writes the configuration to the default settings file in the application
// folder, marking it saved; tells the user and returns false when it fails.
bool writeDefaultSettingsFile(AppContext &ctx);

#pragma once

#include "device/Link.h"
#include "model/SettingsImage.h"

#include <optional>
#include <span>
#include <vector>

// Every frame the program sends. Each builds its bytes in the link's command
// buffer and writes them with the operation the keyboard expects: write only,
// acknowledged send, or query.

// E7 frames: the card reader settings and the settings image.
void beginE7Frame(Link &link);
void endE7Frame(Link &link);  // E6, then acknowledged send
// Buzzer test frames: F3 7F F3, the code, then acknowledged send.
void beginBeepFrame(Link &link);
void endBeepFrame(Link &link);

// E5 45 31 31, E5 45 32 31, E5 45 33 31; write only.
void sendStartSequence(Link &link);

// Queries; empty when the keyboard did not acknowledge.
std::optional<Report> versionRead(Link &link);                 // E5 56
std::optional<Report> keyRead(Link &link, quint8 matrixCode);  // E5 4B m
std::optional<Report> keyLockRead(Link &link, quint8 position);  // E5 4C p
std::optional<Report> lockPositionRead(Link &link);            // E5 4D
std::optional<std::array<Report, 2>> msrImageRead(Link &link); // E7 63
// E5 45 33 31 as a query whose answer is read and dropped.
void modeFrameEnd31(Link &link);

// Acknowledged.
void modeFrame(Link &link, char first, char second);  // E5 45 first second
void buzzerVolumeFrame(Link &link, quint8 volume);     // E5 42 v
void keyBeepVolumeFrame(Link &link, quint8 volume);    // E5 44 v
void singleKeyFrame(Link &link, quint8 matrixCode, quint8 makeCode, quint8 attributeCode);
// EA m E9 00 k EA k E8 c1..cn 00 F4
void stringKeyFrame(Link &link, quint8 matrixCode, quint8 keyNumber, const std::vector<quint8> &makeCodes);
void keyLockDefineFrame(Link &link, quint8 position, quint8 makeCode, quint8 attributeCode);
void msrOptionFrame(Link &link, quint8 option, bool on);  // E7 x 31|30 E6
void ambleFrame(Link &link, quint8 field, std::span<const quint8> bytes);
void msrDefaultFrame(Link &link);  // E7 60
void beepTestFrame(Link &link, quint8 test);

inline constexpr quint8 BeepSingle = 0x28;
inline constexpr quint8 BeepInterval = 0x29;
inline constexpr quint8 BeepPersist = 0x2A;

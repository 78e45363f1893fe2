#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

// The configuration of one key or key-lock position.
struct KeyRecord {
    qint16 KeyNumber = 0;       // key 1..40 or key-lock position 1..6
    qint16 MakeIndex = 0;       // single key: key-code index of its make code
    qint16 AttributeIndex = 0;  // single key: modifier state; 2 is shift
    // String key: key-code indexes 1..16 in typing order, -1 an empty place;
    // entry 0 is unused but travels with the record.
    std::array<qint16, 17> Codes{};
    QString DisplayText;
    bool IsStringKey = false;

    bool operator==(const KeyRecord &) const = default;
};

inline constexpr int KeyCount = 40;
inline constexpr int KeyLockPositionCount = 6;  // 1..4 on the lock, 5..6 file-only
inline constexpr int DeviceImageSize = 128;
// The four positions of the key lock, as the keyboard's lock is marked.
inline constexpr const char *KeyLockNames[4] = {"LOCK", "OP", "MGR", "AUX"};

// What the keyboard holds: the program's copy of it.
struct Configuration {
    std::array<KeyRecord, 43> KeyTable;       // records 1..40 used
    std::array<KeyRecord, 7> KeyLockTable;    // positions 1..6 used
    std::array<quint8, DeviceImageSize> DeviceImage{};

    bool operator==(const Configuration &) const = default;
};

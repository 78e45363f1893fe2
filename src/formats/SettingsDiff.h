#pragma once

#include "model/KeyCaptions.h"
#include "model/KeyRecord.h"
#include "model/KeyTables.h"

#include <QString>
#include <QStringList>

#include <vector>

// What a key or key-lock position makes the keyboard do, in the bytes that
// programming sends and a read-back returns: display texts, unused fields and
// the empty places of a string do not count.
struct KeyEffect {
    enum class Kind { Undefined, Single, String };
    Kind kind = Kind::Undefined;
    quint8 make = 0, attribute = 0;  // single key
    quint8 number = 0;               // string key: the number the keyboard holds it under
    std::vector<quint8> codes;       // string key: its make codes in order
    // In words, from the record's own indexes where two codes share a byte:
    // single key: attribute name and label; string key: its codes' labels.
    QStringList words;

    bool operator==(const KeyEffect &o) const
    {
        return kind == o.kind && make == o.make && attribute == o.attribute && number == o.number && codes == o.codes;
    }
};

// Key k of a settings file, as programming sends it: a string goes under the
// key's own number, its empty and NULL places dropped; a code whose byte is 00
// ends it on the keyboard.
KeyEffect fileKeyEffect(const KeyTables &t, int key, const KeyRecord &r);
// A key as read back: a record whose KeyNumber is -1 holds no definition.
KeyEffect readKeyEffect(const KeyTables &t, const KeyRecord &r);
// A key-lock position: always a single key.
KeyEffect keyLockEffect(const KeyTables &t, const KeyRecord &r);

// A person's words for an effect: "F1", "Shift+a", "string: a b Enter",
// "string 9: a b" when not under the key's own number `key` (0 for none),
// "(no definition)".
QString effectText(const KeyEffect &e, int key = 0);

// Which parts a comparison covers.
struct DiffScope {
    bool keyLockFiveAndSix = true;  // false: a read-back cannot tell them
    bool settings = true;           // false: a key file holds no settings block
};

// One difference: what differs and how each side has it, as texts; when the
// texts are alike, the bytes in hex tell the two apart.
struct Difference {
    QString what;  // "key 12", "key-lock position 2 (OP)", "track 1 preamble", "buzzer volume"
    QString left, right;
    QString leftBytes, rightBytes;
    // Where it lies, for sending just that: a key 1..40, a key-lock position,
    // an index into AmbleFields or MsrOptions, or one of the volumes.
    enum class Place { Key, KeyLock, Amble, TrackOption, BuzzerVolume, KeyBeepVolume };
    Place place = Place::Key;
    int index = 0;
};

// The differences between two configurations as far as programming goes: keys
// 1..40 and key-lock positions by effect, then the settings-block bytes that
// programming sends (preambles and postambles, the four track options, the two
// volumes). `right` may be a read-back (readKeyEffect for its keys).
std::vector<Difference> compareConfigurations(const KeyTables &t, const Configuration &left,
                                              const Configuration &right, bool rightIsReadBack,
                                              const DiffScope &scope = {});

// `key 12: file "Shift+a", keyboard "F1"`: one line a person can read.
QString differenceLine(const Difference &d, const QString &leftName, const QString &rightName);

// A text for a terminal: control characters (a read-back may hold any byte)
// show as their code in braces, "{11}", as "{CR}" shows a carriage return.
QString visibleText(const QString &text);

// "1 place", "3 places".
QString placesText(size_t count);

#pragma once

#include "model/KeyRecord.h"
#include "model/KeyTables.h"

#include <QByteArray>
#include <QString>

// A settings file as JSON, for people and programs: docs/vx63-settings-1.schema.json
// describes it. Each key and key-lock position carries its definition in words
// (kind, label or labels, attribute name) and the record's exact fields, and
// the settings block carries its named settings and its 128 bytes, so a file
// turned into JSON and back is byte for byte the file it was.
inline constexpr int JsonLayoutVersion = 1;

// UTF-8 JSON, one key per line. Without `withSettings` (a key file such as
// default.txt holds none) the card reader, beep and settings block are left out.
QByteArray layoutJson(const KeyTables &t, const Configuration &config, bool withSettings = true);

// Reads JSON written by layoutJson or by hand. Where the words and the exact
// fields disagree, the words win (they are what a person edits); fields left
// out are filled in as the utility would. False with `error` naming the place
// ("key 12: ...", "line 3: ...") when the JSON cannot be taken.
// `withSettings`, when given, tells whether the JSON held any of the settings
// block. What it does not hold comes from `baseBlock` when given, else zeros.
bool configurationFromJson(const KeyTables &t, const QByteArray &json, Configuration &config, QString &error,
                           bool *withSettings = nullptr,
                           const std::array<quint8, DeviceImageSize> *baseBlock = nullptr);

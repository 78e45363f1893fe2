#pragma once

#include "model/KeyRecord.h"
#include "model/KeyTables.h"

#include <QString>

#include <vector>

// The captions a key editor writes back onto the main window's buttons when it
// closes, free of widgets. Built on the main window's caption rules
// (ui/common/KeyCaptions.h): a single key or position shows its label, shifted
// under the shift attribute, a lone "&" doubled; a string key its labels
// joined, following shift from one string key to the next, or "String" when
// longer than five characters; the lines of a two-line caption are joined by a
// carriage return.

struct CaptionUpdate {
    int button;  // key 1..40 or key-lock position 1..4
    QString caption;
    bool operator==(const CaptionUpdate &) const = default;
};

// The single key editor: all 40 keys, both two-line splits.
std::vector<CaptionUpdate> singleEditorCaptions(const KeyTables &tables, const Configuration &config);
// The string key editor: the string keys only, on one line.
std::vector<CaptionUpdate> stringEditorCaptions(const KeyTables &tables, const Configuration &config);
// The key lock editor: positions 1..4, "String" for a position marked as a
// string key, only the split at "r(".
std::vector<CaptionUpdate> lockEditorCaptions(const KeyTables &tables, const Configuration &config);

#include "ui/editors/EditorCaptions.h"

#include "ui/common/KeyCaptions.h"

namespace {

// A single key's or position's caption: what the main window draws for a
// key-lock position.
QString SingleCaption(const KeyTables &tables, const KeyRecord &record)
{
    return KeyLockCaption(tables, record, false);
}

// Unlike the main window's drawing, the editors do not shift a string key's
// caption under the record's shift attribute.
QString StringCaption(const KeyTables &tables, const KeyRecord &record, CaptionState &state)
{
    const QString text = StringKeyText(tables, record, state);
    return text.size() > 5 ? QStringLiteral("String") : text;
}

}  // namespace

std::vector<CaptionUpdate> SingleEditorCaptions(const KeyTables &tables, const Configuration &config)
{
    std::vector<CaptionUpdate> updates;
    CaptionState state;
    for (int k = 1; k <= KeyCount; ++k) {
        const KeyRecord &r = config.KeyTable[k];
        const QString caption = r.IsStringKey ? StringCaption(tables, r, state) : SingleCaption(tables, r);
        updates.push_back({k, SplitCaption(caption)});
    }
    return updates;
}

std::vector<CaptionUpdate> StringEditorCaptions(const KeyTables &tables, const Configuration &config)
{
    std::vector<CaptionUpdate> updates;
    CaptionState state;
    for (int k = 1; k <= KeyCount; ++k) {
        const KeyRecord &r = config.KeyTable[k];
        if (r.IsStringKey)
            updates.push_back({k, StringCaption(tables, r, state)});
    }
    return updates;
}

std::vector<CaptionUpdate> LockEditorCaptions(const KeyTables &tables, const Configuration &config)
{
    std::vector<CaptionUpdate> updates;
    for (int p = 1; p <= 4; ++p) {
        const KeyRecord &r = config.KeyLockTable[p];
        const QString caption = r.IsStringKey ? QStringLiteral("String") : SingleCaption(tables, r);
        updates.push_back({p, SplitAtRParen(caption)});
    }
    return updates;
}

#include "ui/editors/EditorCaptions.h"

#include "ui/common/KeyCaptions.h"

namespace {

// A single key's or position's caption: what the main window draws for a
// key-lock position.
QString singleCaption(const KeyTables &tables, const KeyRecord &record)
{
    return keyLockCaption(tables, record, false);
}

// Unlike the main window's drawing, the editors do not shift a string key's
// caption under the record's shift attribute.
QString stringCaption(const KeyTables &tables, const KeyRecord &record, CaptionState &state)
{
    const QString text = stringKeyText(tables, record, state);
    return text.size() > 5 ? QStringLiteral("String") : text;
}

}  // namespace

std::vector<CaptionUpdate> singleEditorCaptions(const KeyTables &tables, const Configuration &config)
{
    std::vector<CaptionUpdate> updates;
    CaptionState state;
    for (int k = 1; k <= KeyCount; ++k) {
        const KeyRecord &r = config.KeyTable[k];
        const QString caption = r.IsStringKey ? stringCaption(tables, r, state) : singleCaption(tables, r);
        updates.push_back({k, splitCaption(caption)});
    }
    return updates;
}

std::vector<CaptionUpdate> stringEditorCaptions(const KeyTables &tables, const Configuration &config)
{
    std::vector<CaptionUpdate> updates;
    CaptionState state;
    for (int k = 1; k <= KeyCount; ++k) {
        const KeyRecord &r = config.KeyTable[k];
        if (r.IsStringKey)
            updates.push_back({k, stringCaption(tables, r, state)});
    }
    return updates;
}

std::vector<CaptionUpdate> lockEditorCaptions(const KeyTables &tables, const Configuration &config)
{
    std::vector<CaptionUpdate> updates;
    for (int p = 1; p <= 4; ++p) {
        const KeyRecord &r = config.KeyLockTable[p];
        const QString caption = r.IsStringKey ? QStringLiteral("String") : singleCaption(tables, r);
        updates.push_back({p, splitAtRParen(caption)});
    }
    return updates;
}

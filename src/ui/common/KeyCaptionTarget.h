#pragma once

#include <QString>

// The main window's key buttons as the key editors see them: when an editor
// closes it rewrites the captions it is responsible for.
class KeyCaptionTarget {
public:
    virtual ~KeyCaptionTarget() = default;
    virtual void setKeyCaption(int key, const QString &caption) = 0;            // key 1..40
    virtual void setKeyLockCaption(int position, const QString &caption) = 0;   // position 1..4
};

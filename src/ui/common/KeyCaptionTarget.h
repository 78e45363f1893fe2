#pragma once

// The main window's key and key-lock buttons as the key editors see them:
// when an editor closes, the buttons it may have changed are drawn again from
// their records, by the rule the main window draws all its captions with.
class KeyCaptionTarget {
public:
    enum class Buttons { AllKeys, StringKeys, KeyLockPositions };

    virtual ~KeyCaptionTarget() = default;
    virtual void redrawCaptions(Buttons which) = 0;
};

#pragma once

#include "model/KeyTables.h"
#include "ui/editors/EditorModifiers.h"

#include <QString>

#include <optional>

// What the single key and key lock editors choose: one key-code index with
// one attribute index, from the modifiers held and the key clicked. Free of
// widgets; the windows forward their clicks and show label().
class SingleKeyChoice {
public:
    struct Choice {
        qint16 makeIndex;
        qint16 attributeIndex;
        bool operator==(const Choice &) const = default;
    };

    // The key lock editor names a right-alt press by its make label.
    SingleKeyChoice(const KeyTables &tables, bool keyLockLabels);

    // At opening: nothing chosen, empty label, every modifier up.
    void reset();

    void press(Modifier m);
    void release(Modifier m);
    void click(int index);

    // "OK" and "Set": the choice with the combined-modifier attribute, or
    // nothing when no key is chosen. Either way the choice and label clear.
    std::optional<Choice> confirm();
    // "Cancel": the choice and label clear.
    void discard();
    // Closing: every modifier let go.
    void releaseAll() { m_held.clear(); }

    const QString &label() const { return m_label; }
    const HeldModifiers &held() const { return m_held; }
    std::optional<qint16> chosenIndex() const { return m_index; }
    std::optional<qint16> chosenAttribute() const { return m_attribute; }

private:
    const KeyTables &m_tables;
    bool m_keyLockLabels;
    HeldModifiers m_held;
    // Groups: either shift, either ctrl, left alt, right alt.
    bool m_shiftGroup = false, m_ctrlGroup = false, m_leftAltGroup = false, m_rightAltGroup = false;
    std::optional<qint16> m_index, m_attribute;
    QString m_label;
};

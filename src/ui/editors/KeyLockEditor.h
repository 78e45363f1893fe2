#pragma once

#include <QDialog>

struct AppContext;
class KeyCaptionTarget;
class SingleChoiceEditor;

// The key lock editor: what one key-lock position sends, defined as a single
// key. Modeless: choosing another position while it is open retargets it.
class KeyLockEditor : public QDialog {
    Q_OBJECT
public:
    KeyLockEditor(AppContext &ctx, KeyCaptionTarget &mainKeys, QWidget *parent);

    // Shows the editor for position `position` (1..4), or points the open
    // window at it, keeping the choice and modifiers. Returns at once.
    void openFor(int position);
    int position() const;

    void done(int result) override;

private:
    SingleChoiceEditor *m_editor;
};

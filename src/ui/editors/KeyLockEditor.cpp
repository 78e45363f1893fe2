/*
 * Hosts a SingleChoiceEditor of the key-lock kind in a modeless window whose caption and title
 * pass through tr: openFor opens or retargets it without waiting, and done closes the editor
 * before the dialog ends.
 */
#include "ui/editors/KeyLockEditor.h"

#include "ui/editors/EditorWindow.h"
#include "ui/editors/SingleChoiceEditor.h"

KeyLockEditor::KeyLockEditor(AppContext &ctx, KeyCaptionTarget &mainKeys, QWidget *parent) : QDialog(parent)
{
    setUpEditorWindow(this, QStringLiteral("KeyBoardLock"), tr("KeyBoardLock"));
    addEditorTitle(this, tr("KeyBoard Lock  Define "));
    m_editor = new SingleChoiceEditor(this, ctx, mainKeys, SingleChoiceEditor::Kind::KeyLock);
    setModal(false);
}

void KeyLockEditor::openFor(int position)
{
    if (position < 1 || position > 4)
        return;
    if (isVisible()) {
        m_editor->retarget(position);
    } else {
        m_editor->open(position);
        show();
    }
    // Raising and activating bring the window forward in both cases, including when it was already
    // open behind another window.
    raise();
    activateWindow();
}

int KeyLockEditor::position() const { return m_editor->setKey(); }

void KeyLockEditor::done(int result)
{
    m_editor->close();
    QDialog::done(result);
}

/*
 * Hosts a SingleChoiceEditor of the key-lock kind in a modeless window: openFor opens it on a
 * position or retargets the window already shown, and done closes the editor before the dialog
 * ends.
 */
#include "ui/editors/KeyBoardLock.h"

#include "ui/editors/EditorWindow.h"
#include "ui/editors/SingleChoiceEditor.h"

KeyBoardLock::KeyBoardLock(AppContext &ctx, KeyCaptionTarget &mainKeys, QWidget *parent) : QDialog(parent)
{
    SetUpEditorWindow(this, QStringLiteral("KeyBoardLock"), QStringLiteral("KeyBoardLock"));
    AddEditorTitle(this, QStringLiteral("KeyBoard Lock  Define "));
    m_editor = new SingleChoiceEditor(this, ctx, mainKeys, SingleChoiceEditor::Kind::KeyLock);
    setModal(false);
}

void KeyBoardLock::openFor(int position)
{
    // Positions outside 1..4 are ignored, leaving the window as it is.
    if (position < 1 || position > 4)
        return;
    if (isVisible()) {
        m_editor->retarget(position);
    } else {
        m_editor->open(position);
        show();
    }
    raise();
    activateWindow();
}

int KeyBoardLock::position() const { return m_editor->setKey(); }

void KeyBoardLock::done(int result)
{
    m_editor->close();
    QDialog::done(result);
}

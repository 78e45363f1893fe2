/*
 * Hosts a SingleChoiceEditor of the single-key kind in a modal window: openFor opens the editor
 * for a key and runs the dialog with exec, and done closes the editor before the dialog ends.
 */
#include "ui/editors/KeyBoardSingle.h"

#include "model/KeyRecord.h"
#include "ui/editors/EditorWindow.h"
#include "ui/editors/SingleChoiceEditor.h"


KeyBoardSingle::KeyBoardSingle(AppContext &ctx, KeyCaptionTarget &mainKeys, QWidget *parent) : QDialog(parent)
{
    SetUpEditorWindow(this, QStringLiteral("KeyBoardSingle"), QStringLiteral("KeyBoardSingle"));
    AddEditorTitle(this, QStringLiteral("KeyBoard SingleKey Define"));
    m_editor = new SingleChoiceEditor(this, ctx, mainKeys, SingleChoiceEditor::Kind::SingleKey);
    setModal(true);
}

void KeyBoardSingle::openFor(int setKey)
{
    // An out-of-range key, or a window already showing, leaves everything untouched.
    if (setKey < 1 || setKey > KeyCount || isVisible())
        return;
    m_editor->open(setKey);
    exec();
}

void KeyBoardSingle::done(int result)
{
    // Every way out (OK, Set, Cancel, the close box, Esc) ends here.
    m_editor->close();
    QDialog::done(result);
}
